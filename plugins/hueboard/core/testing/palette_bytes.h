// Byte images of palette files for the tests, spelled out byte by byte so that they do not
// lean on the code under test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace palette_testing {

inline void Append16(std::vector<uint8_t>* bytes, uint16_t value) {
  bytes->push_back(static_cast<uint8_t>(value));
  bytes->push_back(static_cast<uint8_t>(value >> 8));
}

inline void Append32(std::vector<uint8_t>* bytes, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes->push_back(static_cast<uint8_t>(value >> shift));
}

// The 12 bytes of a current-layout header.
inline std::vector<uint8_t> Header(const std::string& tag, uint16_t version, uint16_t reserved,
                                   int32_t count) {
  std::vector<uint8_t> bytes(tag.begin(), tag.end());
  bytes.resize(4);
  Append16(&bytes, version);
  Append16(&bytes, reserved);
  Append32(&bytes, static_cast<uint32_t>(count));
  return bytes;
}

// The 8 bytes that begin an older-layout file: four ignored bytes, then the count.
inline std::vector<uint8_t> OlderHeader(const std::string& ignored, int32_t count) {
  std::vector<uint8_t> bytes(ignored.begin(), ignored.end());
  bytes.resize(4);
  Append32(&bytes, static_cast<uint32_t>(count));
  return bytes;
}

// `length` entry bytes that differ from one another (spare bytes included): 1, 2, 3, ...
inline std::vector<uint8_t> EntryBytes(size_t length) {
  std::vector<uint8_t> bytes(length);
  for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<uint8_t>(i + 1);
  return bytes;
}

inline std::vector<uint8_t> Join(std::vector<uint8_t> first, const std::vector<uint8_t>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// The first `length` bytes of `bytes`.
inline std::vector<uint8_t> Truncated(std::vector<uint8_t> bytes, size_t length) {
  bytes.resize(length);
  return bytes;
}

}  // namespace palette_testing
