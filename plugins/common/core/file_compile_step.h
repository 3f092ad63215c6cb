// What a file compile of either plug-in does once the file is found out of date, as data:
// run the group's compiler with a command line, or copy the source, with the messages that
// go with each. The plug-ins' Compile carries a step out through the base library; the
// native project builder writes it into its build file. Both take it from the same function
// of the file's type (SoundFileCompileStep, PaletteFileCompileStep).
#pragma once

#include <string>

namespace zyrplugin {

// The group's further compiler arguments when the profile has no key "CompilerArgs".
constexpr char kDefaultCompilerArgs[] = "-quiet";
// The profile keys of a group's compiler settings.
constexpr char kCompilerExeKey[] = "CompilerExe";
constexpr char kCompilerArgsKey[] = "CompilerArgs";

// The compiled resource of a file object whose target name (without extension) is
// `target_name`: the name with ".bin".
std::string TargetFileOf(const std::string& target_name);
// The compiler's error file of the same object: the name with ".err".
std::string ErrorFileOf(const std::string& target_name);

struct FileCompileStep {
  enum class Kind {
    RunCompiler,  // start the group's compiler with `command`, its output into the error file
    CopySource,   // copy the source to the target
  };
  Kind kind = Kind::CopySource;
  std::string command;     // RunCompiler: the whole command line, the executable first
  std::string note;        // a message line written before the work; "" for none
  std::string copy_error;  // CopySource: a message line written when the copy fails; "" for none
};

}  // namespace zyrplugin
