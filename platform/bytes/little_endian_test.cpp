/*
 * Checks the little-endian readers and writers in both directions against tables that pair a value
 * with its bytes, and the tag comparison against a buffer one byte longer than a tag. Each writer
 * gets a buffer with a spare last byte, so a write that runs too far shows up as well as a wrong
 * order.
 */
#include "platform/bytes/little_endian.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// The lowest byte first, whatever the machine's own order; the top bit of the last byte is
// part of the value, never a sign.
TEST(LittleEndian, ReadsAndWritesTheLowestByteFirst) {
  const struct {
    uint32_t value;
    std::vector<uint8_t> bytes;
  } cases32[] = {
      {0x00000000u, {0x00, 0x00, 0x00, 0x00}},
      {0x12345678u, {0x78, 0x56, 0x34, 0x12}},
      {0x80000000u, {0x00, 0x00, 0x00, 0x80}},
      {0xFFFFFFFEu, {0xFE, 0xFF, 0xFF, 0xFF}},
      {0x000000FFu, {0xFF, 0x00, 0x00, 0x00}},
  };
  for (const auto& c : cases32) {
    EXPECT_EQ(ReadLe32(c.bytes.data()), c.value) << std::hex << c.value;
    // No table row contains 0xAA, so a byte the writer skipped fails the comparison below, and the
    // fifth byte must keep it.
    uint8_t written[5] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    WriteLe32(written, c.value);
    EXPECT_EQ(std::vector<uint8_t>(written, written + 4), c.bytes) << std::hex << c.value;
    EXPECT_EQ(written[4], 0xAA) << "wrote past four bytes";
  }

  const struct {
    uint16_t value;
    std::vector<uint8_t> bytes;
  } cases16[] = {
      {0x0000, {0x00, 0x00}},
      {0x1234, {0x34, 0x12}},
      {0x8001, {0x01, 0x80}},
      {0xFFFF, {0xFF, 0xFF}},
  };
  for (const auto& c : cases16) {
    EXPECT_EQ(ReadLe16(c.bytes.data()), c.value) << std::hex << c.value;
    uint8_t written[3] = {0xAA, 0xAA, 0xAA};
    WriteLe16(written, c.value);
    EXPECT_EQ(std::vector<uint8_t>(written, written + 2), c.bytes) << std::hex << c.value;
    EXPECT_EQ(written[2], 0xAA) << "wrote past two bytes";
  }
}

TEST(LittleEndian, HasTagComparesExactlyFourBytes) {
  // There is no terminating zero: the 'X' must neither spoil the match with "data" nor be needed
  // for it.
  const uint8_t chunk[] = {'d', 'a', 't', 'a', 'X'};
  EXPECT_TRUE(HasTag(chunk, "data"));
  EXPECT_FALSE(HasTag(chunk, "DATA"));
  EXPECT_FALSE(HasTag(chunk, "fmt "));
  EXPECT_TRUE(HasTag(chunk + 1, "ataX"));
}

}  // namespace
