#include "platform/fs/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/fs/fs.h"

namespace fs {
namespace {

// The host name of `name` and the lstat of what it names. Names a walk builds exist as
// written, so the case-insensitive lookup is asked for only when the name is missing.
bool LookUp(const char* name, std::string* native, struct stat* info) {
  native->assign(name);
  for (char& c : *native) {
    if (c == '\\') c = '/';
  }
  if (lstat(native->c_str(), info) == 0) return true;
  if (errno != ENOENT) return false;
  *native = NativePath(name);
  return lstat(native->c_str(), info) == 0;
}

// Writes all `size` bytes to `fd`. Returns false with errno set when that fails.
bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

OpenResult OpenRegularFile(const char* name, std::FILE** stream) {
  *stream = nullptr;
  std::string native;
  struct stat info;
  if (!LookUp(name, &native, &info)) return OpenResult::Failed;
  // Opening a FIFO or a device can block or act on the device: look before opening.
  if (!S_ISREG(info.st_mode)) return OpenResult::NotRegular;

  // The name may have been replaced since: never follow a link, never wait, and look again.
  const int fd = open(native.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ELOOP ? OpenResult::NotRegular : OpenResult::Failed;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    return OpenResult::NotRegular;
  }
  // O_NONBLOCK stays: it changes nothing for a regular file.
  *stream = fdopen(fd, "rb");
  if (*stream == nullptr) {
    const int error = errno;
    close(fd);
    errno = error;
    return OpenResult::Failed;
  }
  return OpenResult::Opened;
}

ReplaceResult ReplaceFileContent(const char* name, const void* data, size_t size) {
  std::string native;
  struct stat original;
  if (!LookUp(name, &native, &original)) return ReplaceResult::CannotCreate;
  // Where the file itself could not be opened for writing, it is not rewritten either.
  if (faccessat(AT_FDCWD, native.c_str(), W_OK, AT_EACCESS) != 0) {
    return ReplaceResult::CannotCreate;
  }

  const size_t slash = native.find_last_of('/');
  std::string temporary = (slash == std::string::npos ? "" : native.substr(0, slash + 1)) +
                          ".replace-XXXXXX";
  int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return ReplaceResult::CannotCreate;

  auto fail = [&]() {
    const int error = errno;
    if (fd >= 0) close(fd);
    unlink(temporary.c_str());
    errno = error;
    return ReplaceResult::CannotWrite;
  };

  // The owner first: changing it clears the set-user and set-group bits.
  mode_t mode = original.st_mode & 07777;
  struct stat made;
  if (fstat(fd, &made) != 0) return fail();
  if ((made.st_uid != original.st_uid || made.st_gid != original.st_gid) &&
      fchown(fd, original.st_uid, original.st_gid) != 0) {
    // Not allowed to give it away: it stays ours, without set-id bits that were not ours.
    mode &= ~static_cast<mode_t>(S_ISUID | S_ISGID);
  }
  if (fchmod(fd, mode) != 0) return fail();
  if (!WriteAll(fd, static_cast<const char*>(data), size)) return fail();
  const int closed = close(fd);
  fd = -1;
  if (closed != 0) return fail();
  if (rename(temporary.c_str(), native.c_str()) != 0) return fail();
  return ReplaceResult::Replaced;
}

}  // namespace fs
