// Directory listing of directory.h over Win32: FindFirstFileA("path\*.*") and FindNextFileA,
// each entry with the system's own attribute word; a held directory is its path.
#include "platform/fs/directory.h"

#include <windows.h>

#include <cerrno>

#include "platform/fs/win32_error.h"

namespace fs {

ListResult ListDirectory(const char* path, std::vector<DirectoryEntry>* entries) {
  entries->clear();
  const DWORD attributes = GetFileAttributesA(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    SetErrnoFromLastWin32Error();
    return ListResult::CannotEnter;
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    errno = ENOTDIR;
    return ListResult::CannotEnter;
  }

  std::string pattern(path);
  if (!pattern.empty() && pattern.back() != '\\' && pattern.back() != '/' &&
      pattern.back() != ':') {
    pattern += '\\';
  }
  pattern += "*.*";
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    // A drive's root may hold nothing at all, not even "." and "..".
    if (GetLastError() == ERROR_FILE_NOT_FOUND) return ListResult::Listed;
    SetErrnoFromLastWin32Error();
    return ListResult::CannotList;
  }
  do {
    entries->push_back(DirectoryEntry{found.cFileName, found.dwFileAttributes});
  } while (FindNextFileA(search, &found));
  const DWORD error = GetLastError();
  FindClose(search);
  if (error != ERROR_NO_MORE_FILES) {
    entries->clear();
    errno = ErrnoFromWin32(error);
    return ListResult::CannotList;
  }
  return ListResult::Listed;
}

ListResult Directory::Open(const char* path, std::vector<DirectoryEntry>* entries) {
  path_ = path;
  native_ = path;
  const ListResult result = ListDirectory(path, entries);
  if (result != ListResult::Listed) native_.clear();
  return result;
}

void Directory::Name(const std::string& path) {
  path_ = path;
  native_ = path;
}

// No handle is held: entries are reached through the path.
void Directory::Close() {}

}  // namespace fs
