/*
 * Keeps integers under checked keys and replays them strictly in sequence. The factory fixes the
 * direction for good, and both WriteInt and ScanForInt refuse a buffer of the other direction
 * before they look at any other argument. Loading code therefore has to ask for keys in the order
 * they were written: nothing searches ahead, and the read position only moves forward.
 */
#include "host/zyrbase/core/keyed_integers.h"

#include <utility>

namespace zyrbase {
namespace {

// Plain ASCII comparisons keep the result independent of the locale and refuse bytes above 127
// whether char is signed or not.
bool IsKeyCharacter(char c, bool first) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_') return true;
  return !first && c >= '0' && c <= '9';
}

}  // namespace

bool IsValidIntegerKey(const std::string& key) {
  if (key.empty() || key.size() > kMaxIntegerKeyLength) return false;
  for (size_t i = 0; i < key.size(); ++i) {
    if (!IsKeyCharacter(key[i], i == 0)) return false;
  }
  return true;
}

KeyedIntegerBuffer KeyedIntegerBuffer::ForStoring() {
  return KeyedIntegerBuffer(true, kArchiveVersion, {});
}

KeyedIntegerBuffer KeyedIntegerBuffer::ForLoading(int version,
                                                  std::vector<KeyedInteger> integers) {
  return KeyedIntegerBuffer(false, version, std::move(integers));
}

KeyedIntegerBuffer::WriteResult KeyedIntegerBuffer::WriteInt(int32_t value,
                                                             const std::string& key, int size) {
  if (!storing_) return WriteResult::NotStoring;
  if (size != 4) return WriteResult::BadSize;
  if (!IsValidIntegerKey(key)) return WriteResult::BadKey;
  integers_.push_back({key, value});
  return WriteResult::Written;
}

KeyedIntegerBuffer::ScanResult KeyedIntegerBuffer::ScanForInt(int32_t* value,
                                                              const std::string& key) {
  if (storing_) return ScanResult::NotLoading;
  if (next_ >= integers_.size()) return ScanResult::NoMoreIntegers;
  if (integers_[next_].key != key) return ScanResult::KeyMismatch;
  *value = integers_[next_].value;
  ++next_;
  return ScanResult::Read;
}

}  // namespace zyrbase
