// The mapping of file_image.h over Win32: a file mapping of the open stream's handle, viewed
// copy-on-write. The system refuses to cut a mapped file short, so a guarded read is a plain
// one here.
#include <io.h>
#include <windows.h>

#include "platform/fs/file_image.h"

namespace fs {

uint8_t* FileImage::Map(std::FILE* stream, size_t size) {
  const auto file = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  LARGE_INTEGER length;
  if (file == INVALID_HANDLE_VALUE || GetFileType(file) != FILE_TYPE_DISK ||
      !GetFileSizeEx(file, &length) || static_cast<uint64_t>(length.QuadPart) < size) {
    return nullptr;
  }
  const HANDLE mapping = CreateFileMappingA(file, nullptr, PAGE_WRITECOPY, 0, 0, nullptr);
  if (mapping == nullptr) return nullptr;
  void* view = MapViewOfFile(mapping, FILE_MAP_COPY, 0, 0, size);
  // The view keeps the mapping alive.
  CloseHandle(mapping);
  return static_cast<uint8_t*>(view);
}

void FileImage::Unmap(uint8_t* data, size_t) { UnmapViewOfFile(data); }

bool ReadMappedSafely(void (*work)(void*), void* argument) {
  work(argument);
  return true;
}

}  // namespace fs
