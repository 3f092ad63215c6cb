// file_view.h over Win32: a read-only file mapping of the stream's handle, viewed from the
// allocation granularity's boundary at or before the range. The mapping object, made once for
// the stream and kept until another stream is mapped, serves every view of it: under Wine each
// object made and closed, and each first view of it, is a round trip to the server and the
// passing of a descriptor, more than a window of samples costs to convert.
#include <io.h>
#include <windows.h>

#include "platform/fs/file_view.h"

namespace fs {

namespace {

uint64_t AllocationGranularity() {
  static const uint64_t granularity = [] {
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    return static_cast<uint64_t>(system.dwAllocationGranularity);
  }();
  return granularity;
}

}  // namespace

uint8_t* FileView::MapPages(std::FILE* stream, uint64_t position, size_t size, size_t* mapped) {
  if (stream != file_) {
    ReleaseFile();
    const auto file = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    LARGE_INTEGER length;
    if (file == INVALID_HANDLE_VALUE || GetFileType(file) != FILE_TYPE_DISK ||
        !GetFileSizeEx(file, &length) || length.QuadPart <= 0) {
      return nullptr;
    }
    const HANDLE mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    if (mapping == nullptr) return nullptr;
    file_ = stream;
    file_mapping_ = mapping;
    file_size_ = static_cast<uint64_t>(length.QuadPart);
  }
  if (position + size > file_size_) return nullptr;
  const uint64_t start = position / AllocationGranularity() * AllocationGranularity();
  *mapped = static_cast<size_t>(position - start) + size;
  void* view = MapViewOfFile(static_cast<HANDLE>(file_mapping_), FILE_MAP_READ,
                             static_cast<DWORD>(start >> 32), static_cast<DWORD>(start), *mapped);
  return static_cast<uint8_t*>(view);
}

void FileView::UnmapPages(uint8_t* base, size_t) { UnmapViewOfFile(base); }

void FileView::ReleaseFile() {
  if (file_mapping_ != nullptr) CloseHandle(static_cast<HANDLE>(file_mapping_));
  file_ = nullptr;
  file_mapping_ = nullptr;
  file_size_ = 0;
}

}  // namespace fs
