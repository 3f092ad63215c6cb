// The whole of an input file in memory: mapped copy-on-write where the system can (mmap with
// MAP_PRIVATE; Win32: a file mapping viewed with FILE_MAP_COPY), read into an allocated
// buffer where it cannot. Writing to the image never changes the file. Backends:
// file_image_posix.cpp and file_image_win32.cpp over the portable file_image.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace fs {

class FileImage {
 public:
  FileImage() = default;
  ~FileImage();
  FileImage(const FileImage&) = delete;
  FileImage& operator=(const FileImage&) = delete;

  enum class LoadResult { Loaded, OutOfMemory, ShortRead };

  // Takes the first `size` bytes of the open file `stream`, which stands at its start. Maps
  // them when the stream is a regular file (Win32: a disk file) of at least that size;
  // otherwise allocates `size` bytes (OutOfMemory when that fails) and reads them (ShortRead,
  // with the last error set, when fewer arrive).
  LoadResult Load(std::FILE* stream, size_t size);

  // Allocates `size` bytes of uninitialised memory as the image. Returns false without memory.
  bool Allocate(size_t size);

  uint8_t* data() const { return data_; }
  size_t size() const { return size_; }
  explicit operator bool() const { return data_ != nullptr; }

 private:
  void Release();
  // The backend's copy-on-write view of the first `size` (> 0) bytes of `stream`, or nullptr
  // when the stream cannot be mapped (no regular file, shorter than `size`, no mapping).
  static uint8_t* Map(std::FILE* stream, size_t size);
  static void Unmap(uint8_t* data, size_t size);

  uint8_t* data_ = nullptr;
  size_t size_ = 0;
  bool mapped_ = false;
};

// Runs `work(argument)` over memory that may be a mapped file image. Returns true when it
// ran to its end, false with the last error EIO when reading the image failed because the
// file under a mapping was cut short meanwhile (POSIX: the work stopped there at the SIGBUS;
// it must own nothing that needs cleaning up). Win32 refuses to cut a mapped file short, so
// there the work just runs and the result is true. Guarded reads do not nest.
bool ReadMappedSafely(void (*work)(void*), void* argument);

// The same for any callable.
template <typename Work>
bool ReadMappedSafely(Work& work) {
  return ReadMappedSafely([](void* w) { (*static_cast<Work*>(w))(); }, &work);
}

}  // namespace fs
