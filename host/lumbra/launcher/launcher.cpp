// lumbra, the native launcher that stands beside lumbra.exe for a Linux shell: it runs
//
//   wine DIR/lumbra.exe ARGUMENTS...
//
// (DIR the folder of the launcher itself) with the launcher's standard streams and environment,
// and ends with the host's exit status. Under Wine the host hears only SIGINT, which its console
// turns into Ctrl+C; SIGTERM and SIGHUP would end it on the spot, in the middle of a compile.
// So for /compile the launcher catches SIGINT, SIGTERM and SIGHUP and hands each to the host
// as SIGINT: the compile stops as after Ctrl+C (its compiler ended, its target removed, the
// summary printed, status 1). A launcher of /compile that is killed outright sends the host a
// SIGINT too (the kernel's parent-death signal), so a compile never goes on without it. Every
// other mode gets each signal as it came (a window does not hear SIGINT, and SIGTERM must still
// end it), and goes on when its launcher is killed.
//
// The Wine loader is $WINE when set, else "wine" along PATH, else /usr/lib/wine/wine. A hangup
// that was ignored when the launcher started (nohup) stays ignored for the host too.
// Exit status: the host's; 128 + N when the host was ended by signal N; 127 when no Wine loader
// or no lumbra.exe could be started.
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

volatile pid_t g_host = 0;
volatile sig_atomic_t g_compiling = 0;

void HandToHost(int signal) {
  const int saved = errno;
  if (g_host > 0) kill(g_host, g_compiling != 0 ? SIGINT : signal);
  errno = saved;
}

// True when the command line asks for /compile (a mode is a whole argument of its own).
bool AsksToCompile(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "/compile") == 0) return true;
  }
  return false;
}

// The folder of this program, from /proc/self/exe; "" when the system does not tell.
std::string OwnFolder() {
  std::vector<char> path(4096);
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  if (length <= 0 || static_cast<size_t>(length) >= path.size()) return std::string();
  const std::string self(path.data(), static_cast<size_t>(length));
  return self.substr(0, self.find_last_of('/'));
}

// In the child: becomes the Wine loader running exe with the arguments. Returns only when no
// loader could be started, with errno of the last try.
void ExecWine(const std::string& exe, int argc, char** argv) {
  std::vector<char*> args;
  args.push_back(nullptr);  // the loader, set below
  args.push_back(const_cast<char*>(exe.c_str()));
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  const char* chosen = std::getenv("WINE");
  if (chosen != nullptr && *chosen != '\0') {
    args[0] = const_cast<char*>(chosen);
    execvp(chosen, args.data());
    return;
  }
  for (const char* loader : {"wine", "/usr/lib/wine/wine"}) {
    args[0] = const_cast<char*>(loader);
    execvp(loader, args.data());
    if (errno != ENOENT) return;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = OwnFolder();
  if (folder.empty()) {
    std::fprintf(stderr, "lumbra: the folder of this launcher cannot be found: %s\n",
                 std::strerror(errno));
    return 127;
  }
  const std::string exe = folder + "/lumbra.exe";
  if (access(exe.c_str(), R_OK) != 0) {
    std::fprintf(stderr, "lumbra: cannot run %s: %s\n", exe.c_str(), std::strerror(errno));
    return 127;
  }

  struct sigaction before_hup = {};
  sigaction(SIGHUP, nullptr, &before_hup);
  const bool keep_hup_ignored = before_hup.sa_handler == SIG_IGN;

  // The signals wait until the host's process id is known.
  sigset_t forwarded, before;
  sigemptyset(&forwarded);
  sigaddset(&forwarded, SIGINT);
  sigaddset(&forwarded, SIGTERM);
  sigaddset(&forwarded, SIGHUP);
  sigprocmask(SIG_BLOCK, &forwarded, &before);

  const bool compiling = AsksToCompile(argc, argv);
  g_compiling = compiling ? 1 : 0;
  const pid_t launcher = getpid();
  const pid_t host = fork();
  if (host < 0) {
    std::fprintf(stderr, "lumbra: cannot start Wine: %s\n", std::strerror(errno));
    return 127;
  }
  if (host == 0) {
    // A compiling host gets SIGINT when the launcher ends first, however it ends.
    if (compiling) {
      prctl(PR_SET_PDEATHSIG, SIGINT);
      if (getppid() != launcher) kill(getpid(), SIGINT);
    }
    signal(SIGINT, SIG_DFL);
    signal(SIGTERM, SIG_DFL);
    if (!keep_hup_ignored) signal(SIGHUP, SIG_DFL);
    sigprocmask(SIG_SETMASK, &before, nullptr);
    ExecWine(exe, argc, argv);
    const char* chosen = std::getenv("WINE");
    std::fprintf(stderr, "lumbra: cannot start Wine (%s): %s\n",
                 chosen != nullptr && *chosen != '\0' ? chosen : "wine, /usr/lib/wine/wine",
                 std::strerror(errno));
    _exit(127);
  }

  g_host = host;
  struct sigaction hand = {};
  hand.sa_handler = &HandToHost;
  sigemptyset(&hand.sa_mask);
  sigaction(SIGINT, &hand, nullptr);
  sigaction(SIGTERM, &hand, nullptr);
  if (!keep_hup_ignored) sigaction(SIGHUP, &hand, nullptr);
  sigprocmask(SIG_SETMASK, &before, nullptr);

  int status = 0;
  while (waitpid(host, &status, 0) < 0) {
    if (errno != EINTR) {
      std::fprintf(stderr, "lumbra: cannot wait for Wine: %s\n", std::strerror(errno));
      return 127;
    }
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 127;
}
