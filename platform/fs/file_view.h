// A read-only view of a range of an open regular file, mapped where the system can (mmap;
// Win32: MapViewOfFile), so that a file is read in windows without a copy and without its
// whole image in memory. Reading the view must run inside ReadMappedSafely (file_image.h).
// Backends: file_view_posix.cpp and file_view_win32.cpp under the portable file_view.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace fs {

class FileView {
 public:
  FileView() = default;
  ~FileView() {
    Unmap();
    ReleaseFile();
  }
  FileView(const FileView&) = delete;
  FileView& operator=(const FileView&) = delete;

  // Maps the `size` (> 0) bytes at byte `position` of the open file `stream` for reading, in
  // place of what the view showed before. A stream mapped before is mapped as the backend
  // kept it (its size then): after closing a stream, call ReleaseFile before the view maps
  // another that may sit at the same address. Returns false, the view empty, when they cannot be
  // mapped: the stream is no regular file (Win32: no disk file), the range reaches beyond the
  // file's end, or the system refuses the mapping.
  bool Map(std::FILE* stream, uint64_t position, size_t size);
  // Gives the mapped range back to the system; the view is empty.
  void Unmap();
  // Also lets go of what the backend keeps of the last stream mapped, so that views of it
  // cost one call each (Win32: its mapping object, size and kind). Map does it itself when it
  // is given another stream.
  void ReleaseFile();

  const uint8_t* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  // The backend's read-only mapping of the system's boundary at or before `position` up to
  // the end of the range (its length in `*mapped`), or nullptr when the range cannot be mapped.
  uint8_t* MapPages(std::FILE* stream, uint64_t position, size_t size, size_t* mapped);
  static void UnmapPages(uint8_t* base, size_t mapped);

  // What the backend keeps of the stream it maps between views (POSIX: nothing; Win32: the
  // mapping object of the whole file as it was when first mapped, and its size).
  std::FILE* file_ = nullptr;
  void* file_mapping_ = nullptr;
  uint64_t file_size_ = 0;

  uint8_t* base_ = nullptr;  // the mapping, from the system's boundary at or before `position`
  size_t mapped_ = 0;
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace fs
