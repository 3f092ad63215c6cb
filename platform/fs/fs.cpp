/*
 * Turns names written with "\" or in another letter case into the spelling found on a
 * case-sensitive file system, then hands them to POSIX calls. Opening, removing, comparing and
 * creating all pass through NativePath first, so they resolve a name alike. No state is kept
 * between calls: each lookup reads the directories afresh, and failures are reported through
 * errno. SplitPath works on the text alone and touches no file.
 */
#include "platform/fs/fs.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs {
namespace {

// lstat does not follow links, so a dangling link still counts as existing.
bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

// Finds an entry of `directory` whose name equals `component` ignoring case.
bool FindCaseInsensitive(const std::string& directory, const std::string& component,
                         std::string* found) {
  // An empty prefix is how NativePath starts a relative name, hence the working directory.
  DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return false;
  bool match = false;
  while (struct dirent* entry = readdir(dir)) {
    // The first match in readdir's order wins, and that order is unspecified when several
    // spellings exist.
    if (strcasecmp(entry->d_name, component.c_str()) == 0) {
      *found = entry->d_name;
      match = true;
      break;
    }
  }
  closedir(dir);
  return match;
}

}  // namespace

// With only "data/in.txt" on disk, "Data\In.txt" becomes "Data/In.txt", then resolves through
// "data" to "data/in.txt".
std::string NativePath(const char* name) {
  std::string path(name);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  if (path.empty() || Exists(path)) return path;

  // Walk the components; `resolved` is the existing prefix in its real spelling.
  std::string resolved;
  size_t pos = 0;
  if (path[0] == '/') {
    resolved = "/";
    pos = 1;
  }
  // At `pos == size` one last empty component is handled, which lets "dir/" keep its trailing
  // separator.
  while (pos <= path.size()) {
    size_t end = path.find('/', pos);
    if (end == std::string::npos) end = path.size();
    std::string component = path.substr(pos, end - pos);
    bool last = end == path.size();
    if (!component.empty() && component != "." && component != "..") {
      std::string candidate = resolved + component;
      std::string spelling;
      if (!Exists(candidate) && FindCaseInsensitive(resolved, component, &spelling)) {
        candidate = resolved + spelling;
      }
      if (!Exists(candidate)) {
        // Nothing further exists: keep the rest as written.
        return resolved + path.substr(pos);
      }
      resolved = candidate;
    } else {
      resolved += component;
    }
    if (last) break;
    resolved += '/';
    pos = end + 1;
  }
  return resolved;
}

std::FILE* OpenFile(const char* name, const char* mode) {
  const std::string path = NativePath(name);
  // A directory opens as a stream here but is no file at home.
  struct stat info;
  // stat follows links, so a link to a directory is refused too. When stat fails, fopen decides:
  // it may create the file or set errno.
  if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
    errno = EISDIR;
    return nullptr;
  }
  return std::fopen(path.c_str(), mode);
}

int RemoveFile(const char* name) { return std::remove(NativePath(name).c_str()); }

bool IsSameFile(std::FILE* stream, const char* name) {
  struct stat open_info;
  struct stat named_info;
  if (stream == nullptr || fstat(fileno(stream), &open_info) != 0) return false;
  if (stat(NativePath(name).c_str(), &named_info) != 0) return false;
  // Inode numbers are unique only within one device, so both must match.
  return open_info.st_dev == named_info.st_dev && open_info.st_ino == named_info.st_ino;
}

DirectoryResult CreateOneDirectory(const char* path) {
  if (mkdir(NativePath(path).c_str(), 0777) == 0) return DirectoryResult::Created;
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
  // A dot before the last separator belongs to a directory: "a.b/c" gives the name "c" and no
  // extension.
  if (dot == std::string::npos || dot < component) dot = whole.size();
  if (drive != nullptr) drive->clear();
  if (directory != nullptr) *directory = whole.substr(0, component);
  if (name != nullptr) *name = whole.substr(component, dot - component);
  if (extension != nullptr) *extension = whole.substr(dot);
}

const char* LastErrorText() { return std::strerror(errno); }

void SetLastError(int error) { errno = error; }

}  // namespace fs
