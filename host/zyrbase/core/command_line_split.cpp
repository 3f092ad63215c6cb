/*
 * Splits in one pass with a single index: first the program's name, then one argument per turn of
 * the outer loop.
 */
#include "host/zyrbase/core/command_line_split.h"

namespace zyrbase {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::vector<std::string> SplitCommandLine(const std::string& line) {
  std::vector<std::string> arguments;
  size_t i = 0;
  // The program's name: quotes group, nothing escapes.
  std::string program;
  bool quoted = false;
  for (; i < line.size() && (quoted || !IsBlank(line[i])); ++i) {
    if (line[i] == '"') {
      quoted = !quoted;
    } else {
      program += line[i];
    }
  }
  arguments.push_back(program);
  while (true) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    // Blanks at the end of the line stop here and add no empty argument.
    if (i >= line.size()) break;
    std::string argument;
    quoted = false;
    while (i < line.size() && (quoted || !IsBlank(line[i]))) {
      const char c = line[i];
      if (c == '\\') {
        size_t end = i;
        while (end < line.size() && line[end] == '\\') ++end;
        const size_t run = end - i;
        if (end < line.size() && line[end] == '"') {
          // Three backslashes and a quote give one backslash and a literal quote. With two, the
          // quote is left for the next turn, which opens or closes a quoted part.
          argument.append(run / 2, '\\');
          if (run % 2 == 1) {
            argument += '"';
            ++end;
          }
        } else {
          argument.append(run, '\\');
        }
        i = end;
      } else if (c == '"') {
        // Only inside a quoted part; outside, the first quote opens and the second closes, which
        // gives an empty argument.
        if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
          argument += '"';
          i += 2;
        } else {
          quoted = !quoted;
          ++i;
        }
      } else {
        argument += c;
        ++i;
      }
    }
    arguments.push_back(argument);
  }
  return arguments;
}

}  // namespace zyrbase
