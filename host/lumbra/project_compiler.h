// CProjectCompiler: one compile of a project's tree. Every file object compiles in tree order
// through its Compile; one that fails does not stop the others. While it runs, the host
// answers ZyrIsCompiling with non-zero.
#pragma once

#include <string>

class CDOb;
class CLumbraHost;

// What one compile did, by the outcome each file's Compile leaves in its compile context
// (CCompileInfo::m_outcome): a Compile that returned non-zero or reported Failed counts as
// failed; one that reported Compiled as compiled; one that reported UpToDate, or nothing at
// all (it made nothing that it says), as up to date.
struct CompileCounts {
  int nCompiled = 0;
  int nUpToDate = 0;
  int nFailed = 0;
  bool bStopped = false;  // a stop was asked for (RequestCompileStop): files after it were left
};

// The line that follows the summary of a compile that was stopped.
extern const char kCompileStoppedLine[];

// "3 compiled, 1 up to date, 0 failed\n"
std::string FormatCompileSummary(const CompileCounts& counts);

class CProjectCompiler {
 public:
  explicit CProjectCompiler(CLumbraHost& host) : m_host(host) {}

  // Compiles every file object under pRoot (pRoot included), with bRebuild compiling what is
  // up to date too, then appends the summary line as a message. A stop asked for while it
  // runs (RequestCompileStop: Esc, Project > Stop Compile, Ctrl+C) ends the compiler that
  // runs, leaves the files after it, and appends kCompileStoppedLine after the summary.
  // Returns the counts; all 0 for a null pRoot.
  CompileCounts Compile(CDOb* pRoot, bool bRebuild);

 private:
  void CompileTree(CDOb* pObject, bool bRebuild, CompileCounts* pCounts);

  CLumbraHost& m_host;
};
