// For tests of compiler command lines: the arguments a started program receives from a
// command line. Windows: the system's own splitting (CommandLineToArgvW; link shell32).
// Elsewhere the base library's core splitting, which follows the same rules (its own test
// holds it against the system's on Windows).
#pragma once

#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#else
#include "host/zyrbase/core/command_line_split.h"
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
  return zyrbase::SplitCommandLine(line);
}

#endif

}  // namespace command_line_testing
