// The portable part of file_range.h: a range copied through a buffer.
#include "platform/fs/file_range.h"

#include <cerrno>

#include "platform/fs/file_range_backend.h"

namespace fs {

CopyResult CopyRangeThroughBuffer(std::FILE* from, uint64_t position, uint64_t size,
                                  std::FILE* to, uint8_t* buffer, size_t buffer_size) {
  while (size > 0) {
    const size_t part = size < buffer_size ? static_cast<size_t>(size) : buffer_size;
    errno = 0;
    const size_t got = ReadAt(from, position, buffer, part);
    if (got < part) {
      // A file that ends early sets no error number of its own: it was cut short.
      if (errno == 0) errno = EIO;
      return CopyResult::ReadFailed;
    }
    if (std::fwrite(buffer, 1, part, to) < part) {
      if (errno == 0) errno = EIO;
      return CopyResult::WriteFailed;
    }
    position += part;
    size -= part;
  }
  return CopyResult::Copied;
}

}  // namespace fs
