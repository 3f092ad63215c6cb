// The file services of fs.h over Win32. The home file system ignores case and takes both
// separators, so names go to the system as they are.
#include "platform/fs/fs.h"

#include <io.h>
#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/fs/win32_error.h"

namespace fs {

std::string NativePath(const char* name) { return name; }

std::string NativePathToCreate(const char* name) { return name; }

std::FILE* OpenFile(const char* name, const char* mode) {
  // The runtime's fopen refuses a directory with a less telling error.
  const DWORD attributes = GetFileAttributesA(name);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    errno = EISDIR;
    return nullptr;
  }
  return std::fopen(name, mode);
}

int RemoveFile(const char* name) { return std::remove(name); }

bool IsSameFile(std::FILE* stream, const char* name) {
  if (stream == nullptr) return false;
  const auto open = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  BY_HANDLE_FILE_INFORMATION open_info;
  if (open == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(open, &open_info)) {
    return false;
  }
  // Opened for no access at all: only to ask what it is, whoever else has it open.
  const HANDLE named = CreateFileA(name, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (named == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION named_info;
  const bool known = GetFileInformationByHandle(named, &named_info) != 0;
  CloseHandle(named);
  return known && open_info.dwVolumeSerialNumber == named_info.dwVolumeSerialNumber &&
         open_info.nFileIndexHigh == named_info.nFileIndexHigh &&
         open_info.nFileIndexLow == named_info.nFileIndexLow;
}

DirectoryResult CreateOneDirectory(const char* path) {
  if (CreateDirectoryA(path, nullptr)) return DirectoryResult::Created;
  const DWORD error = GetLastError();
  errno = ErrnoFromWin32(error);
  switch (error) {
    case ERROR_ALREADY_EXISTS: return DirectoryResult::AlreadyExists;
    case ERROR_PATH_NOT_FOUND: return DirectoryResult::PathNotFound;
    default: return DirectoryResult::OtherError;
  }
}

void SplitPath(const char* path, std::string* drive, std::string* directory,
               std::string* name, std::string* extension) {
  const std::string whole(path == nullptr ? "" : path);
  // The sized form of _splitpath: no part is longer than the whole path.
  const size_t room = whole.size() + _MAX_DRIVE;
  std::string parts[4] = {std::string(room, '\0'), std::string(room, '\0'),
                          std::string(room, '\0'), std::string(room, '\0')};
  if (_splitpath_s(whole.c_str(), &parts[0][0], room, &parts[1][0], room, &parts[2][0], room,
                   &parts[3][0], room) != 0) {
    for (std::string& part : parts) part.clear();
  }
  std::string* const outputs[4] = {drive, directory, name, extension};
  for (int i = 0; i < 4; ++i) {
    if (outputs[i] != nullptr) outputs[i]->assign(parts[i].c_str());
  }
}

const char* LastErrorText() {
  // The runtime's table ends before the POSIX codes; the one the tools set themselves, for a
  // file that ended early, gets its POSIX text instead of "Unknown error".
  if (errno == ENODATA) return "No data available";
  return std::strerror(errno);
}

void SetLastError(int error) { errno = error; }

}  // namespace fs
