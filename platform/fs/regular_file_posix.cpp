// Regular files of regular_file.h over POSIX: lstat before opening, open without following
// links or waiting, and the replacement through a temporary file that the handlers of
// SIGINT, SIGTERM and SIGHUP remove when the process is ended while it exists.
#include "platform/fs/regular_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>

#include "platform/fs/fs.h"

namespace fs {
namespace {

// The host name of `name` and the lstat of what it names. The names a walk builds exist as
// written: one lstat finds them, and only a miss asks NativePath.
bool LookUp(const char* name, std::string* native, struct stat* info) {
  if (lstat(name, info) == 0) {
    *native = name;
    return true;
  }
  *native = NativePath(name);
  return lstat(native->c_str(), info) == 0;
}

// The temporary file in flight, for the signal handlers: its name relative to the directory
// descriptor beside it (AT_FDCWD for a whole name), in a static buffer (a handler may not
// allocate), and whether it exists. They change only with the signals held.
char in_flight_name[PATH_MAX];
int in_flight_directory = AT_FDCWD;
volatile sig_atomic_t in_flight = 0;
void (*replace_hook)(const char*) = nullptr;
HeldOutput* held_output = nullptr;  // the one the handlers write out

constexpr int kCleanedSignals[] = {SIGINT, SIGTERM, SIGHUP};

sigset_t CleanedSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int number : kCleanedSignals) sigaddset(&set, number);
  return set;
}

// Removes the temporary file in flight and raises the signal again: SA_RESETHAND has put
// back its default action, which ends the process.
void OnSignal(int number) {
  if (in_flight) unlinkat(in_flight_directory, in_flight_name, 0);
  in_flight = 0;
  if (held_output != nullptr) held_output->WriteOutAtEnd();
  raise(number);
}

// Handles each signal of kCleanedSignals that has its default action; an ignored one, or one
// with a handler of its own, is left as it is.
void InstallSignalHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (int number : kCleanedSignals) {
    struct sigaction current;
    if (sigaction(number, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
    struct sigaction action = {};
    action.sa_handler = OnSignal;
    action.sa_mask = CleanedSignals();
    action.sa_flags = SA_RESETHAND;
    sigaction(number, &action, nullptr);
  }
}

// Holds SIGINT, SIGTERM and SIGHUP back while it lives, so that the temporary file and its
// record above change together. The last error stays as it was.
class SignalsHeld {
 public:
  SignalsHeld() {
    const sigset_t set = CleanedSignals();
    sigprocmask(SIG_BLOCK, &set, &saved_);
  }
  ~SignalsHeld() {
    const int error = errno;
    sigprocmask(SIG_SETMASK, &saved_, nullptr);
    errno = error;
  }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t saved_;
};

// Six letters or digits for a temporary file's name, different at each call and in each
// process.
void FillUnique(char* six) {
  static const char kLetters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static unsigned long long state = 0;
  if (state == 0) {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    state = (static_cast<unsigned long long>(getpid()) << 32) ^
            static_cast<unsigned long long>(now.tv_nsec) ^
            (static_cast<unsigned long long>(now.tv_sec) << 20) ^ 0x9e3779b97f4a7c15ull;
  }
  state = state * 6364136223846793005ull + 1442695040888963407ull;
  unsigned long long bits = state >> 16;
  for (int i = 0; i < 6; ++i, bits /= 62) six[i] = kLetters[bits % 62];
}

// Creates a new temporary file "`prefix`.replace-XXXXXX" relative to `directory` (AT_FDCWD
// for a prefix that is a whole path), with the permission bits `mode` less the umask, and
// records it as in flight. Returns its descriptor, or -1 with errno set.
int CreateTemporaryFile(int directory, const std::string& prefix, mode_t mode) {
  const std::string pattern = prefix + ".replace-XXXXXX";
  if (pattern.size() >= sizeof in_flight_name) {
    errno = ENAMETOOLONG;
    return -1;
  }
  InstallSignalHandlers();
  SignalsHeld held;
  std::memcpy(in_flight_name, pattern.c_str(), pattern.size() + 1);
  char* const unique = in_flight_name + pattern.size() - 6;
  for (int attempt = 0; attempt < 100; ++attempt) {
    FillUnique(unique);
    const int fd = openat(directory, in_flight_name, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) {
      in_flight_directory = directory;
      in_flight = 1;
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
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

// A regular file open by its descriptor, with what its fstat said when it was opened.
class DescriptorFile : public ReadableFile {
 public:
  DescriptorFile(int fd, const struct stat& info) : fd_(fd), info_(info) {}
  ~DescriptorFile() override { Close(); }
  DescriptorFile(const DescriptorFile&) = delete;
  DescriptorFile& operator=(const DescriptorFile&) = delete;

  long long Size() override { return info_.st_size; }
  long long Read(void* data, size_t size) override {
    for (;;) {
      const ssize_t count = read(fd_, data, size);
      if (count >= 0 || errno != EINTR) return count;
    }
  }
  void Close() override {
    if (fd_ < 0) return;
    const int error = errno;
    close(fd_);
    fd_ = -1;
    errno = error;
  }
  const struct stat& info() const { return info_; }

 private:
  int fd_;
  struct stat info_;
};

// Opens `name`, relative to `directory` (AT_FDCWD for a whole name), for reading: never
// following a link, never waiting, and looking at what is open, since the name may have been
// replaced since it was looked at. Returns Opened with `*fd` and `*info` set; NotRegular or
// Failed as OpenRegularFile.
OpenResult OpenRegularAt(int directory, const char* name, int* fd, struct stat* info) {
  *fd = openat(directory, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (*fd < 0) return errno == ELOOP ? OpenResult::NotRegular : OpenResult::Failed;
  if (fstat(*fd, info) != 0 || !S_ISREG(info->st_mode)) {
    close(*fd);
    *fd = -1;
    return OpenResult::NotRegular;
  }
  // O_NONBLOCK stays: it changes nothing for a regular file.
  return OpenResult::Opened;
}

// Writes `size` bytes at `data` to a new temporary file beside the file `name` (relative to
// `directory`, AT_FDCWD for a whole name), named "`prefix`.replace-XXXXXX" relative to the
// same, which then takes the original's place; `original` is what lstat said of the file
// there, or nullptr for a new one, and `full_prefix` the temporary file's directory as the
// hook is told it. With `flush` the content is on the disk before the rename. Returns the
// step that failed, with errno set, or Written.
WriteStep WriteThroughTemporary(int directory, const char* name, const std::string& prefix,
                                const std::string& full_prefix, const struct stat* original,
                                const void* data, size_t size, bool flush) {
  if (full_prefix.size() + std::strlen(".replace-XXXXXX") >= sizeof in_flight_name) {
    errno = ENAMETOOLONG;
    return WriteStep::Create;
  }
  int fd = CreateTemporaryFile(directory, prefix, original != nullptr ? 0600 : 0666);
  if (fd < 0) return WriteStep::Create;

  auto fail = [&](WriteStep step) {
    const int error = errno;
    SignalsHeld held;
    if (fd >= 0) close(fd);
    unlinkat(in_flight_directory, in_flight_name, 0);
    in_flight = 0;
    errno = error;
    return step;
  };

  if (original != nullptr) {
    // The owner first: changing it clears the set-user and set-group bits.
    mode_t mode = original->st_mode & 07777;
    struct stat made;
    if (fstat(fd, &made) != 0) return fail(WriteStep::Write);
    if ((made.st_uid != original->st_uid || made.st_gid != original->st_gid) &&
        fchown(fd, original->st_uid, original->st_gid) != 0) {
      // Not allowed to give it away: it stays ours, without set-id bits that were not ours.
      mode &= ~static_cast<mode_t>(S_ISUID | S_ISGID);
    }
    if (fchmod(fd, mode) != 0) return fail(WriteStep::Write);
  }
  if (!WriteAll(fd, static_cast<const char*>(data), size)) return fail(WriteStep::Write);
  if (flush && fsync(fd) != 0) return fail(WriteStep::Write);
  if (replace_hook != nullptr) {
    replace_hook((full_prefix + (in_flight_name + prefix.size())).c_str());
  }
  const int closed = close(fd);
  fd = -1;
  if (closed != 0) return fail(WriteStep::Write);
  SignalsHeld held;
  if (renameat(directory, in_flight_name, directory, name) != 0) return fail(WriteStep::Move);
  in_flight = 0;
  return WriteStep::Written;
}

// What ReplaceFileContent answers for a step of WriteThroughTemporary.
ReplaceResult AsReplaceResult(WriteStep step) {
  switch (step) {
    case WriteStep::Written:
      return ReplaceResult::Replaced;
    case WriteStep::ReadOnly:
    case WriteStep::Create:
      return ReplaceResult::CannotCreate;
    case WriteStep::Write:
    case WriteStep::Move:
      break;
  }
  return ReplaceResult::CannotWrite;
}

// The directory part of `native`, with its final "/" ("" for a bare name).
std::string DirectoryPrefix(const std::string& native) {
  const size_t slash = native.find_last_of('/');
  return slash == std::string::npos ? "" : native.substr(0, slash + 1);
}

}  // namespace

OpenResult OpenRegularFile(const char* name, std::FILE** stream) {
  *stream = nullptr;
  std::string native;
  struct stat info;
  if (!LookUp(name, &native, &info)) return OpenResult::Failed;
  // Opening a FIFO or a device can block or act on the device: look before opening.
  if (!S_ISREG(info.st_mode)) return OpenResult::NotRegular;
  int fd = -1;
  const OpenResult result = OpenRegularAt(AT_FDCWD, native.c_str(), &fd, &info);
  if (result != OpenResult::Opened) return result;
  *stream = fdopen(fd, "rb");
  if (*stream == nullptr) {
    const int error = errno;
    close(fd);
    errno = error;
    return OpenResult::Failed;
  }
  return OpenResult::Opened;
}

OpenResult OpenEntry(const Directory& directory, const DirectoryEntry& entry,
                     std::unique_ptr<ReadableFile>* file) {
  file->reset();
  int at = directory.descriptor();
  std::string name = entry.name;
  struct stat info;
  if (at < 0) {
    at = AT_FDCWD;
    if (!LookUp((directory.path() + "/" + entry.name).c_str(), &name, &info)) {
      return OpenResult::Failed;
    }
    if (!S_ISREG(info.st_mode)) return OpenResult::NotRegular;
  } else if (entry.type != EntryType::Regular) {
    // Opening a FIFO or a device can block or act on the device: look before opening.
    if (fstatat(at, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return OpenResult::Failed;
    if (!S_ISREG(info.st_mode)) return OpenResult::NotRegular;
  }
  int fd = -1;
  const OpenResult result = OpenRegularAt(at, name.c_str(), &fd, &info);
  if (result == OpenResult::Opened) file->reset(new DescriptorFile(fd, info));
  return result;
}

ReplaceResult ReplaceFileContent(const char* name, const void* data, size_t size) {
  std::string native;
  struct stat original;
  if (!LookUp(name, &native, &original)) return ReplaceResult::CannotCreate;
  // Where the file itself could not be opened for writing, it is not rewritten either.
  if (faccessat(AT_FDCWD, native.c_str(), W_OK, AT_EACCESS) != 0) {
    return ReplaceResult::CannotCreate;
  }
  const std::string prefix = DirectoryPrefix(native);
  return AsReplaceResult(WriteThroughTemporary(AT_FDCWD, native.c_str(), prefix, prefix, &original,
                                               data, size, false));
}

WriteResult WriteFileThroughTemporary(const char* name, const void* data, size_t size) {
  WriteResult result;
  std::string native;
  struct stat original;
  const bool exists = LookUp(name, &native, &original);
  if (exists && S_ISLNK(original.st_mode)) {
    // The file the link leads to is written; the link stays.
    char* const target = realpath(native.c_str(), nullptr);
    if (target != nullptr) {
      native = target;
      std::free(target);
    }
    if (target == nullptr || lstat(native.c_str(), &original) != 0) {
      result.step = WriteStep::Create;
    }
  } else if (!exists) {
    native = NativePathToCreate(name);
  }
  if (result.step == WriteStep::Written && exists) {
    if (S_ISDIR(original.st_mode)) {
      errno = EISDIR;
      result.step = WriteStep::Create;
    } else if ((original.st_mode & 0222) == 0) {
      // Read-only for everyone: not written, even where the process could (root).
      errno = EACCES;
      result.step = WriteStep::ReadOnly;
    } else if (faccessat(AT_FDCWD, native.c_str(), W_OK, AT_EACCESS) != 0) {
      result.step = WriteStep::ReadOnly;
    }
  }
  if (result.step == WriteStep::Written) {
    const std::string prefix = DirectoryPrefix(native);
    result.step = WriteThroughTemporary(AT_FDCWD, native.c_str(), prefix, prefix,
                                        exists ? &original : nullptr, data, size, true);
  }
  if (!result.written()) {
    result.error = errno;
    result.reason = std::strerror(result.error);
  }
  return result;
}

ReplaceResult ReplaceEntryContent(const Directory& directory, const std::string& name,
                                  const ReadableFile* read_from, const void* data, size_t size) {
  const int at = directory.descriptor();
  if (at < 0) return ReplaceFileContent((directory.path() + "/" + name).c_str(), data, size);
  struct stat original;
  const auto* read = dynamic_cast<const DescriptorFile*>(read_from);
  if (read != nullptr) {
    original = read->info();
  } else if (fstatat(at, name.c_str(), &original, AT_SYMLINK_NOFOLLOW) != 0) {
    return ReplaceResult::CannotCreate;
  }
  if (faccessat(at, name.c_str(), W_OK, AT_EACCESS) != 0) return ReplaceResult::CannotCreate;
  return AsReplaceResult(WriteThroughTemporary(at, name.c_str(), "", directory.native_path() + "/",
                                               &original, data, size, false));
}

void SetReplaceHook(void (*hook)(const char* temporary_name)) { replace_hook = hook; }

HeldOutput::HeldOutput(std::FILE* stream) : stream_(stream), descriptor_(fileno(stream)) {
  InstallSignalHandlers();
  held_output = this;
}

HeldOutput::~HeldOutput() {
  Flush();
  SignalsHeld signals;
  if (held_output == this) held_output = nullptr;
}

void HeldOutput::Flush() {
  const int error = errno;
  {
    // A handler that ran in the middle would write the same bytes again.
    SignalsHeld signals;
    if (length_ > 0) std::fwrite(data_, 1, held(), stream_);
    length_ = 0;
  }
  std::fflush(stream_);
  errno = error;
}

void HeldOutput::WriteOutAtEnd() {
  if (descriptor_ < 0) return;
  const char* data = data_;
  size_t size = held();
  while (size > 0) {
    const ssize_t written = write(descriptor_, data, size);
    if (written <= 0) {
      if (written < 0 && errno == EINTR) continue;
      break;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  length_ = 0;
}

}  // namespace fs
