// file_range.h over Win32: ReadFile from a position set on the stream's handle; ranges are
// copied through the caller's buffer.
#include <io.h>
#include <windows.h>

#include <cerrno>

#include "platform/fs/file_range.h"
#include "platform/fs/file_range_backend.h"
#include "platform/fs/win32_error.h"

namespace fs {

size_t ReadAt(std::FILE* stream, uint64_t position, void* buffer, size_t size) {
  const auto file = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  if (file == INVALID_HANDLE_VALUE) {
    errno = EBADF;
    return 0;
  }
  // The handle's position, then plain reads from it: a read given its offset in an OVERLAPPED
  // costs Wine a round trip to its server besides, each time. Either way the handle's position
  // ends after the bytes read.
  LARGE_INTEGER where;
  where.QuadPart = static_cast<LONGLONG>(position);
  if (!SetFilePointerEx(file, where, nullptr, FILE_BEGIN)) {
    SetErrnoFromLastWin32Error();
    return 0;
  }
  auto* at = static_cast<uint8_t*>(buffer);
  size_t done = 0;
  while (done < size) {
    const size_t rest = size - done;
    const DWORD part = rest > 0x40000000u ? 0x40000000u : static_cast<DWORD>(rest);
    DWORD got = 0;
    if (!ReadFile(file, at + done, part, &got, nullptr)) {
      // Reading at or beyond the end of the file is its end, not an error.
      if (GetLastError() != ERROR_HANDLE_EOF) SetErrnoFromLastWin32Error();
      break;
    }
    if (got == 0) break;
    done += got;
  }
  return done;
}

CopyResult CopyRange(std::FILE* from, uint64_t position, uint64_t size, std::FILE* to,
                     uint8_t* buffer, size_t buffer_size) {
  return CopyRangeThroughBuffer(from, position, size, to, buffer, buffer_size);
}

}  // namespace fs
