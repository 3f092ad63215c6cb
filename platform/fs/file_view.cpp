// The portable part of file_view.h: the view over what the backend (file_view_posix.cpp,
// file_view_win32.cpp) maps.
#include "platform/fs/file_view.h"

namespace fs {

bool FileView::Map(std::FILE* stream, uint64_t position, size_t size) {
  Unmap();
  if (size == 0) return false;
  size_t mapped = 0;
  base_ = MapPages(stream, position, size, &mapped);
  if (base_ == nullptr) return false;
  mapped_ = mapped;
  size_ = size;
  data_ = base_ + (mapped - size);
  return true;
}

void FileView::Unmap() {
  if (base_ != nullptr) UnmapPages(base_, mapped_);
  base_ = nullptr;
  mapped_ = 0;
  data_ = nullptr;
  size_ = 0;
}

}  // namespace fs
