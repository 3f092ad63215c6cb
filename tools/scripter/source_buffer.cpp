/*
 * Reads a file block by block, each replacing the last once Get has used it up.
 */
#include "tools/scripter/source_buffer.h"

void SourceBuffer::Open(std::FILE* file, size_t block_size) {
  Close();
  file_ = file;
  // Size 0 would make Refill report EOF at once.
  data_.resize(block_size == 0 ? 1 : block_size);
}

void SourceBuffer::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  next_ = end_ = 0;
}

int SourceBuffer::Refill() {
  next_ = end_ = 0;
  if (file_ == nullptr) return EOF;
  end_ = std::fread(data_.data(), 1, data_.size(), file_);
  if (end_ == 0) return EOF;
  // Unsigned bytes keep 255 distinct from EOF.
  return data_[next_++];
}
