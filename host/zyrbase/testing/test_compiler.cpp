// The compiler of the base library's tests. It writes what it was started with and does what
// its options ask, so that a test sees each way a compile can end:
//
//   zyrbase_test_compiler -record FILE -mode MODE [-bin TARGET] [anything else]
//
// -record FILE  writes the command line as the program received it, then the program's own
//               path, one a line, to FILE.
// -mode MODE    ok        writes TARGET ("compiled\n") and exits with 0
//               fail      writes half a TARGET, a line to standard output and one to standard
//                         error, and exits with 1
//               status:N  writes TARGET and exits with N
//               notarget  writes a line to standard output and exits with 0
//               crash     writes half a TARGET and a line, then writes through a null pointer
//               hang:NAME writes half a TARGET, takes the mutex "NAME-alive" (which it holds
//                         until it ends), sets the event "NAME-started", writes "started" to
//                         the file of -started FILE (when given; kept open until it ends),
//                         and then waits for ever: a compiler that never ends
// In the modes crash and hang it also holds open a temporary file beside TARGET, named as the
// console compilers name the file they write before it becomes the target ("~", eight
// hexadecimal digits, ".tmp"), with part of the output in it: the file a compiler leaves when
// it is ended before it can remove it.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char* Option(int argc, char** argv, const char* name) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], name) == 0) return argv[i + 1];
  }
  return nullptr;
}

void WriteFile(const char* name, const char* text) {
  if (name == nullptr) return;
  std::FILE* file = std::fopen(name, "wb");
  if (file == nullptr) return;
  std::fputs(text, file);
  std::fclose(file);
}

// Opens the temporary file beside target (see above) and writes part of the output to it.
// Returns nothing: the file stays open until the process ends.
void OpenTemporaryBeside(const char* target) {
  if (target == nullptr) return;
  const std::string path(target);
  const size_t separator = path.find_last_of("\\/");
  const std::string folder = separator == std::string::npos ? "" : path.substr(0, separator + 1);
  char name[16];
  std::snprintf(name, sizeof name, "~%08lx.tmp", GetCurrentProcessId() & 0xfffffffful);
  const HANDLE file = CreateFileA((folder + name).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                  nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  ::WriteFile(file, "part", 4, &written, nullptr);
}

LONG WINAPI EndWithTheException(EXCEPTION_POINTERS* /*pointers*/) {
  return EXCEPTION_EXECUTE_HANDLER;
}

}  // namespace

int main(int argc, char** argv) {
  char self[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string record = std::string(GetCommandLineA()) + "\n" + std::string(self, length) + "\n";
  WriteFile(Option(argc, argv, "-record"), record.c_str());

  const char* mode = Option(argc, argv, "-mode");
  const char* target = Option(argc, argv, "-bin");
  const std::string wanted = mode != nullptr ? mode : "";
  if (wanted == "ok") {
    WriteFile(target, "compiled\n");
    return 0;
  }
  if (wanted == "fail") {
    WriteFile(target, "half");
    std::printf("reading the source\n");
    std::fflush(stdout);
    std::fprintf(stderr, "Invalid audibility level option: '0'\n");
    return 1;
  }
  if (wanted.compare(0, 7, "status:") == 0) {
    WriteFile(target, "compiled\n");
    return std::atoi(wanted.c_str() + 7);
  }
  if (wanted == "notarget") {
    std::printf("nothing to do\n");
    return 0;
  }
  if (wanted == "crash") {
    WriteFile(target, "half");
    OpenTemporaryBeside(target);
    std::printf("about to crash\n");
    std::fflush(stdout);
    // No crash dialog and no debugger: the process ends with the exception's code.
    SetUnhandledExceptionFilter(&EndWithTheException);
    volatile int* nowhere = nullptr;
    *nowhere = 1;
  }
  if (wanted.compare(0, 5, "hang:") == 0) {
    const std::string name = wanted.substr(5);
    WriteFile(target, "half");
    OpenTemporaryBeside(target);
    HANDLE alive = CreateMutexA(nullptr, TRUE, (name + "-alive").c_str());
    HANDLE started = CreateEventA(nullptr, TRUE, FALSE, (name + "-started").c_str());
    if (alive == nullptr || started == nullptr) return 2;
    SetEvent(started);
    if (const char* told = Option(argc, argv, "-started")) {
      std::FILE* file = std::fopen(told, "wb");  // a FIFO of the test: kept open until the end
      if (file == nullptr) return 2;
      std::fputs("started\n", file);
      std::fflush(file);
    }
    HANDLE never = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    WaitForSingleObject(never, INFINITE);
    return 0;
  }
  std::fprintf(stderr, "unknown mode\n");
  return 2;
}
