/*
 * Collects text behind a stdio stream, in a temporary file on Windows and in an open_memstream
 * buffer elsewhere; reading the text leaves the stream open for more writing.
 */
#include "platform/testing/captured_stream.h"

#include <cstdlib>

#ifdef _WIN32

#include <windows.h>

// The runtime has no memory streams here: a temporary file, removed at the end, stands in.
CapturedStream::CapturedStream() {
  char directory[MAX_PATH];
  char name[MAX_PATH];
  if (GetTempPathA(sizeof directory, directory) != 0 &&
      GetTempFileNameA(directory, "zcs", 0, name) != 0) {
    // GetTempFileNameA has already created the file, so its name is kept for removal even if fopen
    // fails.
    name_ = name;
    stream_ = std::fopen(name, "w+b");
  }
}

CapturedStream::~CapturedStream() {
  if (stream_ != nullptr) std::fclose(stream_);
  if (!name_.empty()) std::remove(name_.c_str());
}

std::string CapturedStream::Text() {
  std::string text;
  std::fflush(stream_);
  const long end = std::ftell(stream_);
  std::rewind(stream_);
  text.resize(end > 0 ? static_cast<size_t>(end) : 0);
  text.resize(std::fread(text.data(), 1, text.size(), stream_));
  // Later writes must go after the text just read.
  std::fseek(stream_, 0, SEEK_END);
  return text;
}

#else

CapturedStream::CapturedStream() : stream_(open_memstream(&buffer_, &size_)) {}

CapturedStream::~CapturedStream() {
  if (stream_ != nullptr) std::fclose(stream_);
  // Freed only after fclose, which may still update the buffer.
  std::free(buffer_);
}

std::string CapturedStream::Text() {
  std::fflush(stream_);
  return std::string(buffer_, size_);
}

#endif
