// file_range.h over POSIX: pread, and copy_file_range between regular files where the system
// offers it.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/fs/file_range.h"
#include "platform/fs/file_range_backend.h"

namespace fs {

size_t ReadAt(std::FILE* stream, uint64_t position, void* buffer, size_t size) {
  const int fd = fileno(stream);
  auto* at = static_cast<uint8_t*>(buffer);
  size_t done = 0;
  while (done < size) {
    const ssize_t got = pread(fd, at + done, size - done, static_cast<off_t>(position + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
  return done;
}

namespace {

bool IsRegular(int fd) {
  struct stat info;
  return fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

// Errors with which copy_file_range says it cannot copy between these two files at all.
bool CannotCopyHere(int error) {
  return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP ||
         error == EBADF || error == EPERM;
}

}  // namespace

CopyResult CopyRange(std::FILE* from, uint64_t position, uint64_t size, std::FILE* to,
                     uint8_t* buffer, size_t buffer_size) {
  errno = 0;
  if (std::fflush(to) != 0) {
    if (errno == 0) errno = EIO;
    return CopyResult::WriteFailed;
  }
  const int in = fileno(from);
  const int out = fileno(to);
  if (size == 0 || !IsRegular(in) || !IsRegular(out)) {
    return CopyRangeThroughBuffer(from, position, size, to, buffer, buffer_size);
  }
  // copy_file_range moves the descriptor's offset; the stream is set to it afterwards.
  bool copied_any = false;
  off_t in_at = static_cast<off_t>(position);
  while (size > 0) {
    const ssize_t copied = copy_file_range(in, &in_at, out, nullptr, size, 0);
    if (copied < 0 && errno == EINTR) continue;
    if (copied < 0 && !copied_any && CannotCopyHere(errno)) {
      return CopyRangeThroughBuffer(from, position, size, to, buffer, buffer_size);
    }
    if (copied < 0) return CopyResult::WriteFailed;
    if (copied == 0) {
      errno = EIO;  // the input ended before the range: it was cut short
      return CopyResult::ReadFailed;
    }
    copied_any = true;
    size -= static_cast<uint64_t>(copied);
  }
  const off_t end = lseek(out, 0, SEEK_CUR);
  if (end < 0 || fseeko(to, end, SEEK_SET) != 0) return CopyResult::WriteFailed;
  return CopyResult::Copied;
}

}  // namespace fs
