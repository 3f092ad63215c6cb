/*
 * Walks a project tree depth first, compiles the file objects it meets and tallies each by its
 * outcome. The stop request is state kept outside the class: Compile clears it before the walk and
 * again after reading it, and CompileTree polls it on entry to each object. The host is marked as
 * compiling only around the walk, so the summary goes out with the mark off again.
 */
#include "host/lumbra/project_compiler.h"

#include <cstdio>

#include "host/lumbra/lumbra_host.h"
#include "host/zyrbase/compile_info.h"
#include "host/zyrbase/compile_stop.h"
#include "host/zyrbase/dob_file.h"

const char kCompileStoppedLine[] = "The compile was stopped before it finished.\n";

std::string FormatCompileSummary(const CompileCounts& counts) {
  char szLine[96];
  std::snprintf(szLine, sizeof szLine, "%d compiled, %d up to date, %d failed\n",
                counts.nCompiled, counts.nUpToDate, counts.nFailed);
  return szLine;
}

CompileCounts CProjectCompiler::Compile(CDOb* pRoot, bool bRebuild) {
  CompileCounts counts;
  if (pRoot == nullptr) return counts;
  ClearCompileStop();
  m_host.SetCompiling(true);
  CompileTree(pRoot, bRebuild, &counts);
  m_host.SetCompiling(false);
  // Must be read before the clear below, which would erase the request and with it the stopped
  // line.
  counts.bStopped = IsCompileStopRequested();
  ClearCompileStop();
  m_host.AppendMessage(FormatCompileSummary(counts).c_str());
  if (counts.bStopped) m_host.AppendMessage(kCompileStoppedLine);
  return counts;
}

void CProjectCompiler::CompileTree(CDOb* pObject, bool bRebuild, CompileCounts* pCounts) {
  if (IsCompileStopRequested()) return;
  if (pObject->IsFile()) {
    CDObFile* pFile = static_cast<CDObFile*>(pObject);
    CCompileInfo info;
    info.RebuildAll = bRebuild ? TRUE : FALSE;
    // Either signal alone makes a failure: a Compile that returns 0 but reports failed still
    // counts as failed.
    const bool bFailed = pFile->Compile(&info) != 0 || info.m_outcome.failed();
    if (bFailed) {
      ++pCounts->nFailed;
    } else if (info.m_outcome.result == zyrbase::CompileResult::Compiled) {
      ++pCounts->nCompiled;
    } else {
      ++pCounts->nUpToDate;
    }
  }
  // Children are visited even when the object itself failed; after a stop each remaining call
  // returns at once.
  for (CDOb* pChild : pObject->GetChildren()) CompileTree(pChild, bRebuild, pCounts);
}
