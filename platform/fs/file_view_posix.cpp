// file_view.h over POSIX: mmap of the pages that hold the range, read-only and shared with
// the page cache, so that nothing is copied; the pages are populated at once where the
// system can (MAP_POPULATE), which costs less than a fault for each of them.
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fs/file_view.h"

namespace fs {

bool FileView::Map(std::FILE* stream, uint64_t position, size_t size) {
  Unmap();
  struct stat info;
  const int fd = fileno(stream);
  if (size == 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
      position + size > static_cast<uint64_t>(info.st_size)) {
    return false;
  }
  const uint64_t page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
  const uint64_t start = position / page * page;
  const size_t length = static_cast<size_t>(position - start) + size;
  int flags = MAP_SHARED;
#ifdef MAP_POPULATE
  flags |= MAP_POPULATE;
#endif
  void* mapping = mmap(nullptr, length, PROT_READ, flags, fd, static_cast<off_t>(start));
  if (mapping == MAP_FAILED) return false;
  base_ = static_cast<uint8_t*>(mapping);
  mapped_ = length;
  data_ = base_ + (position - start);
  size_ = size;
  return true;
}

void FileView::Unmap() {
  if (base_ != nullptr) munmap(base_, mapped_);
  base_ = nullptr;
  mapped_ = 0;
  data_ = nullptr;
  size_ = 0;
}

}  // namespace fs
