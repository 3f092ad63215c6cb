#include "builder/build_step.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "builder/build_plan.h"
#include "host/zyrbase/core/command_line_split.h"
#include "host/zyrbase/core/compile_report.h"
#include "host/zyrbase/core/link_header.h"
#include "platform/fs/fs.h"
#include "tools/common/file_names.h"

extern char** environ;

namespace zorbuild {
namespace {

// The temporary file of the step, for the signal handlers: removed when the step is ended by
// SIGINT, SIGTERM or SIGHUP, so that nothing half made stays behind.
char g_temporary[4096];

// Restoring the default action and raising the signal again ends the process by that same signal,
// so its parent sees an interruption and not an ordinary exit status.
void RemoveTemporaryAndEnd(int number) {
  if (g_temporary[0] != '\0') unlink(g_temporary);
  signal(number, SIG_DFL);
  raise(number);
}

// The step's temporary file, by its system name: removed before the step makes it and when
// the step ends, however it ends.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& native) : native_(native) {
    if (native.size() < sizeof g_temporary) {
      std::memcpy(g_temporary, native.c_str(), native.size() + 1);
    }
    for (int number : {SIGINT, SIGTERM, SIGHUP}) signal(number, RemoveTemporaryAndEnd);
    unlink(native_.c_str());
  }
  ~TemporaryFile() {
    unlink(native_.c_str());
    g_temporary[0] = '\0';
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

 private:
  std::string native_;
};

struct Object {
  std::string id, name, type;
};

// The system's names of the files a step makes itself: found once, as the platform layer
// finds a name to create, and then used as they are, without a case-free look-up at every
// call. The temporary file is the target's, beside it.
struct NativeFiles {
  explicit NativeFiles(const std::string& target)
      : target(fs::NativePathToCreate(target.c_str())), temporary(TemporaryOf(this->target)) {}
  std::string target;
  std::string temporary;
};

// The folder of `target` made, as the base compile makes it; false after saying why.
bool MakeOutputFolder(const Object& object, const std::string& target, std::FILE* out) {
  const size_t separator = target.find_last_of("\\/");
  // No separator, or one only at position 0, leaves no folder to make; "out\a.bin" gives "out".
  if (separator == std::string::npos || separator == 0) return true;
  const std::string folder = target.substr(0, separator);
  if (MakeDirectoryPath(folder.c_str()) == 0) return true;
  std::fputs(zyrbase::OutputFolderLine(object.name, object.type, folder, fs::LastErrorText())
                 .c_str(),
             out);
  return false;
}

std::string ReadAll(const std::string& native) {
  std::string text;
  std::FILE* stream = std::fopen(native.c_str(), "rb");
  if (stream == nullptr) return text;
  char buffer[4096];
  size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, stream)) > 0) text.append(buffer, count);
  std::fclose(stream);
  return text;
}

// pread and pwrite of exactly `count` bytes at `offset`; false with errno set otherwise (EIO
// for a file that ends first).
bool ReadAt(int fd, char* buffer, size_t count, off_t offset) {
  while (count > 0) {
    const ssize_t done = pread(fd, buffer, count, offset);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) {
      if (done == 0) errno = EIO;
      return false;
    }
    buffer += done;
    count -= static_cast<size_t>(done);
    offset += done;
  }
  return true;
}

bool WriteAt(int fd, const char* buffer, size_t count, off_t offset) {
  while (count > 0) {
    const ssize_t done = pwrite(fd, buffer, count, offset);
    if (done < 0 && errno == EINTR) continue;
    if (done < 0) return false;
    buffer += done;
    count -= static_cast<size_t>(done);
    offset += done;
  }
  return true;
}

// Puts the link header of `id` and `name` (zyrbase::MakeLinkHeader) in front of the content
// of the regular file `native`, in place: the content moves back by the header's size, from
// its end on, and the header goes in front. Only for the step's temporary file, which is never
// taken for a target: a failure part way leaves it broken, and the step removes it. False
// when the file cannot be opened, read or written, or the header cannot carry its name or size.
bool PutLinkHeaderInFront(const std::string& native, int32_t id, const std::string& name) {
  const int fd = open(native.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status;
  std::vector<uint8_t> header;
  bool ok = fstat(fd, &status) == 0 && S_ISREG(status.st_mode) &&
            zyrbase::MakeLinkHeader(id, name, static_cast<uint64_t>(status.st_size), &header) ==
                zyrbase::LinkHeaderResult::Added;
  char buffer[65536];
  off_t end = ok ? status.st_size : 0;
  const off_t shift = static_cast<off_t>(header.size());
  while (ok && end > 0) {
    const size_t count = end < off_t{sizeof buffer} ? static_cast<size_t>(end) : sizeof buffer;
    const off_t from = end - static_cast<off_t>(count);
    ok = ReadAt(fd, buffer, count, from) && WriteAt(fd, buffer, count, from + shift);
    end = from;
  }
  ok = ok && WriteAt(fd, reinterpret_cast<const char*>(header.data()), header.size(), 0);
  if (close(fd) != 0) ok = false;
  return ok;
}

// Puts the link header in front of the temporary file and moves it over the target. Returns
// "" or the failure line, which names the files as the project does.
std::string Finish(const Object& object, const NativeFiles& files, const std::string& target) {
  const long id = std::strtol(object.id.c_str(), nullptr, 10);
  if (!PutLinkHeaderInFront(files.temporary, static_cast<int32_t>(id), object.name)) {
    return zyrbase::LinkHeaderLine(target);
  }
  if (rename(files.temporary.c_str(), files.target.c_str()) != 0) {
    return "    Error: cannot move \"" + TemporaryOf(target) + "\" over \"" + target +
           "\": " + fs::LastErrorText() + "\n";
  }
  return "";
}

// Copies `source` (a project's name, found as the platform layer finds it) to the file
// `native`; false with the last error set.
bool CopyFile(const std::string& source, const std::string& native) {
  std::FILE* in = fs::OpenFile(source.c_str(), "rb");
  if (in == nullptr) return false;
  std::FILE* written = std::fopen(native.c_str(), "wb");
  if (written == nullptr) {
    const int error = errno;
    std::fclose(in);
    errno = error;
    return false;
  }
  char buffer[65536];
  bool ok = true;
  size_t count;
  while (ok && (count = std::fread(buffer, 1, sizeof buffer, in)) > 0) {
    ok = std::fwrite(buffer, 1, count, written) == count;
  }
  if (ok && std::ferror(in)) ok = false;
  const int error = errno;
  std::fclose(in);
  if (std::fclose(written) != 0) ok = false;
  if (!ok && errno == 0) errno = error != 0 ? error : EIO;
  return ok;
}

int Copy(const Object& object, const std::string& source, const std::string& target,
         const std::string& note, const std::string& copy_error, std::FILE* out) {
  if (!MakeOutputFolder(object, target, out)) return 1;
  if (!note.empty()) std::fprintf(out, "%s\n", note.c_str());
  const NativeFiles files(target);
  TemporaryFile guard(files.temporary);
  std::string why;
  errno = 0;
  if (!CopyFile(source, files.temporary)) {
    why = zyrbase::CopyFailedLine(source, target, fs::LastErrorText());
    if (!copy_error.empty()) why += copy_error + "\n";
  } else {
    why = Finish(object, files, target);
  }
  if (why.empty()) return 0;
  std::fputs(why.c_str(), out);
  unlink(files.target.c_str());
  return 1;
}

// How a compiler's run ended: `failure` is its failure line, "" when it ended with status 0.
struct CompilerRun {
  std::string failure;
  bool started = true;  // false: it could not be started
};

CompilerRun CannotStart(const std::string& exe, int error) {
  return {zyrbase::CannotStartLine(exe, std::strerror(error)), false};
}

// Starts `program` with `arguments`, its standard output and error `output`, its input
// /dev/null; waits for its end.
CompilerRun RunCompiler(const std::string& exe, const std::string& program,
                        const std::vector<std::string>& arguments, int output) {
  if (program.empty()) return CannotStart(exe, ENOENT);
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, output, 1);
  posix_spawn_file_actions_adddup2(&actions, output, 2);
  pid_t child = 0;
  const int started = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return CannotStart(exe, started);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return CannotStart(exe, errno);
  }
  if (WIFSIGNALED(status)) return {zyrbase::SignalledLine(exe, WTERMSIG(status))};
  const int code = WEXITSTATUS(status);
  return {code == 0 ? "" : zyrbase::ExitStatusLine(exe, code)};
}

// Makes the compiler's output file `native` before the compiler starts, empty and dated back
// to the epoch's first second: a compiler that looks for its output's name in any letter case
// before it writes finds it as written, without listing the folder, and one that skips an
// output newer than its source finds it older. Returns false, having placed nothing, when the
// file cannot be made; `*placed` is the file made, as it was then.
bool PlaceTemporary(const std::string& native, struct stat* placed) {
  const int fd = open(native.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const struct timespec times[2] = {{1, 0}, {1, 0}};
  bool ok = futimens(fd, times) == 0 && fstat(fd, placed) == 0;
  if (close(fd) != 0) ok = false;
  if (!ok) unlink(native.c_str());
  return ok;
}

// True when the compiler made its output `native`: it is there and, when the step placed it
// (`placed` not nullptr), it is no longer the empty file of that time the step made. Writing
// to a file, or emptying it, gives it the time of the day.
bool CompilerMadeIt(const std::string& native, const struct stat* placed) {
  struct stat now;
  if (stat(native.c_str(), &now) != 0) return false;
  if (placed == nullptr) return true;
  return now.st_dev != placed->st_dev || now.st_ino != placed->st_ino || now.st_size != 0 ||
         now.st_mtim.tv_sec != placed->st_mtim.tv_sec ||
         now.st_mtim.tv_nsec != placed->st_mtim.tv_nsec;
}

int Compile(const Object& object, const std::string& target, const std::string& error_file,
            const std::string& exe, const std::string& program, const std::string& section,
            const std::string& command, std::FILE* out) {
  if (!MakeOutputFolder(object, target, out)) return 1;
  const NativeFiles files(target);
  // A target of an earlier compile must not pass for this compile's.
  unlink(files.target.c_str());
  TemporaryFile guard(files.temporary);
  const std::string errors_native = fs::NativePathToCreate(error_file.c_str());
  const int errors = open(errors_native.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (errors < 0) {
    std::fputs(zyrbase::ErrorFileUnwritableLine(error_file, fs::LastErrorText()).c_str(), out);
    return 1;
  }
  std::vector<std::string> arguments = zyrbase::SplitCommandLine(command);
  struct stat placed;
  const bool is_placed = PlaceTemporary(files.temporary, &placed);
  const CompilerRun run = RunCompiler(exe, program, arguments, errors);
  close(errors);
  std::string why = run.failure;
  if (why.empty() && !CompilerMadeIt(files.temporary, is_placed ? &placed : nullptr)) {
    why = zyrbase::NoTargetLine(exe, target);
  }
  if (why.empty()) why = Finish(object, files, target);
  if (why.empty()) return 0;
  std::fputs(why.c_str(), out);
  std::fputs(zyrbase::IndentedErrorLines(ReadAll(errors_native)).c_str(), out);
  // A compiler that cannot be started is the group's setting to mend: say which key it is.
  if (!run.started && !section.empty()) {
    std::fputs(zyrbase::MissingCompilerLine(section).c_str(), out);
  }
  unlink(files.target.c_str());
  return 1;
}

}  // namespace

int RunStep(const std::vector<std::string>& arguments, std::FILE* out) {
  if (arguments.size() < 5) return 2;
  const std::string& kind = arguments[0];
  const Object object = {arguments[2], arguments[3], arguments[4]};
  const size_t count = arguments.size();
  if (!(kind == "compile" && count == 11) && !(kind == "copy" && count == 9) &&
      !(kind == "no-source" && count == 5)) {
    return 2;
  }
  if (chdir(arguments[1].c_str()) != 0) {
    std::fprintf(out, "    Error: cannot enter the folder \"%s\": %s\n", arguments[1].c_str(),
                 std::strerror(errno));
    return 1;
  }
  int status;
  if (kind == "compile") {
    status = Compile(object, arguments[5], arguments[6], arguments[7], arguments[8],
                     arguments[9], arguments[10], out);
  } else if (kind == "copy") {
    status = Copy(object, arguments[5], arguments[6], arguments[7], arguments[8], out);
  } else {
    std::fputs(zyrbase::NoSourceFileLine(object.name, object.type).c_str(), out);
    status = 1;
  }
  std::fflush(out);
  return status;
}

}  // namespace zorbuild
