// The steps that the plug-ins' file compiles share: the group's compiler settings, the target
// and error file names, the source made absolute, the up-to-date test with the opening line,
// the copy with the link header in front or the compiler's run, and the end: the outcome
// left in the compile context and the registration with the root. What a type does between
// the opening line and the end is its own.
#pragma once

#include "host/zyrbase/core/compile_outcome.h"
#include "host/zyrbase/dob_file.h"
#include "platform/afx/cf_string.h"
#include "plugins/common/core/file_compile_step.h"

class CCompileInfo;

// The names one file compile works with.
struct ZyrFileCompile {
  CfString strExe;        // the group's compiler; empty for none
  CfString strSection;    // the group's profile section, which names the compiler
  CfString strArgs;       // the group's further arguments
  CfString strTarget;     // the target: the file's target name with ".bin"
  CfString strErrorFile;  // the compiler's output: the target name with ".err"
  CfString strSource;     // the source, absolute
};

// Sets pFile's target name and fills *pJob from it, the file and its group (the compiler of a
// CZyrCompilerGroup; none for a group of another kind). Returns UpToDate, with no message,
// when RebuildAll is not set and the target is newer than the source and is the whole target
// of this object (a link header of its ID and name whose payload size is the rest of the
// file); otherwise Compiled, the compile to be done, after writing its opening line
// "  NAME (TYPE)".
zyrbase::CompileResult ZyrBeginFileCompile(CDObFile* pFile, const CCompileInfo& info,
                                           ZyrFileCompile* pJob);

// Copies strSource to strTarget and puts pFile's link header in front. Returns Compiled; or
// Failed (CannotCopy with the system's reason, NoLinkHeader) with the target removed:
// lpszCopyError (when not nullptr) written when the copy fails, "    Could not add
// link-header to '<target>'" when the header cannot be added.
zyrbase::CompileOutcome ZyrCopyWithLinkHeader(CDObFile* pFile, const CfString& strSource,
                                              const CfString& strTarget, const char* lpszCopyError);

// Carries out `step` (from the file type's core) for pFile with the names of *job: writes the
// step's note, then runs the compiler through ZyrCompileResource, or copies the source with
// ZyrCopyWithLinkHeader (the step's copy error written when the copy fails). Returns what
// that came to; a failure the base library or the copy has told, and a compiler that cannot
// be started is followed by the line naming the profile key that chooses it
// (zyrbase::MissingCompilerLine with the group's section).
zyrbase::CompileOutcome ZyrRunCompileStep(CDObFile* pFile, const ZyrFileCompile& job,
                                          const zyrplugin::FileCompileStep& step);

// Ends pFile's compile with outcome: leaves it in pInfo, lets the file's compiled target take
// part in the archive link of its tree's root (when it has one) unless the compile failed,
// and returns the Compile's result: 1 for a failure, else 0.
enumOK ZyrEndFileCompile(CDObFile* pFile, CCompileInfo* pInfo,
                         const zyrbase::CompileOutcome& outcome);
