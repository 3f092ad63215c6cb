/*
 * Builds the message lines by joining fixed text with the values given, each line with its indent
 * and its line feed, so that callers can write them one after another. Nothing is kept between
 * calls.
 */
#include "host/zyrbase/core/compile_report.h"

#include <cstdio>

namespace zyrbase {
namespace {

// Adds the quotes only; a quote inside the text is not escaped.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

std::string OpeningLine(const std::string& name, const std::string& type_name) {
  return "  " + name + " (" + type_name + ")\n";
}

std::string NoSourceFileLine(const std::string& name, const std::string& type_name) {
  return "  " + name + " (" + type_name + "): no source file\n";
}

std::string OutputFolderLine(const std::string& name, const std::string& type_name,
                             const std::string& folder, const std::string& why) {
  return "  " + name + " (" + type_name + "): cannot create the output folder " +
         Quoted(folder) + ": " + why + "\n";
}

std::string ErrorFileUnwritableLine(const std::string& error_file, const std::string& why) {
  return "    Error: cannot write the error file " + Quoted(error_file) + ": " + why + "\n";
}

std::string CannotStartLine(const std::string& exe, const std::string& why) {
  return "    Error: cannot start " + Quoted(exe) + ": " + why + "\n";
}

std::string MissingCompilerLine(const std::string& section) {
  return "    Set CompilerExe in section [" + section +
         "] of the profile to a compiler that is there, or empty to copy the files\n";
}

std::string CrashedLine(const std::string& exe, uint32_t exception_code) {
  // The code takes 11 characters with 0x, eight digits and the terminator, so it fits. The cast
  // matches the l in the format.
  char code[16];
  std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(exception_code));
  return "    Error: " + Quoted(exe) + " crashed with exception " + code + "\n";
}

std::string SignalledLine(const std::string& exe, int signal_number) {
  return "    Error: " + Quoted(exe) + " was ended by signal " + std::to_string(signal_number) +
         "\n";
}

std::string ExitStatusLine(const std::string& exe, int32_t status) {
  // The status is signed, so a process that ends with 0xFFFFFFFF is shown as -1.
  return "    Error: " + Quoted(exe) + " ended with exit status " + std::to_string(status) +
         "\n";
}

std::string NoTargetLine(const std::string& exe, const std::string& target) {
  return "    Error: " + Quoted(exe) + " made no target " + Quoted(target) + "\n";
}

std::string LinkHeaderLine(const std::string& target) {
  return "    Could not add link-header to '" + target + "'\n";
}

std::string CopyFailedLine(const std::string& source, const std::string& target,
                           const std::string& why) {
  return "    Error: cannot copy " + Quoted(source) + " to " + Quoted(target) + ": " + why + "\n";
}

std::string IndentedErrorLines(const std::string& text) {
  std::string lines;
  size_t start = 0;
  // A text that ends in a line feed leaves start at its size, so no empty line is added after the
  // last one.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // The last line has no line feed: it runs to the end, and start then passes the size, which
    // ends the loop. For "a\r\nb" the lines are 0 to 1, without the carriage return, and 3 to 4.
    if (end == std::string::npos) end = text.size();
    size_t stop = end;
    // The first test keeps an empty line from looking at the character before it, which belongs to
    // another line or lies before the text. One carriage return at most is dropped.
    if (stop > start && text[stop - 1] == '\r') --stop;
    lines += "    ";
    lines.append(text, start, stop - start);
    lines += '\n';
    start = end + 1;
  }
  return lines;
}

}  // namespace zyrbase
