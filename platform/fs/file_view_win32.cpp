// file_view.h over Win32: a read-only file mapping of the stream's handle, viewed from the
// allocation granularity's boundary at or before the range.
#include <io.h>
#include <windows.h>

#include "platform/fs/file_view.h"

namespace fs {

uint8_t* FileView::MapPages(std::FILE* stream, uint64_t position, size_t size, size_t* mapped) {
  const auto file = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  LARGE_INTEGER length;
  if (file == INVALID_HANDLE_VALUE || GetFileType(file) != FILE_TYPE_DISK ||
      !GetFileSizeEx(file, &length) || position + size > static_cast<uint64_t>(length.QuadPart)) {
    return nullptr;
  }
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  const uint64_t granularity = system.dwAllocationGranularity;
  const uint64_t start = position / granularity * granularity;
  *mapped = static_cast<size_t>(position - start) + size;
  const HANDLE mapping = CreateFileMappingA(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
  if (mapping == nullptr) return nullptr;
  void* view = MapViewOfFile(mapping, FILE_MAP_READ, static_cast<DWORD>(start >> 32),
                             static_cast<DWORD>(start), *mapped);
  // The view keeps the mapping alive.
  CloseHandle(mapping);
  return static_cast<uint8_t*>(view);
}

void FileView::UnmapPages(uint8_t* base, size_t) { UnmapViewOfFile(base); }

}  // namespace fs
