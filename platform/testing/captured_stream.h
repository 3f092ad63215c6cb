// Test helper: a stream that collects in memory what is written to it.
#pragma once

#include <cstdio>
#include <string>

class CapturedStream {
 public:
  CapturedStream();
  ~CapturedStream();
  CapturedStream(const CapturedStream&) = delete;
  CapturedStream& operator=(const CapturedStream&) = delete;

  std::FILE* stream() const { return stream_; }
  // Everything written so far.
  std::string Text();

 private:
  std::FILE* stream_ = nullptr;
  char* buffer_ = nullptr;  // the memory stream's text (POSIX)
  size_t size_ = 0;
  std::string name_;         // the file behind the stream (Windows)
};
