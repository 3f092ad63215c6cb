// The mapping of file_image.h over POSIX: mmap with MAP_PRIVATE, and the guarded read that
// turns the SIGBUS of a file cut short under its mapping into a failed read.
#include <sys/mman.h>
#include <sys/stat.h>

#include <cerrno>
#include <csetjmp>
#include <csignal>

#include "platform/fs/file_image.h"

namespace fs {

uint8_t* FileImage::Map(std::FILE* stream, size_t size) {
  struct stat info;
  const int fd = fileno(stream);
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<uint64_t>(info.st_size) < size) {
    return nullptr;
  }
  void* mapping = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
  if (mapping == MAP_FAILED) return nullptr;
  // Read front to back once: let the system read ahead.
  madvise(mapping, size, MADV_SEQUENTIAL);
  return static_cast<uint8_t*>(mapping);
}

void FileImage::Unmap(uint8_t* data, size_t size) { munmap(data, size); }

namespace {

// The one guarded read in progress, for the signal handler.
sigjmp_buf guarded_read;
struct sigaction unguarded;

void OnBusError(int) { siglongjmp(guarded_read, 1); }

}  // namespace

bool ReadMappedSafely(void (*work)(void*), void* argument) {
  if (sigsetjmp(guarded_read, 1) != 0) {
    sigaction(SIGBUS, &unguarded, nullptr);
    errno = EIO;
    return false;
  }
  struct sigaction handler = {};
  handler.sa_handler = OnBusError;
  sigemptyset(&handler.sa_mask);
  sigaction(SIGBUS, &handler, &unguarded);
  work(argument);
  sigaction(SIGBUS, &unguarded, nullptr);
  return true;
}

}  // namespace fs
