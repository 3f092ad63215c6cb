#include "tools/replace/replacer.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

TextBuffer::~TextBuffer() { std::free(data_); }

bool TextBuffer::Allocate(size_t capacity) {
  std::free(data_);
  data_ = static_cast<char*>(std::malloc(capacity == 0 ? 1 : capacity));
  length_ = 0;
  capacity_ = data_ == nullptr ? 0 : (capacity == 0 ? 1 : capacity);
  return data_ != nullptr;
}

bool TextBuffer::Reserve(size_t length) {
  if (length < capacity_) return true;
  // Whole steps of 1024 bytes, as many as it takes to hold the content and its terminator.
  const size_t missing = length + 1 - capacity_;
  const size_t steps = missing / 1024 + (missing % 1024 != 0 ? 1 : 0);
  if (steps > (SIZE_MAX - capacity_) / 1024) return false;
  const size_t capacity = capacity_ + steps * 1024;
  char* grown = static_cast<char*>(std::realloc(data_, capacity));
  if (grown == nullptr) return false;
  data_ = grown;
  capacity_ = capacity;
  return true;
}

bool FileCapacity(size_t length, size_t* capacity) {
  constexpr size_t kMost = PTRDIFF_MAX;  // no allocation can be larger
  if (length > kMost - 1000) return false;
  // floor(length x 1.3), exactly, without a product that could overflow.
  const size_t tenths = length / 10 * 3 + length % 10 * 3 / 10;
  if (tenths > kMost - length) return false;
  const size_t scaled = length + tenths;
  *capacity = scaled > length + 1000 ? scaled : length + 1000;
  return true;
}

const char* FindBytesByFirstByte(const char* text, size_t length, const char* needle,
                                 size_t needle_length) {
  const char* const end = text + length;
  while (static_cast<size_t>(end - text) >= needle_length) {
    const size_t starts = static_cast<size_t>(end - text) - needle_length + 1;
    const auto* hit = static_cast<const char*>(std::memchr(text, needle[0], starts));
    if (hit == nullptr) return nullptr;
    if (std::memcmp(hit + 1, needle + 1, needle_length - 1) == 0) return hit;
    text = hit + 1;
  }
  return nullptr;
}

const char* FindBytes(const char* text, size_t length, const char* needle, size_t needle_length) {
#if defined(__GLIBC__)
  return static_cast<const char*>(memmem(text, length, needle, needle_length));
#else
  return FindBytesByFirstByte(text, length, needle, needle_length);
#endif
}

namespace {

// The decisions of one run over a content, shared by counting and rewriting: finds each
// occurrence that counts in `text[0, end)` and calls `replace(k)` with its offset. The byte
// before an occurrence is the one the rewritten content has there at that moment: the
// source byte, or the last byte written by the replacement that ended right there.
template <typename Replace>
long long ForEachCountingOccurrence(const char* text, size_t end, const char* old_text,
                                    size_t old_length, const char* new_text, size_t new_length,
                                    MatchMode mode, Replace replace) {
  const bool check_before = mode == MatchMode::Word || mode == MatchMode::Prefix;
  const bool check_after = mode == MatchMode::Word || mode == MatchMode::Suffix;
  long long count = 0;
  size_t consumed = 0;  // the source up to here is rewritten
  int last = -1;        // the last byte written so far, -1 when nothing has been written
  size_t pos = 0;
  while (end - pos >= old_length) {
    const char* hit = FindBytes(text + pos, end - pos, old_text, old_length);
    if (hit == nullptr) break;
    const size_t k = static_cast<size_t>(hit - text);
    const int before = k > consumed ? static_cast<unsigned char>(text[k - 1]) : last;
    // text[end] is the zero byte or the byte that stopped the search: no word character.
    const unsigned char after = static_cast<unsigned char>(text[k + old_length]);
    if ((check_before && before >= 0 && IsWordCharacter(static_cast<unsigned char>(before))) ||
        (check_after && IsWordCharacter(after))) {
      pos = k + 1;
      continue;
    }
    replace(k);
    ++count;
    if (new_length > 0) {
      last = static_cast<unsigned char>(new_text[new_length - 1]);
    } else if (k > consumed) {
      last = static_cast<unsigned char>(text[k - 1]);
    }
    consumed = k + old_length;
    pos = consumed;
  }
  return count;
}

}  // namespace

long long ReplaceInBuffer(TextBuffer* buffer, const char* old_text, const char* new_text,
                          MatchMode mode) {
  const size_t old_length = std::strlen(old_text);
  const size_t new_length = std::strlen(new_text);
  if (old_length == 0) return 0;
  const size_t length = buffer->length();
  char* data = buffer->data();
  data[length] = '\0';
  const char* zero = static_cast<const char*>(std::memchr(data, '\0', length));
  const size_t end = zero == nullptr ? length : static_cast<size_t>(zero - data);

  // Rewriting goes front to back in the same buffer. A shorter result is written over the
  // content as it is read. For a longer one the content first moves up by the growth, so
  // that the result, written from offset 0, never catches up with what is still to be read.
  const char* source = data;
  size_t growth = 0;
  if (new_length > old_length) {
    const long long count = ForEachCountingOccurrence(data, end, old_text, old_length, new_text,
                                                      new_length, mode, [](size_t) {});
    if (count == 0) return 0;
    const size_t step = new_length - old_length;
    if (static_cast<unsigned long long>(count) > (SIZE_MAX - 1 - length) / step) return -1;
    growth = static_cast<size_t>(count) * step;
    if (!buffer->Reserve(length + growth)) return -1;
    data = buffer->data();
    std::memmove(data + growth, data, length + 1);
    source = data + growth;
  }

  size_t written = 0;   // result bytes at the start of the buffer
  size_t consumed = 0;  // source bytes taken into the result
  const long long count = ForEachCountingOccurrence(
      source, end, old_text, old_length, new_text, new_length, mode, [&](size_t k) {
        // Until the result is shorter or longer than its source, it is the source itself.
        if (data + written != source + consumed) {
          std::memmove(data + written, source + consumed, k - consumed);
        }
        written += k - consumed;
        std::memcpy(data + written, new_text, new_length);
        written += new_length;
        consumed = k + old_length;
      });
  if (count == 0) return 0;
  if (data + written != source + consumed) {
    std::memmove(data + written, source + consumed, length - consumed);
  }
  written += length - consumed;
  data[written] = '\0';
  buffer->set_length(written);
  return count;
}
