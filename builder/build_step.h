// One step of a build, as the Ninja file runs it (zorbuild --step KIND ...): the compile of one
// file object through its compiler, the copy of its source, or the failure of an object
// without a source. Each writes its target through a temporary file beside it and moves that
// into place only once the target is complete with its link header, so that a target is
// either complete or absent; its messages are the host's for the same compile.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace zorbuild {

// Runs the step that `arguments` name (the words after "--step"):
//   compile CWD ID NAME TYPE TARGET ERRORS EXE PROGRAM SECTION COMMAND
//       runs PROGRAM (the native compiler found for the profile's EXE; "" for none) with the
//       arguments of the command line COMMAND, its output into ERRORS, in the folder CWD; the
//       compiler writes TARGET's temporary file, which gets the link header of ID and NAME and
//       then becomes TARGET; a compiler that cannot be started is followed by the line naming
//       the key of the profile's SECTION that chooses it;
//   copy CWD ID NAME TYPE SOURCE TARGET NOTE COPY_ERROR
//       writes NOTE (when not empty), then copies SOURCE with the link header in front to
//       TARGET; COPY_ERROR (when not empty) follows the copy's failure line;
//   no-source CWD ID NAME TYPE
//       the object names no source file.
// NOTE and COPY_ERROR are lines without their line feed. Writes the step's messages to `out`:
// after a failure the reason, then (compile) the error file's lines after four blanks.
// Returns 0 when the target is in place; 1 after a failure, no target then left (an old one
// included); 2 for arguments that name no step.
int RunStep(const std::vector<std::string>& arguments, std::FILE* out);

}  // namespace zorbuild
