// Directory listing of directory.h over opendir/readdir, with the attribute bits made from
// each entry's type.
#include "platform/fs/directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/fs/fs.h"

namespace fs {
namespace {

unsigned AttributesOf(DIR* dir, const dirent* entry) {
  unsigned char type = entry->d_type;
  if (type == DT_UNKNOWN) {
    // Some file systems leave the type to be asked for.
    struct stat info;
    if (fstatat(dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
      type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISLNK(info.st_mode) ? DT_LNK : DT_REG;
    }
  }
  unsigned attributes = 0;
  if (type == DT_DIR) attributes |= kAttributeDirectory;
  if (type == DT_LNK) attributes |= kAttributeLink;
  if (entry->d_name[0] == '.') attributes |= kAttributeHidden;
  return attributes;
}

}  // namespace

ListResult ListDirectory(const char* path, std::vector<DirectoryEntry>* entries) {
  entries->clear();
  // The names a walk builds exist as written: one stat finds them, and only a miss asks
  // NativePath.
  std::string native(path);
  struct stat info;
  if (stat(native.c_str(), &info) != 0) {
    native = NativePath(path);
    if (stat(native.c_str(), &info) != 0) return ListResult::CannotEnter;
  }
  if (!S_ISDIR(info.st_mode)) {
    errno = ENOTDIR;
    return ListResult::CannotEnter;
  }
  if (faccessat(AT_FDCWD, native.c_str(), X_OK, AT_EACCESS) != 0) return ListResult::CannotEnter;

  DIR* dir = opendir(native.c_str());
  if (dir == nullptr) return ListResult::CannotList;
  for (;;) {
    errno = 0;
    const dirent* entry = readdir(dir);
    if (entry == nullptr) break;
    entries->push_back(DirectoryEntry{entry->d_name, AttributesOf(dir, entry)});
  }
  const int error = errno;
  closedir(dir);
  if (error != 0) {
    entries->clear();
    errno = error;
    return ListResult::CannotList;
  }
  return ListResult::Listed;
}

}  // namespace fs
