// One source file of the reader, read in blocks: the scanner takes its bytes one at a time,
// or looks at the bytes read ahead and takes a whole run of them in one piece.
#pragma once

#include <cstddef>
#include <cstdio>
#include <vector>

// Bytes read from a source file at a time.
constexpr size_t kSourceBlockSize = 64 * 1024;

class SourceBuffer {
 public:
  SourceBuffer() = default;
  ~SourceBuffer() { Close(); }
  SourceBuffer(const SourceBuffer&) = delete;
  SourceBuffer& operator=(const SourceBuffer&) = delete;

  // Closes the file read so far, if any, and reads `file`, `block_size` bytes (at least 1) at a
  // time; the buffer closes it.
  void Open(std::FILE* file, size_t block_size = kSourceBlockSize);
  // Closes the file, if one is open, and forgets what was read ahead.
  void Close();
  // The open file, or nullptr.
  std::FILE* File() const { return file_; }

  // The next byte, 0 to 255; EOF at the end of the file, after a read error (ferror(File())
  // tells them apart), and without a file.
  int Get() { return next_ < end_ ? data_[next_++] : Refill(); }

  // The bytes read ahead and not taken yet: Ahead() up to AheadEnd(); none when the next Get
  // has to read from the file.
  const unsigned char* Ahead() const { return data_.data() + next_; }
  const unsigned char* AheadEnd() const { return data_.data() + end_; }
  // Takes the first `count` bytes read ahead, as `count` calls of Get would; `count` is at
  // most their number.
  void Take(size_t count) { next_ += count; }

 private:
  // Reads the next block; returns its first byte, taken, or EOF when nothing could be read.
  int Refill();

  std::FILE* file_ = nullptr;
  std::vector<unsigned char> data_;  // one block; kept for the next file
  size_t next_ = 0;                  // the next byte to take
  size_t end_ = 0;                   // the end of the bytes read
};
