/*
 * Collects in memory what is written to a stream.
 */
#include "tools/common/testing/captured_stream.h"

#include <cstdlib>

CapturedStream::CapturedStream() : stream_(open_memstream(&buffer_, &size_)) {}

CapturedStream::~CapturedStream() {
  if (stream_ != nullptr) std::fclose(stream_);
  std::free(buffer_);
}

std::string CapturedStream::Text() {
  // Flushing brings buffer_ and size_ up to date.
  std::fflush(stream_);
  return std::string(buffer_, size_);
}
