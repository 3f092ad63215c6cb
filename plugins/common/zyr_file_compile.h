// The steps that the plug-ins' file compiles share: the group's compiler settings, the target
// and error file names, the source made absolute, the up-to-date test with the opening line,
// the copy with the link header in front, and the registration with the root. What a type
// does between the opening line and the registration is its own.
#pragma once

#include "host/zyrbase/dob_file.h"
#include "platform/afx/cf_string.h"
#include "plugins/common/core/file_compile_step.h"

class CCompileInfo;

// The names one file compile works with.
struct ZyrFileCompile {
  CfString strExe;        // the group's compiler; empty for none
  CfString strArgs;       // the group's further arguments
  CfString strTarget;     // the target: the file's target name with ".bin"
  CfString strErrorFile;  // the compiler's output: the target name with ".err"
  CfString strSource;     // the source, absolute
};

// Sets pFile's target name and fills *pJob from it, the file and its group (a
// CZyrCompilerGroup). Returns true when the file must be compiled (RebuildAll, or the target
// is not newer than the source), after writing its opening line "  NAME (TYPE)"; false, with
// no message, when the target is up to date.
bool ZyrBeginFileCompile(CDObFile* pFile, const CCompileInfo& info, ZyrFileCompile* pJob);

// Copies strSource to strTarget and puts pFile's link header in front. Returns 0; 1 after a
// failure, with the target removed: lpszCopyError (when not nullptr) written when the copy
// fails, "    Could not add link-header to '<target>'" when the header cannot be added.
enumOK ZyrCopyWithLinkHeader(CDObFile* pFile, const CfString& strSource,
                             const CfString& strTarget, const char* lpszCopyError);

// Carries out `step` (from the file type's core) for pFile with the names of *job: writes the
// step's note, then runs the compiler through CompileResource, or copies the source with
// ZyrCopyWithLinkHeader (the step's copy error written when the copy fails). Returns 0; 1
// after a failure, which the base library or the copy has told.
enumOK ZyrRunCompileStep(CDObFile* pFile, const ZyrFileCompile& job,
                         const zyrplugin::FileCompileStep& step);

// Lets pFile's compiled target take part in the archive link of its tree's root, when it has
// one.
void ZyrRegisterLinkResource(CDObFile* pFile);
