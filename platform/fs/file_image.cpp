#include "platform/fs/file_image.h"

#include <sys/mman.h>
#include <sys/stat.h>

#include <cerrno>
#include <csetjmp>
#include <csignal>
#include <new>

namespace fs {

FileImage::~FileImage() { Release(); }

void FileImage::Release() {
  if (data_ != nullptr) {
    if (mapped_) {
      munmap(data_, size_ == 0 ? 1 : size_);
    } else {
      delete[] data_;
    }
  }
  data_ = nullptr;
  size_ = 0;
  mapped_ = false;
}

bool FileImage::Allocate(size_t size) {
  Release();
  data_ = new (std::nothrow) uint8_t[size == 0 ? 1 : size];
  if (data_ == nullptr) return false;
  size_ = size;
  return true;
}

FileImage::LoadResult FileImage::Load(std::FILE* stream, size_t size) {
  Release();
  struct stat info;
  const int fd = fileno(stream);
  if (size > 0 && fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
      static_cast<uint64_t>(info.st_size) >= size) {
    void* mapping = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0);
    if (mapping != MAP_FAILED) {
      // Read front to back once: let the system read ahead.
      madvise(mapping, size, MADV_SEQUENTIAL);
      data_ = static_cast<uint8_t*>(mapping);
      size_ = size;
      mapped_ = true;
      return LoadResult::Loaded;
    }
  }

  if (!Allocate(size)) return LoadResult::OutOfMemory;
  errno = 0;
  if (std::fread(data_, 1, size, stream) < size) {
    // A file that ended early sets no error number of its own.
    if (errno == 0) errno = std::ferror(stream) ? EIO : ENODATA;
    return LoadResult::ShortRead;
  }
  return LoadResult::Loaded;
}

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
