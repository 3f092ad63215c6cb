// The portable part of file_image.h: the allocated image and the reading of what the backend
// (file_image_posix.cpp, file_image_win32.cpp) cannot map.
#include "platform/fs/file_image.h"

#include <cerrno>
#include <new>

namespace fs {

FileImage::~FileImage() { Release(); }

void FileImage::Release() {
  if (data_ != nullptr) {
    if (mapped_) {
      Unmap(data_, size_);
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
  if (size > 0) {
    data_ = Map(stream, size);
    if (data_ != nullptr) {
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

}  // namespace fs
