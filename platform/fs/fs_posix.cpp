// The file services of fs.h over POSIX. A home-platform name is translated to the host's
// only when nothing exists under it as written: then "\" becomes "/" and components are
// matched ignoring case, as the home file system would match them.
#include "platform/fs/fs.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace fs {
namespace {

bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

std::string WithSlashes(const char* name) {
  std::string path(name);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

// Finds an entry of `directory` whose name equals `component` ignoring case.
bool FindCaseInsensitive(const std::string& directory, const std::string& component,
                         std::string* found) {
  DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return false;
  bool match = false;
  while (struct dirent* entry = readdir(dir)) {
    if (strcasecmp(entry->d_name, component.c_str()) == 0) {
      *found = entry->d_name;
      match = true;
      break;
    }
  }
  closedir(dir);
  return match;
}

// The existing spelling of the "/"-separated `path`, component by component; from the first
// component that exists in no spelling on, the rest as written.
std::string ExistingSpelling(const std::string& path) {
  std::string resolved;
  size_t pos = 0;
  if (!path.empty() && path[0] == '/') {
    resolved = "/";
    pos = 1;
  }
  while (pos <= path.size()) {
    size_t end = path.find('/', pos);
    if (end == std::string::npos) end = path.size();
    const std::string component = path.substr(pos, end - pos);
    if (!component.empty() && component != "." && component != "..") {
      std::string candidate = resolved + component;
      std::string spelling;
      if (!Exists(candidate) && FindCaseInsensitive(resolved, component, &spelling)) {
        candidate = resolved + spelling;
      }
      if (!Exists(candidate)) return resolved + path.substr(pos);
      resolved = candidate;
    } else {
      resolved += component;
    }
    if (end == path.size()) break;
    resolved += '/';
    pos = end + 1;
  }
  return resolved;
}

bool IsWritingMode(const char* mode) {
  return std::strpbrk(mode, "wa+") != nullptr;
}

}  // namespace

std::string NativePath(const char* name) {
  if (name[0] == '\0' || Exists(name)) return name;
  const std::string path = WithSlashes(name);
  if (Exists(path)) return path;
  return ExistingSpelling(path);
}

std::string NativePathToCreate(const char* name) {
  if (name[0] == '\0' || Exists(name)) return name;
  const std::string path = WithSlashes(name);
  // The last component with any trailing separators is kept; only the directories before
  // it are looked up.
  const size_t last_end = path.find_last_not_of('/');
  if (last_end == std::string::npos) return path;
  const size_t slash = path.find_last_of('/', last_end);
  if (slash == std::string::npos) return path;
  return NativePath(path.substr(0, slash + 1).c_str()) + path.substr(slash + 1);
}

std::FILE* OpenFile(const char* name, const char* mode) {
  const std::string path = IsWritingMode(mode) ? NativePathToCreate(name) : NativePath(name);
  // A directory opens as a stream here but is no file at home.
  struct stat info;
  if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    errno = EISDIR;
    return nullptr;
  }
  return std::fopen(path.c_str(), mode);
}

int RemoveFile(const char* name) { return std::remove(NativePathToCreate(name).c_str()); }

bool IsSameFile(std::FILE* stream, const char* name) {
  struct stat open_info;
  struct stat named_info;
  if (stream == nullptr || fstat(fileno(stream), &open_info) != 0) return false;
  if (stat(NativePath(name).c_str(), &named_info) != 0) return false;
  return open_info.st_dev == named_info.st_dev && open_info.st_ino == named_info.st_ino;
}

bool NameTheSameFile(const char* first, const char* second) {
  struct stat first_info;
  struct stat second_info;
  if (stat(NativePath(first).c_str(), &first_info) != 0) return false;
  if (stat(NativePath(second).c_str(), &second_info) != 0) return false;
  return first_info.st_dev == second_info.st_dev && first_info.st_ino == second_info.st_ino;
}

int RenameFileOver(const char* from, const char* to) {
  return std::rename(NativePath(from).c_str(), NativePathToCreate(to).c_str()) == 0 ? 0 : -1;
}

DirectoryResult CreateOneDirectory(const char* path) {
  // An existing directory is found in any letter case, as at home; anything else is made
  // under the name as written.
  struct stat info;
  if (stat(NativePath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    errno = EEXIST;
    return DirectoryResult::AlreadyExists;
  }
  if (mkdir(NativePathToCreate(path).c_str(), 0777) == 0) return DirectoryResult::Created;
  switch (errno) {
    case EEXIST: return DirectoryResult::AlreadyExists;
    case ENOENT: return DirectoryResult::PathNotFound;
    default: return DirectoryResult::OtherError;
  }
}

void SplitPath(const char* path, std::string* drive, std::string* directory,
               std::string* name, std::string* extension) {
  std::string whole(path == nullptr ? "" : path);
  size_t separator = whole.find_last_of("\\/");
  size_t component = separator == std::string::npos ? 0 : separator + 1;
  size_t dot = whole.find_last_of('.');
  if (dot == std::string::npos || dot < component) dot = whole.size();
  if (drive != nullptr) drive->clear();
  if (directory != nullptr) *directory = whole.substr(0, component);
  if (name != nullptr) *name = whole.substr(component, dot - component);
  if (extension != nullptr) *extension = whole.substr(dot);
}

std::string FullPath(const std::string& name) {
  if (name.empty() || name[0] == '/') return name;
  char* directory = getcwd(nullptr, 0);
  if (directory == nullptr) return name;
  std::string full = std::string(directory) + "/" + name;
  std::free(directory);
  return full;
}

const char* LastErrorText() { return std::strerror(errno); }

void SetLastError(int error) { errno = error; }

}  // namespace fs
