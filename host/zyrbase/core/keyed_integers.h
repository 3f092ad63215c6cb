// The keyed integers of one info object in the project archive. A storing buffer collects
// (key, value) pairs in the order they are written; a loading buffer hands them back in that
// order, checking only the key. The host's archive buffer wraps one of these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zyrbase {

// The archive version this host writes, and what a storing buffer reports.
constexpr int kArchiveVersion = 24;
// Keys stand in project files as `Key=value`: at most this many characters.
constexpr size_t kMaxIntegerKeyLength = 64;

struct KeyedInteger {
  std::string key;
  int32_t value = 0;

  bool operator==(const KeyedInteger& other) const {
    return key == other.key && value == other.value;
  }
  bool operator!=(const KeyedInteger& other) const { return !(*this == other); }
};

// True when `key` can stand in a project file: 1 to 64 ASCII letters, digits and
// underscores, the first not a digit.
bool IsValidIntegerKey(const std::string& key);

class KeyedIntegerBuffer {
 public:
  // An empty buffer that stores and reports kArchiveVersion.
  static KeyedIntegerBuffer ForStoring();
  // A buffer that loads `integers`, read from a project archive of `version`.
  static KeyedIntegerBuffer ForLoading(int version, std::vector<KeyedInteger> integers);

  bool IsStoring() const { return storing_; }
  // The archive's format version: kArchiveVersion while storing, the project's while loading.
  int Version() const { return version_; }

  enum class WriteResult { Written, NotStoring, BadSize, BadKey };
  // Appends (key, value). Returns Written; NotStoring for a loading buffer, BadSize when
  // `size` is not 4 (the only width the archive keeps), BadKey when IsValidIntegerKey refuses
  // the key. Appends nothing unless Written.
  WriteResult WriteInt(int32_t value, const std::string& key, int size);

  enum class ScanResult { Read, NotLoading, NoMoreIntegers, KeyMismatch };
  // Hands out the next stored integer. Returns Read, with `*value` set and the buffer moved
  // on, when its key is `key`; KeyMismatch when the next key is another; NoMoreIntegers
  // after the last one; NotLoading for a storing buffer. Changes nothing unless Read.
  ScanResult ScanForInt(int32_t* value, const std::string& key);

  // Loading: how many integers ScanForInt has not handed out yet. Storing: 0.
  size_t RemainingCount() const { return storing_ ? 0 : integers_.size() - next_; }

  // Everything stored or loaded, in order.
  const std::vector<KeyedInteger>& integers() const { return integers_; }

 private:
  KeyedIntegerBuffer(bool storing, int version, std::vector<KeyedInteger> integers)
      : storing_(storing), version_(version), integers_(std::move(integers)) {}

  bool storing_;
  int version_;
  std::vector<KeyedInteger> integers_;
  size_t next_ = 0;  // loading: the integer ScanForInt hands out next
};

}  // namespace zyrbase
