// file_view.h over Win32: a read-only file mapping of the stream's handle, viewed from the
// allocation granularity's boundary at or before the range.
#include <io.h>
#include <windows.h>

#include "platform/fs/file_view.h"

namespace fs {

bool FileView::Map(std::FILE* stream, uint64_t position, size_t size) {
  Unmap();
  const auto file = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  LARGE_INTEGER length;
  if (size == 0 || file == INVALID_HANDLE_VALUE || GetFileType(file) != FILE_TYPE_DISK ||
      !GetFileSizeEx(file, &length) || position + size > static_cast<uint64_t>(length.QuadPart)) {
    return false;
  }
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  const uint64_t start = position / system.dwAllocationGranularity * system.dwAllocationGranularity;
  const size_t mapped = static_cast<size_t>(position - start) + size;
  const HANDLE mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
  if (mapping == nullptr) return false;
  void* view = MapViewOfFile(mapping, FILE_MAP_READ, static_cast<DWORD>(start >> 32),
                             static_cast<DWORD>(start), mapped);
  // The view keeps the mapping alive.
  CloseHandle(mapping);
  if (view == nullptr) return false;
  base_ = static_cast<uint8_t*>(view);
  mapped_ = mapped;
  data_ = base_ + (position - start);
  size_ = size;
  return true;
}

void FileView::Unmap() {
  if (base_ != nullptr) UnmapViewOfFile(base_);
  base_ = nullptr;
  mapped_ = 0;
  data_ = nullptr;
  size_ = 0;
}

}  // namespace fs
