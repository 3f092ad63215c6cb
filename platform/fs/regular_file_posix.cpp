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

// The temporary file in flight, for the signal handlers: its name in a static buffer (a
// handler may not allocate) and whether it exists. Both change only with the signals held.
char in_flight_name[PATH_MAX];
volatile sig_atomic_t in_flight = 0;
void (*replace_hook)(const char*) = nullptr;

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
  if (in_flight) unlink(in_flight_name);
  in_flight = 0;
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

// Creates the temporary file for `native` in its directory and records it as in flight.
// Returns its descriptor, or -1 with errno set.
int CreateTemporaryFile(const std::string& native) {
  const size_t slash = native.find_last_of('/');
  const std::string pattern =
      (slash == std::string::npos ? "" : native.substr(0, slash + 1)) + ".replace-XXXXXX";
  if (pattern.size() >= sizeof in_flight_name) {
    errno = ENAMETOOLONG;
    return -1;
  }
  InstallSignalHandlers();
  SignalsHeld held;
  std::memcpy(in_flight_name, pattern.c_str(), pattern.size() + 1);
  const int fd = mkostemp(in_flight_name, O_CLOEXEC);
  if (fd >= 0) in_flight = 1;
  return fd;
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

  int fd = CreateTemporaryFile(native);
  if (fd < 0) return ReplaceResult::CannotCreate;

  auto fail = [&]() {
    const int error = errno;
    SignalsHeld held;
    if (fd >= 0) close(fd);
    unlink(in_flight_name);
    in_flight = 0;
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
  if (replace_hook != nullptr) replace_hook(in_flight_name);
  const int closed = close(fd);
  fd = -1;
  if (closed != 0) return fail();
  SignalsHeld held;
  if (rename(in_flight_name, native.c_str()) != 0) return fail();
  in_flight = 0;
  return ReplaceResult::Replaced;
}

void SetReplaceHook(void (*hook)(const char* temporary_name)) { replace_hook = hook; }

}  // namespace fs
