/*
 * Translates Win32 error codes in two separate ways: a fixed switch gives an errno value, and
 * FormatMessageA supplies the message text. The overload that takes a name builds on the plain one
 * and fills the name into its result.
 */
#include "platform/fs/win32_error.h"

#include <windows.h>

#include <cerrno>
#include <string>

namespace fs {

int ErrnoFromWin32(unsigned long code) {
  // Several codes share one errno, so the mapping cannot be reversed: a sharing violation and a
  // refused access both give EACCES.
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
      return ENOENT;
    case ERROR_TOO_MANY_OPEN_FILES:
      return EMFILE;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_CURRENT_DIRECTORY:
    case ERROR_NETWORK_ACCESS_DENIED:
    case ERROR_CANNOT_MAKE:
    case ERROR_USER_MAPPED_FILE:
      return EACCES;
    case ERROR_INVALID_HANDLE:
      return EBADF;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    case ERROR_WRITE_PROTECT:
      return EROFS;
    case ERROR_NOT_SAME_DEVICE:
      return EXDEV;
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
      return ENOSPC;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_DIR_NOT_EMPTY:
      return ENOTEMPTY;
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_BUFFER_OVERFLOW:
      return ENAMETOOLONG;
    case ERROR_DIRECTORY:
      return ENOTDIR;
    case ERROR_INVALID_PARAMETER:
      return EINVAL;
    default:
      return EIO;
  }
}

// Call it straight after the failing call, before another system call can replace the thread's
// last error.
void SetErrnoFromLastWin32Error() { errno = ErrnoFromWin32(GetLastError()); }

std::string Win32ErrorText(unsigned long code) {
  char text[512];
  // No insert arguments are passed, so inserts must be ignored. On failure the length is 0 and the
  // message is empty.
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, code, 0, text, sizeof text, nullptr);
  std::string message(text, length);
  while (!message.empty() &&
         (message.back() == '\n' || message.back() == '\r' || message.back() == ' ')) {
    message.pop_back();
  }
  return message.empty() ? "error " + std::to_string(code) : message;
}

std::string Win32ErrorText(unsigned long code, const std::string& name) {
  std::string message = Win32ErrorText(code);
  for (size_t at = message.find("%1"); at != std::string::npos; at = message.find("%1", at)) {
    message.replace(at, 2, name);
    // Skips the inserted name: a name that itself contains "%1" would otherwise be expanded again
    // without end.
    at += name.size();
  }
  return message;
}

}  // namespace fs
