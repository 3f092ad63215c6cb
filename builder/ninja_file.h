// The Ninja file of a project's build: one build statement for each file object, whose
// command runs one step of this program (zorbuild --step ...), so that Ninja's log keeps each
// target's whole command line and a changed setting rebuilds exactly the targets it changes.
#pragma once

#include <string>
#include <vector>

#include "builder/build_plan.h"

namespace zorbuild {

// Where the build runs and with what.
struct NinjaFileSettings {
  std::string zorbuild;           // this program, an absolute path
  std::string working_directory;  // where every step runs (the compilers' relative names)
  std::string build_directory;    // Ninja's builddir: its log and deps files
};

// A file job's native names and programs, as found on this machine.
struct NativeJob {
  std::string target;          // the ".bin", as the system names it
  std::string source;          // "" when the job has no source
  bool source_exists = false;  // false: the source is declared phony, so the job always runs
  std::string program;         // RunCompiler: the native compiler found for the executable
                               // ("" when none was found: the step says it cannot start)
};

// A name as a Ninja path: "$", ":", blanks and line ends escaped.
std::string NinjaPath(const std::string& path);
// An argument for the shell that Ninja runs commands through, in single quotes, with "$"
// doubled for Ninja. It must hold no line end.
std::string ShellArgument(const std::string& argument);

// The text of the Ninja file for `jobs` and their native names `natives` (one each, in the
// same order).
std::string NinjaFileText(const NinjaFileSettings& settings, const std::vector<FileJob>& jobs,
                          const std::vector<NativeJob>& natives);

}  // namespace zorbuild
