#include "platform/testing/captured_descriptor.h"

#include <unistd.h>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#endif

#include <stdexcept>

namespace {

// A new temporary file, removed when it is closed. On Windows the runtime's tmpfile picks
// names that test programs running side by side can both pick: the system's unique name is
// taken instead.
std::FILE* NewTemporaryFile() {
#ifdef _WIN32
  char directory[MAX_PATH];
  char name[MAX_PATH];
  if (GetTempPathA(sizeof directory, directory) == 0 ||
      GetTempFileNameA(directory, "zcd", 0, name) == 0) {
    return nullptr;
  }
  return std::fopen(name, "w+bD");
#else
  return std::tmpfile();
#endif
}

}  // namespace

CapturedDescriptor::CapturedDescriptor(int fd, std::FILE* stream) : fd_(fd), stream_(stream) {
  std::fflush(stream_);
  saved_ = dup(fd_);
  file_ = NewTemporaryFile();
  if (saved_ < 0 || file_ == nullptr) throw std::runtime_error("cannot capture");
  dup2(fileno(file_), fd_);
}

CapturedDescriptor::~CapturedDescriptor() { Finish(); }

std::string CapturedDescriptor::Finish() {
  if (file_ == nullptr) return text_;
  std::fflush(stream_);
  dup2(saved_, fd_);
  close(saved_);
  std::rewind(file_);
  char buffer[512];
  size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, file_)) > 0) text_.append(buffer, count);
  std::fclose(file_);
  file_ = nullptr;
  return text_;
}

bool IsOpenDescriptor(int fd) {
#ifdef _WIN32
  return _get_osfhandle(fd) != -1;
#else
  return fcntl(fd, F_GETFD) != -1;
#endif
}
