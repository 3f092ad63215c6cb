// For tests of compiler command lines: the arguments a started program receives from a
// command line. Windows: the system's own splitting (CommandLineToArgvW; link shell32).
// Elsewhere the same rules for what the tests use: blanks separate arguments outside double
// quotes, the quotes themselves are dropped, backslashes are literal unless they stand before
// a double quote.
#pragma once

#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

namespace command_line_testing {

#ifdef _WIN32

inline std::vector<std::string> SplitCommandLine(const std::string& line) {
  std::wstring wide(line.size() + 1, L'\0');
  const int length = MultiByteToWideChar(CP_ACP, 0, line.c_str(), -1, &wide[0],
                                         static_cast<int>(wide.size()));
  wide.resize(length > 0 ? static_cast<size_t>(length - 1) : 0);
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(wide.c_str(), &count);
  std::vector<std::string> result;
  for (int i = 0; arguments != nullptr && i < count; ++i) {
    char narrow[1024];
    const int size = WideCharToMultiByte(CP_ACP, 0, arguments[i], -1, narrow, sizeof narrow,
                                         nullptr, nullptr);
    result.emplace_back(narrow, size > 0 ? static_cast<size_t>(size - 1) : 0);
  }
  LocalFree(arguments);
  return result;
}

#else

inline std::vector<std::string> SplitCommandLine(const std::string& line) {
  std::vector<std::string> result;
  std::string argument;
  bool in_argument = false;
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\\') {
      size_t end = i;
      while (end < line.size() && line[end] == '\\') ++end;
      const size_t run = end - i;
      const bool before_quote = end < line.size() && line[end] == '"';
      argument.append(before_quote ? run / 2 : run, '\\');
      if (before_quote && run % 2 == 1) {
        argument += '"';
        ++end;
      }
      in_argument = true;
      i = end - 1;
    } else if (c == '"') {
      quoted = !quoted;
      in_argument = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (in_argument) result.push_back(argument);
      argument.clear();
      in_argument = false;
    } else {
      argument += c;
      in_argument = true;
    }
  }
  if (in_argument) result.push_back(argument);
  return result;
}

#endif

}  // namespace command_line_testing
