// The file services of fs.h over Win32. The home file system ignores case and takes both
// separators, so names go to the system as they are.
#include "platform/fs/fs.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/fs/win32_error.h"

namespace fs {

std::string NativePath(const char* name) { return name; }

std::string NativePathToCreate(const char* name) { return name; }

namespace {

// fopen of a file that must not exist yet: fails with EEXIST when something has the name.
std::FILE* OpenNewFile(const char* name, const char* mode) {
  std::string plain;
  for (const char* c = mode; *c != '\0'; ++c) {
    if (*c != 'x') plain += *c;
  }
  int flags = _O_CREAT | _O_EXCL | (plain.find('b') != std::string::npos ? _O_BINARY : _O_TEXT);
  flags |= plain.find('+') != std::string::npos ? _O_RDWR : _O_WRONLY;
  const int fd = _open(name, flags, _S_IREAD | _S_IWRITE);
  if (fd < 0) return nullptr;
  std::FILE* stream = _fdopen(fd, plain.c_str());
  if (stream == nullptr) {
    const int error = errno;
    _close(fd);
    std::remove(name);
    errno = error;
  }
  return stream;
}

}  // namespace

std::FILE* OpenFile(const char* name, const char* mode) {
  // The runtime's fopen refuses a directory with a less telling error.
  const DWORD attributes = GetFileAttributesA(name);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    errno = EISDIR;
    return nullptr;
  }
  // The runtime's fopen ignores "x" and truncates: an exclusive create is made here.
  if (std::strchr(mode, 'x') != nullptr) return OpenNewFile(name, mode);
  return std::fopen(name, mode);
}

int RemoveFile(const char* name) { return std::remove(name); }

namespace {

// The identity of the file or directory `name`: its volume and file index. False when it
// cannot be opened to ask (missing, or refused).
bool IdentityOf(HANDLE handle, BY_HANDLE_FILE_INFORMATION* info) {
  return handle != INVALID_HANDLE_VALUE && GetFileInformationByHandle(handle, info) != 0;
}

bool IdentityOf(const char* name, BY_HANDLE_FILE_INFORMATION* info) {
  // Opened for no access at all: only to ask what it is, whoever else has it open.
  const HANDLE named = CreateFileA(name, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                   nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (named == INVALID_HANDLE_VALUE) return false;
  const bool known = IdentityOf(named, info);
  CloseHandle(named);
  return known;
}

bool SameIdentity(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
         a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
}

}  // namespace

bool IsSameFile(std::FILE* stream, const char* name) {
  if (stream == nullptr) return false;
  BY_HANDLE_FILE_INFORMATION open_info;
  BY_HANDLE_FILE_INFORMATION named_info;
  const auto open = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
  return IdentityOf(open, &open_info) && IdentityOf(name, &named_info) &&
         SameIdentity(open_info, named_info);
}

bool NameTheSameFile(const char* first, const char* second) {
  BY_HANDLE_FILE_INFORMATION first_info;
  BY_HANDLE_FILE_INFORMATION second_info;
  return IdentityOf(first, &first_info) && IdentityOf(second, &second_info) &&
         SameIdentity(first_info, second_info);
}

int RenameFileOver(const char* from, const char* to) {
  if (MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING)) return 0;
  errno = ErrnoFromWin32(GetLastError());
  return -1;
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

std::string FullPath(const std::string& name) {
  char full[MAX_PATH];
  const DWORD length = GetFullPathNameA(name.c_str(), MAX_PATH, full, nullptr);
  return length > 0 && length < MAX_PATH ? std::string(full, length) : name;
}

const char* LastErrorText() {
  // The runtime's table ends before the POSIX codes; the one the tools set themselves, for a
  // file that ended early, gets its POSIX text instead of "Unknown error".
  if (errno == ENODATA) return "No data available";
  return std::strerror(errno);
}

void SetLastError(int error) { errno = error; }

}  // namespace fs
