// The whole of an input file in memory: mapped copy-on-write where the system can, read into
// an allocated buffer where it cannot. Writing to the image never changes the file.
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

  // Takes the first `size` bytes of the open file `stream`, which stands at its start. Maps them
  // when the stream is a regular file of at least that size; otherwise allocates `size`
  // bytes (OutOfMemory when that fails) and reads them (ShortRead, with the last error set,
  // when fewer arrive).
  LoadResult Load(std::FILE* stream, size_t size);

  // Allocates `size` bytes of uninitialised memory as the image. Returns false without memory.
  bool Allocate(size_t size);

  uint8_t* data() const { return data_; }
  size_t size() const { return size_; }
  explicit operator bool() const { return data_ != nullptr; }

 private:
  void Release();

  uint8_t* data_ = nullptr;
  size_t size_ = 0;
  bool mapped_ = false;
};

// Runs `work(argument)` over memory that may be a mapped file image. Returns true when it
// ran to its end, false when reading the image failed because the file under a mapping was
// cut short meanwhile (the work stopped there; it must own nothing that needs cleaning up).
// Guarded reads do not nest.
bool ReadMappedSafely(void (*work)(void*), void* argument);

// The same for any callable.
template <typename Work>
bool ReadMappedSafely(Work& work) {
  return ReadMappedSafely([](void* w) { (*static_cast<Work*>(w))(); }, &work);
}

}  // namespace fs
