// file_view.h over POSIX: mmap of the pages that hold the range, read-only and shared with
// the page cache, so that nothing is copied; the pages are populated at once where the
// system can (MAP_POPULATE), which costs less than a fault for each of them.
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/fs/file_view.h"

namespace fs {

uint8_t* FileView::MapPages(std::FILE* stream, uint64_t position, size_t size, size_t* mapped) {
  struct stat info;
  const int fd = fileno(stream);
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
      position + size > static_cast<uint64_t>(info.st_size)) {
    return nullptr;
  }
  const uint64_t page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
  const uint64_t start = position / page * page;
  *mapped = static_cast<size_t>(position - start) + size;
  int flags = MAP_SHARED;
#ifdef MAP_POPULATE
  flags |= MAP_POPULATE;
#endif
  void* mapping = mmap(nullptr, *mapped, PROT_READ, flags, fd, static_cast<off_t>(start));
  return mapping == MAP_FAILED ? nullptr : static_cast<uint8_t*>(mapping);
}

void FileView::UnmapPages(uint8_t* base, size_t mapped) { munmap(base, mapped); }

void FileView::ReleaseFile() {}

}  // namespace fs
