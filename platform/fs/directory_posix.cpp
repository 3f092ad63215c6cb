// Directory listing of directory.h over opendir/readdir, with the attribute bits and the type
// made from each entry's type, and the directory held open by its descriptor.
#include "platform/fs/directory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/fs/fs.h"

namespace fs {
namespace {

// The directories holding a descriptor now.
int held_directories = 0;

void Describe(DIR* dir, const dirent* entry, DirectoryEntry* listed) {
  unsigned char type = entry->d_type;
  if (type == DT_UNKNOWN) {
    // Some file systems leave the type to be asked for.
    struct stat info;
    if (fstatat(dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
      type = S_ISDIR(info.st_mode)   ? DT_DIR
             : S_ISLNK(info.st_mode) ? DT_LNK
             : S_ISREG(info.st_mode) ? DT_REG
                                     : DT_FIFO;
    }
  }
  listed->attributes = 0;
  if (type == DT_DIR) listed->attributes |= kAttributeDirectory;
  if (type == DT_LNK) listed->attributes |= kAttributeLink;
  if (entry->d_name[0] == '.') listed->attributes |= kAttributeHidden;
  listed->type = type == DT_REG       ? EntryType::Regular
                 : type == DT_UNKNOWN ? EntryType::Unknown
                                      : EntryType::Other;
}

// Why the directory `path` could not be opened for listing, in ListDirectory's terms, with
// the last error of the step that decides it: it names nothing or no directory, it may not
// be searched (CannotEnter), or it exists but cannot be read (CannotList).
ListResult WhyNotOpened(const char* path, int open_error) {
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
  errno = open_error;
  return ListResult::CannotList;
}

}  // namespace

ListResult ListDirectory(const char* path, std::vector<DirectoryEntry>* entries) {
  Directory directory;
  return directory.Open(path, entries);
}

ListResult Directory::Open(const char* path, std::vector<DirectoryEntry>* entries) {
  Close();
  entries->clear();
  path_ = path;
  // The names a walk builds exist as written: they open at once, and only a miss asks
  // NativePath.
  native_ = path;
  DIR* dir = path[0] == '\0' ? nullptr : opendir(path);
  if (dir == nullptr && (errno == ENOENT || errno == ENOTDIR)) {
    native_ = NativePath(path);
    if (native_ != path_) dir = opendir(native_.c_str());
  }
  if (dir == nullptr) {
    const ListResult result = WhyNotOpened(path, errno);
    native_.clear();
    return result;
  }
  // Listed, but its entries may not be reached: no search permission.
  if (faccessat(dirfd(dir), ".", X_OK, AT_EACCESS) != 0) {
    const int error = errno;
    closedir(dir);
    native_.clear();
    errno = error;
    return ListResult::CannotEnter;
  }

  for (;;) {
    errno = 0;
    const dirent* entry = readdir(dir);
    if (entry == nullptr) break;
    entries->emplace_back();
    entries->back().name = entry->d_name;
    Describe(dir, entry, &entries->back());
  }
  const int error = errno;
  if (error != 0) {
    closedir(dir);
    native_.clear();
    entries->clear();
    errno = error;
    return ListResult::CannotList;
  }
  if (held_directories >= kHeldDirectoryLimit) {
    closedir(dir);
  } else {
    ++held_directories;
    listing_ = dir;
    descriptor_ = dirfd(dir);
  }
  return ListResult::Listed;
}

void Directory::Name(const std::string& path) {
  Close();
  path_ = path;
  native_ = path;
}

void Directory::Close() {
  if (listing_ == nullptr) return;
  const int error = errno;
  closedir(static_cast<DIR*>(listing_));
  errno = error;
  listing_ = nullptr;
  descriptor_ = -1;
  --held_directories;
}

}  // namespace fs
