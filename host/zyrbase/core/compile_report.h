// The lines a compile writes about one file when something goes wrong, and the error file's
// lines as the messages show them. The base library's compile of a resource and the native
// project builder write exactly these, so that a failure reads the same in both.
#pragma once

#include <cstdint>
#include <string>

namespace zyrbase {

// "  NAME (TYPE)\n": the opening line of a file's compile.
std::string OpeningLine(const std::string& name, const std::string& type_name);
// "  NAME (TYPE): no source file\n"
std::string NoSourceFileLine(const std::string& name, const std::string& type_name);
// "  NAME (TYPE): cannot create the output folder \"FOLDER\": WHY\n"
std::string OutputFolderLine(const std::string& name, const std::string& type_name,
                             const std::string& folder, const std::string& why);

// "    Error: cannot write the error file \"FILE\": WHY\n"
std::string ErrorFileUnwritableLine(const std::string& error_file, const std::string& why);
// "    Error: cannot start \"EXE\": WHY\n"
std::string CannotStartLine(const std::string& exe, const std::string& why);
// The line after CannotStartLine for a group's compiler, naming the profile key that chooses
// it: "    Set CompilerExe in section [SECTION] of the profile to a compiler
// that is there, or empty to copy the files\n".
std::string MissingCompilerLine(const std::string& section);
// "    Error: \"EXE\" crashed with exception 0xCODE\n" (a Windows exception code, 8 hex digits)
std::string CrashedLine(const std::string& exe, uint32_t exception_code);
// "    Error: \"EXE\" was ended by signal N\n" (POSIX: the compiler was killed)
std::string SignalledLine(const std::string& exe, int signal_number);
// "    Error: \"EXE\" ended with exit status N\n"
std::string ExitStatusLine(const std::string& exe, int32_t status);
// "    Error: \"EXE\" made no target \"TARGET\"\n"
std::string NoTargetLine(const std::string& exe, const std::string& target);
// "    Could not add link-header to 'TARGET'\n"
std::string LinkHeaderLine(const std::string& target);
// "    Error: cannot copy \"SOURCE\" to \"TARGET\": WHY\n"
std::string CopyFailedLine(const std::string& source, const std::string& target,
                           const std::string& why);

// Every line of an error file's `text`, four blanks in front and a line feed after; a
// carriage return before a line feed is dropped, and a last line without its line feed gets
// one. "" for an empty text.
std::string IndentedErrorLines(const std::string& text);

}  // namespace zyrbase
