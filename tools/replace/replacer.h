// The in-memory file and the replacement of one string by another in it, under one of the
// four matching modes.
#pragma once

#include <cstddef>

#include "tools/common/word_chars.h"

// Which occurrences of the old string count.
enum class MatchMode {
  All = 0,     // every occurrence
  Word = 1,    // neither follows nor precedes a word character
  Prefix = 2,  // does not follow a word character
  Suffix = 3,  // does not precede a word character
};

// A file's content on the heap with room to spare. A zero byte follows the content while it
// is searched, so the capacity always exceeds the length.
class TextBuffer {
 public:
  TextBuffer() = default;
  ~TextBuffer();
  TextBuffer(const TextBuffer&) = delete;
  TextBuffer& operator=(const TextBuffer&) = delete;

  // Allocates `capacity` bytes (at least 1) holding no content. Returns false without memory.
  bool Allocate(size_t capacity);

  // Makes room for `length` bytes of content and the zero byte after them: while the
  // capacity is too small it grows by 1024 bytes, then the buffer is reallocated with its
  // content. Returns false, changing nothing, without memory.
  bool Reserve(size_t length);

  char* data() { return data_; }
  const char* data() const { return data_; }
  size_t length() const { return length_; }
  size_t capacity() const { return capacity_; }
  // Sets the content length (at most capacity() - 1).
  void set_length(size_t length) { length_ = length; }

 private:
  char* data_ = nullptr;
  size_t length_ = 0;
  size_t capacity_ = 0;
};

// The capacity for a file of `length` bytes: the larger of length + 1000 and length x 1.3
// (cut to a whole number). Returns false when that is beyond what can ever be allocated.
bool FileCapacity(size_t length, size_t* capacity);

// The first occurrence of the `needle_length` (> 0) bytes at `needle` among the `length` bytes
// at `text`, or nullptr when there is none. FindBytes is the search ReplaceInBuffer uses: the
// C library's memmem where it has one (the GNU C library's is linear in the worst case and
// vectorised), else FindBytesByFirstByte, which compares whole each candidate that memchr
// finds by the needle's first byte.
const char* FindBytes(const char* text, size_t length, const char* needle, size_t needle_length);
const char* FindBytesByFirstByte(const char* text, size_t length, const char* needle,
                                 size_t needle_length);

// Replaces in `buffer` the occurrences of `old_text` (not empty) by `new_text` that count
// under `mode`, case-sensitively, from the start. The search stops at the first zero byte of
// the content; what follows is kept. An occurrence that does not count is passed over and
// the search goes on one byte after its start; after a replacement it goes on behind the
// inserted text, which is never searched. The neighbours of an occurrence are the bytes
// around it at that moment, so the last byte of an earlier replacement can be one.
// Returns the number of replacements, or -1 when memory ran out (the content is then as it
// was).
long long ReplaceInBuffer(TextBuffer* buffer, const char* old_text, const char* new_text,
                          MatchMode mode);
