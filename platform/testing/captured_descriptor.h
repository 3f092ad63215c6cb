// Test helper: everything written to a file descriptor, and to the stream over it, while the
// object lives.
#pragma once

#include <cstdio>
#include <string>

class CapturedDescriptor {
 public:
  // Sends `fd` (and `stream`, flushed first) into a temporary file.
  CapturedDescriptor(int fd, std::FILE* stream);
  ~CapturedDescriptor();
  CapturedDescriptor(const CapturedDescriptor&) = delete;
  CapturedDescriptor& operator=(const CapturedDescriptor&) = delete;

  // Restores the descriptor and returns what was written; later calls return the same text.
  std::string Finish();

 private:
  int fd_;
  std::FILE* stream_;
  int saved_ = -1;
  std::FILE* file_ = nullptr;
  std::string text_;
};

// True when the descriptor `fd` is open.
bool IsOpenDescriptor(int fd);
