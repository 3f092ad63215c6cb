// MoveFileOver over Win32: MoveFileExA replacing an existing target.
#include <windows.h>

#include "host/lumbra/core/replace_file.h"

namespace lumbra {

// The system's reason goes to `*error` as a bare phrase; on success `*error` is not touched.
bool MoveFileOver(const std::string& from, const std::string& to, std::string* error) {
  if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  char text[512] = "";
  // GetLastError is evaluated before FormatMessageA runs, so it still holds the error of the move.
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, GetLastError(), 0, text, sizeof text, nullptr);
  std::string message(text, length);
  // System messages usually end in ".\r\n", which would break up a one-line message.
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                              message.back() == ' ' || message.back() == '.')) {
    message.pop_back();
  }
  *error = message.empty() ? "the file cannot be moved" : message;
  return false;
}

}  // namespace lumbra
