/*
 * Checks the key rules and then both directions of the buffer through its public methods. Each
 * refusal is tested with arguments that are otherwise acceptable, so that just one cause can
 * explain the result. Values set before a scan act as markers that show whether a failed call
 * wrote to its output.
 */
#include "host/zyrbase/core/keyed_integers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zyrbase::KeyedInteger;
using zyrbase::KeyedIntegerBuffer;

TEST(IsValidIntegerKey, NamesOfLettersDigitsAndUnderscores) {
  // The keys of 64 and 65 letters sit on both sides of the length limit. The last literal is split
  // before its "e" because a hex escape takes in every hex digit that follows it.
  const struct {
    std::string key;
    bool valid;
  } cases[] = {
      {"CompressionRate", true}, {"_x", true},        {"a1", true},
      {std::string(64, 'k'), true}, {std::string(65, 'k'), false},
      {"", false},               {"1a", false},       {"Fade Out", false},
      {"Key=", false},           {"Stream-Limit", false}, {"Gr\xc3\xb6\xc3\x9f" "e", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zyrbase::IsValidIntegerKey(c.key), c.valid) << c.key;
  }
}

TEST(KeyedIntegerBuffer, StoringCollectsThePairsInOrder) {
  KeyedIntegerBuffer buffer = KeyedIntegerBuffer::ForStoring();
  EXPECT_TRUE(buffer.IsStoring());
  EXPECT_EQ(buffer.Version(), 24);
  EXPECT_EQ(buffer.WriteInt(-1, "CompressionRate", 4), KeyedIntegerBuffer::WriteResult::Written);
  EXPECT_EQ(buffer.WriteInt(5, "AudibilityLimit", 4), KeyedIntegerBuffer::WriteResult::Written);
  // Negative values and the lowest 32-bit value are stored like any other, since errors travel in
  // the result and no integer is set aside to signal one.
  EXPECT_EQ(buffer.WriteInt(INT32_MIN, "StreamLimit", 4),
            KeyedIntegerBuffer::WriteResult::Written);
  const std::vector<KeyedInteger> expected = {
      {"CompressionRate", -1}, {"AudibilityLimit", 5}, {"StreamLimit", INT32_MIN}};
  EXPECT_EQ(buffer.integers(), expected);
  // The key exists in the buffer, so the direction alone makes the scan fail, and the 7 must
  // survive it.
  int32_t value = 7;
  EXPECT_EQ(buffer.ScanForInt(&value, "CompressionRate"),
            KeyedIntegerBuffer::ScanResult::NotLoading);
  EXPECT_EQ(value, 7);
}

TEST(KeyedIntegerBuffer, WritesThatAreRefusedStoreNothing) {
  KeyedIntegerBuffer buffer = KeyedIntegerBuffer::ForStoring();
  // "Width" is a valid key, which leaves the size as the sole reason to refuse.
  EXPECT_EQ(buffer.WriteInt(1, "Width", 2), KeyedIntegerBuffer::WriteResult::BadSize);
  EXPECT_EQ(buffer.WriteInt(1, "Width", 8), KeyedIntegerBuffer::WriteResult::BadSize);
  EXPECT_EQ(buffer.WriteInt(1, "Two words", 4), KeyedIntegerBuffer::WriteResult::BadKey);
  EXPECT_EQ(buffer.WriteInt(1, "", 4), KeyedIntegerBuffer::WriteResult::BadKey);
  EXPECT_TRUE(buffer.integers().empty());

  KeyedIntegerBuffer loading = KeyedIntegerBuffer::ForLoading(24, {});
  // Size and key are both good here, so this reaches the check of the direction.
  EXPECT_EQ(loading.WriteInt(1, "Width", 4), KeyedIntegerBuffer::WriteResult::NotStoring);
  EXPECT_TRUE(loading.integers().empty());
}

TEST(KeyedIntegerBuffer, LoadingHandsTheIntegersOutInStoredOrderCheckingTheKey) {
  // "A" stands twice with different values, which tells reading by position from looking up by
  // key. Version 23 differs from kArchiveVersion, so a buffer that ignored its argument would be
  // noticed.
  KeyedIntegerBuffer buffer =
      KeyedIntegerBuffer::ForLoading(23, {{"A", 10}, {"B", -20}, {"A", 30}});
  EXPECT_FALSE(buffer.IsStoring());
  EXPECT_EQ(buffer.Version(), 23);
  EXPECT_EQ(buffer.RemainingCount(), 3u);
  int32_t value = 0;
  ASSERT_EQ(buffer.ScanForInt(&value, "A"), KeyedIntegerBuffer::ScanResult::Read);
  EXPECT_EQ(value, 10);
  // Another key than the next one stored: nothing read, nothing skipped.
  value = 99;
  // The next key is now "B". The second "A" further on must not be found, and "b" fails because
  // keys are compared with their case.
  EXPECT_EQ(buffer.ScanForInt(&value, "A"), KeyedIntegerBuffer::ScanResult::KeyMismatch);
  EXPECT_EQ(buffer.ScanForInt(&value, "b"), KeyedIntegerBuffer::ScanResult::KeyMismatch);
  EXPECT_EQ(value, 99);
  EXPECT_EQ(buffer.RemainingCount(), 2u);
  ASSERT_EQ(buffer.ScanForInt(&value, "B"), KeyedIntegerBuffer::ScanResult::Read);
  EXPECT_EQ(value, -20);
  ASSERT_EQ(buffer.ScanForInt(&value, "A"), KeyedIntegerBuffer::ScanResult::Read);
  EXPECT_EQ(value, 30);
  value = 99;
  EXPECT_EQ(buffer.ScanForInt(&value, "A"), KeyedIntegerBuffer::ScanResult::NoMoreIntegers);
  EXPECT_EQ(value, 99);
  EXPECT_EQ(buffer.RemainingCount(), 0u);
  // A storing buffer has nothing to hand out.
  KeyedIntegerBuffer storing = KeyedIntegerBuffer::ForStoring();
  // With one integer stored, a count of 0 comes from the direction and not from an empty list.
  ASSERT_EQ(storing.WriteInt(1, "A", 4), KeyedIntegerBuffer::WriteResult::Written);
  EXPECT_EQ(storing.RemainingCount(), 0u);
}

}  // namespace
