// The preprocessor of the reader: command lines ("#include", "#print", "#define") and macro
// substitution in every other line.

#include <algorithm>
#include <string_view>

#include "tools/scripter/source_reader.h"

namespace {

bool StartsWith(const std::string& text, std::string_view prefix) {
  return std::string_view(text).substr(0, prefix.size()) == prefix;
}

void ToCapitals(std::string* text) {
  for (char& c : *text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

// The directory part of a file name: up to and including its last slash or backslash.
std::string DirectoryOf(const std::string& name) {
  const size_t separator = name.find_last_of("/\\");
  return separator == std::string::npos ? std::string() : name.substr(0, separator + 1);
}

}  // namespace

void SourceReader::DoCommand() {
  // The command's text ends at the line feed, or before the end mark on a last line without
  // one, or at a zero character.
  const auto end = std::find_if(RawLine.begin(), RawLine.end(),
                                [](char c) { return c == '\n' || c == '\xff' || c == '\0'; });
  std::string& line = CommandLine;
  line.assign(RawLine.begin(), end);
  RawStart = RawLine.size();  // the line is consumed, whatever it holds
  if (line.size() > 1 && line[1] == ' ') line.erase(1, 1);

  if (StartsWith(line, "#include ") || StartsWith(line, "#INCLUDE ")) {
    DoInclude(line);
  } else if (StartsWith(line, "#print ") || StartsWith(line, "#PRINT ")) {
    DoPrint(line);
  } else if (StartsWith(line, "#define") || StartsWith(line, "#DEFINE")) {
    DoDefine(line);
  } else {
    std::fprintf(ErrorStream, "%s: warning: unknown parser command: %s\n", GetLocation(),
                 line.c_str());
  }
}

void SourceReader::DoInclude(const std::string& line) {
  constexpr size_t kNameStart = 9;  // after "#include "
  std::string name;
  if (line.size() > kNameStart && line[kNameStart] == '"') {
    const size_t close = line.find('"', kNameStart + 1);
    if (close == std::string::npos) Fatal("%s: missing quote at and of filename.\n", GetLocation());
    name = line.substr(kNameStart + 1, close - kNameStart - 1);
  } else {
    name = line.substr(kNameStart);
  }
  if (!name.empty() && name[0] == '<') {
    std::fprintf(ErrorStream, "%s: warning: ignoring inclusion of %s.\n", GetLocation(),
                 name.c_str());
    return;
  }
  // A relative name belongs to the directory of the file that held the command.
  const bool absolute = (!name.empty() && name[0] == '\\') || (name.size() > 1 && name[1] == ':');
  const std::string path = absolute ? name : DirectoryOf(RawLineFile) + name;
  if (path.size() >= kIncludePathCapacity) {
    Fatal("%s: include path too long (at most %zu characters): '%s'.\n", GetLocation(),
          kIncludePathCapacity - 1, path.c_str());
  }
  if (OpenFile(path.c_str(), RawLineDepth + 1) != 0) {
    Fatal("%s: can't open include file '%s'.\n", GetLocation(), path.c_str());
  }
}

void SourceReader::DoPrint(const std::string& line) {
  constexpr size_t kTextStart = 7;  // after "#print "
  std::fprintf(PrintStream, "%s: %s\n", GetLocation(), line.c_str() + kTextStart);
}

void SourceReader::DoDefine(const std::string& line) {
  if (Macros.IsFull()) {
    Fatal("%s: macro buffer exhausted (%d macros).\n", GetLocation(),
          static_cast<int>(Macros.Size()));
  }
  if (IdMacros.IsFull()) {
    Fatal("%s: macro buffer exhausted (%d macros).\n", GetLocation(),
          static_cast<int>(IdMacros.Size()));
  }
  // The name starts at the ninth character, after "#define" and the character after it.
  constexpr size_t kNameStart = 8;
  if (line.size() <= kNameStart || line[kNameStart] == ' ') {
    Fatal("%s: invalid macro name.\n", GetLocation());
  }
  const size_t name_end = line.find(' ', kNameStart);
  std::string name = line.substr(kNameStart, name_end - kNameStart);
  if (name_end == std::string::npos) return;  // no value: nothing is defined
  const size_t value_start = line.find_first_not_of(" \t", name_end + 1);
  if (value_start == std::string::npos) return;

  std::string value = line.substr(value_start);
  if (Options.UpperCase) {
    ToCapitals(&name);
    ToCapitals(&value);
  }
  MacroTable& table = StartsWith(name, "ID_") ? IdMacros : Macros;
  table.Add(std::move(name), std::move(value));
}

void SourceReader::ExpandMacros() {
  if (!SubstituteMacros(Macros, IdMacros, &RawLine, kLineCapacity, &Scratch)) {
    Fatal("%s: macro substitution makes the line longer than %zu characters.\n", GetLocation(),
          kLineCapacity);
  }
}
