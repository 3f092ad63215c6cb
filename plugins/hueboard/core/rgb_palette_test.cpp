/*
 * Exercises the palette record against byte images assembled by the palette_bytes helpers, so
 * expected layouts do not come from the code being tested. Most tests are tables of cases run in a
 * loop, with SCOPED_TRACE naming the case that failed. Images usually travel through Header,
 * EntryBytes and Join into FromImage, which accepts headers that IsValidRgbPalette would refuse;
 * that is how counts larger than the block, odd versions and foreign tags reach the methods.
 */
#include "plugins/hueboard/core/rgb_palette.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <utility>
#include <vector>

#include "plugins/hueboard/core/testing/palette_bytes.h"

namespace {

using palette_testing::EntryBytes;
using palette_testing::Header;
using palette_testing::Join;
using palette_testing::Truncated;

// Copies the whole block rather than the counted entries, so comparisons also notice changes to
// spare bytes and to bytes after the table.
std::vector<uint8_t> Bytes(const ZorRgbPalette& record) {
  return std::vector<uint8_t>(record.data(), record.data() + record.size());
}

// Count 0 must act as 256, while -1, 257 and INT_MIN must give no record instead of being clamped.
TEST(CreateRgbPalette, MakesABlackRecordOfTheCount) {
  struct Case {
    int count;
    int colors;  // 0: no record
  };
  const Case cases[] = {{0, 256}, {256, 256}, {1, 1}, {16, 16}, {-1, 0}, {257, 0}, {INT_MIN, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    const ZorRgbPalette record = CreateRgbPalette(c.count);
    if (c.colors == 0) {
      EXPECT_FALSE(record);
      continue;
    }
    ASSERT_TRUE(record);
    // Comparing the complete image checks tag, version, reserved, count and black entries at once.
    // For 16 colours that is 12 + 64 = 76 bytes, and ImageSize must agree because the block has no
    // surplus.
    const std::vector<uint8_t> expected =
        Join(Header("CMAP", 1, 0, c.colors), std::vector<uint8_t>(4 * c.colors, 0));
    EXPECT_EQ(Bytes(record), expected);
    EXPECT_EQ(record.ImageSize(), expected.size());
  }
}

// Pins the full-size image to literal bytes: 12 + 4 × 256 = 1036 in total. The count 256 is
// 0x0100, so its four little-endian bytes are 0, 1, 0, 0.
TEST(CreateRgbPalette, ZeroAndTwoHundredFiftySixGiveTheNewPaletteImage) {
  const ZorRgbPalette record = CreateRgbPalette(0);
  ASSERT_EQ(record.size(), 1036u);
  const uint8_t header[12] = {'C', 'M', 'A', 'P', 1, 0, 0, 0, 0, 1, 0, 0};
  EXPECT_EQ(std::vector<uint8_t>(record.data(), record.data() + 12),
            std::vector<uint8_t>(header, header + 12));
  // ASSERT stops at the first byte that is not zero, so a failure reports one offset rather than
  // up to 1024.
  for (size_t i = 12; i < record.size(); ++i) ASSERT_EQ(record.data()[i], 0) << i;
}

// Bytes as the caller holds them, and the size it passes (kAll: all of them).
constexpr size_t kAll = static_cast<size_t>(-1);

// `size` is kept apart from `bytes` so that a case can pass fewer bytes than it holds, or 0 to
// switch off the byte count checks.
struct ValidityCase {
  const char* name;
  std::vector<uint8_t> bytes;
  size_t size;
  bool valid;
};

// Cases sit on both sides of each limit: 1035 bytes fail for 256 colours and 1036 pass. Count
// 0x40000000 matters because 4 × 2^30 is 2^32, which would wrap to 0 in 32 bits and seem to fit in
// a bare header. The size 0 cases show that the count, version, reserved and tag rules still apply
// when sizes are not checked.
TEST(IsValidRgbPalette, AppliesItsSevenRulesInOrder) {
  const ValidityCase cases[] = {
      {"rule 2: 11 bytes are too few", Truncated(Header("CMAP", 1, 0, 0), 11), kAll, false},
      {"rule 2: 5 bytes, nothing read past them", Truncated(Header("CMAP", 1, 0, 0), 5), kAll,
       false},
      {"rule 2: 12 bytes and count 0", Header("CMAP", 1, 0, 0), kAll, true},
      {"rule 3: count -1", Header("CMAP", 1, 0, -1), kAll, false},
      {"rule 3: count 257 even with room for it", Join(Header("CMAP", 1, 0, 257), EntryBytes(1028)),
       kAll, false},
      {"rule 3: count 0x40000000, whose byte count wraps 32 bits",
       Header("CMAP", 1, 0, 0x40000000), kAll, false},
      {"rule 3: count INT_MIN", Header("CMAP", 1, 0, INT_MIN), kAll, false},
      {"rule 4: count 1 in 15 bytes", Join(Header("CMAP", 1, 0, 1), EntryBytes(3)), kAll, false},
      {"rule 4: count 1 in 16 bytes", Join(Header("CMAP", 1, 0, 1), EntryBytes(4)), kAll, true},
      {"rule 4: count 256 in 1035 bytes", Join(Header("CMAP", 1, 0, 256), EntryBytes(1023)), kAll,
       false},
      {"rule 4: count 256 in 1036 bytes", Join(Header("CMAP", 1, 0, 256), EntryBytes(1024)), kAll,
       true},
      {"rule 4: bytes after the entries are allowed", Join(Header("CMAP", 1, 0, 2), EntryBytes(18)),
       kAll, true},
      {"rule 4: the size given counts, not the bytes behind it",
       Join(Header("CMAP", 1, 0, 2), EntryBytes(8)), 19, false},
      {"rule 5: version 0", Join(Header("CMAP", 0, 0, 1), EntryBytes(4)), kAll, true},
      {"rule 5: version 2", Join(Header("CMAP", 2, 0, 1), EntryBytes(4)), kAll, false},
      {"rule 5: version 0xFFFF is unsigned", Join(Header("CMAP", 0xFFFF, 0, 1), EntryBytes(4)),
       kAll, false},
      {"rule 6: reserved 1", Join(Header("CMAP", 1, 1, 1), EntryBytes(4)), kAll, false},
      {"rule 6: reserved 0x8000", Join(Header("CMAP", 1, 0x8000, 1), EntryBytes(4)), kAll, false},
      {"rule 7: tag in lower case", Join(Header("cmap", 1, 0, 1), EntryBytes(4)), kAll, false},
      {"rule 7: tag CMAQ", Join(Header("CMAQ", 1, 0, 1), EntryBytes(4)), kAll, false},
      {"size 0: count 256 assembled as a bare header, no entry read", Header("CMAP", 1, 0, 256), 0,
       true},
      {"size 0: count 257 still fails", Header("CMAP", 1, 0, 257), 0, false},
      {"size 0: count -1 still fails", Header("CMAP", 1, 0, -1), 0, false},
      {"size 0: version 2 still fails", Header("CMAP", 2, 0, 4), 0, false},
      {"size 0: reserved 3 still fails", Header("CMAP", 1, 3, 4), 0, false},
      {"size 0: tag still checked", Header("PAMC", 1, 0, 4), 0, false},
  };
  for (const ValidityCase& c : cases) {
    SCOPED_TRACE(c.name);
    // An exact-size copy, so that a read past the bytes is caught by the sanitizers.
    const std::vector<uint8_t> bytes = c.bytes;
    // kAll stands for the vector's real length, so most cases need not repeat it; 0 and 19 go
    // through unchanged.
    const size_t size = c.size == kAll ? bytes.size() : c.size;
    EXPECT_EQ(IsValidRgbPalette(bytes.data(), size), c.valid);
  }
}

// Both sizes are needed: 0 skips the size rules and 1036 satisfies the minimum, so in either case
// the null test alone must prevent a read.
TEST(IsValidRgbPalette, RefusesNoRecord) {
  EXPECT_FALSE(IsValidRgbPalette(nullptr, 0));
  EXPECT_FALSE(IsValidRgbPalette(nullptr, 1036));
}

// Every header field here is one that validation would refuse, yet the 17 bytes must come back
// untouched. A change that made FromImage validate or repair its input would fail here.
TEST(ZorRgbPalette, FromImageKeepsTheBytesAsTheyAre) {
  const std::vector<uint8_t> image = Join(Header("cmap", 9, 7, 300), EntryBytes(5));
  const ZorRgbPalette record = ZorRgbPalette::FromImage(image.data(), image.size());
  ASSERT_TRUE(record);
  EXPECT_EQ(Bytes(record), image);
  EXPECT_FALSE(record.HasTag());
  EXPECT_EQ(record.version(), 9);
  EXPECT_EQ(record.reserved(), 7);
  EXPECT_EQ(record.count(), 300);
  EXPECT_EQ(record.ImageSize(), 0u) << "300 colours give no image";

  // One byte short of a header, then a null image with an acceptable size: each refusal is tested
  // alone.
  EXPECT_FALSE(ZorRgbPalette::FromImage(image.data(), 11));
  EXPECT_FALSE(ZorRgbPalette::FromImage(nullptr, 12));
}

TEST(ZorRgbPalette, ImageSizeIsTheHeaderAndTheCountedEntries) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    size_t image_size;
  };
  // Two colours need 12 + 8 = 20 bytes, and the surplus in the 23-byte block is not counted. Three
  // need 24, one more than the same block holds, so the answer is 0 rather than a shortened size.
  const Case cases[] = {
      {"count 0", Header("CMAP", 1, 0, 0), 12},
      {"count 2 with bytes after the entries", Join(Header("CMAP", 1, 0, 2), EntryBytes(11)), 20},
      {"count 3 in a block with room for 2", Join(Header("CMAP", 1, 0, 3), EntryBytes(11)), 0},
      {"count -1", Join(Header("CMAP", 1, 0, -1), EntryBytes(8)), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ZorRgbPalette record = ZorRgbPalette::FromImage(c.bytes.data(), c.bytes.size());
    EXPECT_EQ(record.ImageSize(), c.image_size);
  }
  EXPECT_EQ(ZorRgbPalette().ImageSize(), 0u);
}

// The pointer comparison proves that the allocation itself changes owner and is not copied; its
// size is 12 + 4 × 4 = 28. The source must then behave as no record, with GetColor giving nullptr.
TEST(ZorRgbPalette, MovingHandsTheBlockOver) {
  ZorRgbPalette first = CreateRgbPalette(4);
  const uint8_t* block = first.data();
  ZorRgbPalette second = std::move(first);
  EXPECT_EQ(second.data(), block);
  EXPECT_EQ(second.size(), 28u);
  EXPECT_FALSE(first);  // NOLINT(bugprone-use-after-move): the moved-from state is the point
  EXPECT_EQ(first.size(), 0u);
  EXPECT_EQ(first.GetColor(0), nullptr);
}

// The foreign tag and the nonzero entries would reveal an InitHeader that wrote too much. The
// count drops from 3 to 0 while the 12 entry bytes stay in the block.
TEST(ZorRgbPalette, InitHeaderSetsVersionReservedAndCountOnly) {
  const std::vector<uint8_t> entries = EntryBytes(12);
  const std::vector<uint8_t> image = Join(Header("XYZW", 7, 9, 3), entries);
  ZorRgbPalette record = ZorRgbPalette::FromImage(image.data(), image.size());
  record.InitHeader();
  EXPECT_EQ(Bytes(record), Join(Header("XYZW", 1, 0, 0), entries));
}

// Offsets follow 12 + 4 × index, so index 3 is at 24. In `cut`, index 2 is below the claimed count
// of 4 but would start at byte 20, the end of the block, so the capacity test must refuse it.
TEST(ZorRgbPalette, GetColorAnswersOnlyForEntriesThatExist) {
  ZorRgbPalette record = CreateRgbPalette(4);
  // A record that claims 4 colours but whose block holds only 2.
  const std::vector<uint8_t> short_image = Join(Header("CMAP", 1, 0, 4), EntryBytes(8));
  ZorRgbPalette cut = ZorRgbPalette::FromImage(short_image.data(), short_image.size());
  ZorRgbPalette none;

  struct Case {
    ZorRgbPalette* record;
    int index;
    long offset;  // -1: nothing
  };
  const Case cases[] = {
      {&record, 0, 12},        {&record, 3, 24},       {&record, -1, -1},
      {&record, 4, -1},        {&record, INT_MAX, -1}, {&record, INT_MIN, -1},
      {&cut, 1, 16},           {&cut, 2, -1},          {&none, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "index " << c.index << " of " << c.record->count());
    // as_const selects the const overload; the calls through the plain pointer below select the
    // other, and both must agree.
    const uint8_t* entry = std::as_const(*c.record).GetColor(c.index);
    if (c.offset < 0) {
      EXPECT_EQ(entry, nullptr);
      EXPECT_EQ(c.record->GetColor(c.index), nullptr);
    } else {
      EXPECT_EQ(entry, c.record->data() + c.offset);
      EXPECT_EQ(c.record->GetColor(c.index), c.record->data() + c.offset);
    }
  }
}

// EntryBytes numbers the bytes from 1, so the spare bytes of entries 1 and 2 are 8 and 12 and must
// survive the writes. Entry 0 must stay 1, 2, 3, 4.
TEST(ZorRgbPalette, SetColorWritesRedGreenBlueAndKeepsTheSpareByte) {
  const std::vector<uint8_t> image = Join(Header("CMAP", 1, 0, 3), EntryBytes(12));
  ZorRgbPalette record = ZorRgbPalette::FromImage(image.data(), image.size());
  record.SetColor(1, 200, 0, 77);
  record.SetColor(2, 255, 255, 255);
  EXPECT_EQ(Bytes(record),
            Join(Header("CMAP", 1, 0, 3), {1, 2, 3, 4, 200, 0, 77, 8, 255, 255, 255, 12}));
}

TEST(ZorRgbPaletteDeathTest, SetColorOutsideTheTableAssertsInDebugAndWritesNothing) {
  const std::vector<uint8_t> image = Join(Header("CMAP", 1, 0, 4), EntryBytes(8));
  // The indexes cover a negative value, the count itself, an entry that is counted but not held,
  // and the largest int.
  for (const int index : {-1, 4, 2, INT_MAX}) {
    SCOPED_TRACE(index);
    // The count claims 4 colours but the block holds 2: index 2 lies past the block.
    ZorRgbPalette record = ZorRgbPalette::FromImage(image.data(), image.size());
    // In debug builds the statement must die with a message containing SetColor, and it runs in a
    // child process, so this record is unaffected. With NDEBUG it runs in place, and the byte
    // comparison below then proves that nothing was written.
    EXPECT_DEBUG_DEATH(record.SetColor(index, 9, 9, 9), "SetColor");
    EXPECT_EQ(Bytes(record), image);
  }
}

// The version belongs to each case because it decides whether a search happens at all.
struct NearestCase {
  const char* name;
  uint16_t version;
  std::vector<uint8_t> color;  // empty: no colour
  int first;
  int last;
  int expected;
};

// Entries 6 to 11 isolate one component each. For red 250, entry 7 (130) is 120² = 14400 away and
// entry 6 (10) is 240² = 57600, so 7 wins; read as signed bytes, 250 would be -6 and entry 6 would
// win. Colour 131, 131, 131 is at distance 3 from both entries 1 and 3, which tests the tie rule.
TEST(ZorRgbPalette, FindNearestColorSearchesTheClampedRange) {
  // Entries 1 and 3 are equal, and so are 2 and 5.
  const std::vector<uint8_t> entries = {
      10,  10,  10,  0,  // 0
      130, 130, 130, 0,  // 1
      250, 0,   0,   0,  // 2
      130, 130, 130, 0,  // 3
      0,   0,   255, 0,  // 4
      250, 0,   0,   0,  // 5
      10,  0,   0,   0,  // 6: pairs that tell unsigned from signed components
      130, 0,   0,   0,  // 7
      0,   10,  0,   0,  // 8
      0,   130, 0,   0,  // 9
      0,   0,   10,  0,  // 10
      0,   0,   130, 0,  // 11
  };
  const NearestCase cases[] = {
      {"version 0 answers 1 without searching", 0, {10, 10, 10}, 0, 11, 1},
      {"version 2 answers 1 without searching", 2, {0, 0, 255}, 0, 11, 1},
      {"version 0 answers 1 even for an empty range", 0, {0, 0, 255}, 4, 2, 1},
      {"nearest over the whole table", 1, {5, 0, 240}, 0, 11, 4},
      {"equal distances: the lower index wins", 1, {131, 131, 131}, 0, 11, 1},
      {"equal distances within a range", 1, {131, 131, 131}, 2, 5, 3},
      {"components compare unsigned", 1, {250, 250, 250}, 0, 1, 1},
      {"red compares unsigned", 1, {250, 0, 0}, 6, 7, 7},
      {"green compares unsigned", 1, {0, 250, 0}, 8, 9, 9},
      {"blue compares unsigned", 1, {0, 0, 250}, 10, 11, 11},
      {"an exact match ends the search, a later exact one does not replace it", 1, {250, 0, 0},
       0, 11, 2},
      {"an exact match at the end of the range", 1, {250, 0, 0}, 3, 5, 5},
      {"first below 0 becomes 0", 1, {131, 131, 131}, -7, 1, 1},
      {"last at or above the count becomes count - 1", 1, {250, 0, 0}, 3, 1000, 5},
      {"last exactly the count", 1, {0, 0, 140}, 11, 12, 11},
      {"a single entry", 1, {255, 255, 255}, 4, 4, 4},
      {"empty range: first above last", 1, {0, 0, 255}, 4, 3, 0},
      {"empty range: first at the count", 1, {250, 0, 0}, 12, 20, 0},
      {"empty range: last below 0", 1, {10, 10, 10}, -3, -1, 0},
      {"no colour", 1, {}, 0, 11, 0},
  };
  for (const NearestCase& c : cases) {
    SCOPED_TRACE(c.name);
    // All 12 entries are present, so the count and the block's capacity agree and clamping to the
    // count is tested by itself.
    const std::vector<uint8_t> image = Join(Header("CMAP", c.version, 0, 12), entries);
    const ZorRgbPalette record = ZorRgbPalette::FromImage(image.data(), image.size());
    // An exact-size colour, so that a read of a fourth byte would be caught.
    const std::vector<uint8_t> color = c.color;
    // An empty vector's data() need not be null, so the missing colour is passed as an explicit
    // nullptr.
    const uint8_t* triple = color.empty() ? nullptr : color.data();
    EXPECT_EQ(record.FindNearestColor(triple, c.first, c.last), c.expected);
  }
}

// The 24-byte block holds three entries, so a range of 0 to 7 is cut to 0 to 2. White is 3 × 55² =
// 9075 from entry 2, the nearest. Starting at 3 leaves an empty range, hence 0.
TEST(ZorRgbPalette, FindNearestColorStaysInsideTheBlock) {
  // Count 8 claimed, 3 entries held: the search ends with the block.
  const std::vector<uint8_t> image =
      Join(Header("CMAP", 1, 0, 8), {0, 0, 0, 0, 100, 100, 100, 0, 200, 200, 200, 0});
  const ZorRgbPalette record = ZorRgbPalette::FromImage(image.data(), image.size());
  const uint8_t white[3] = {255, 255, 255};
  EXPECT_EQ(record.FindNearestColor(white, 0, 7), 2);
  EXPECT_EQ(record.FindNearestColor(white, 3, 7), 0) << "nothing left to search";

  const ZorRgbPalette empty = CreateRgbPalette(1);
  // Copying 12 bytes of a one-colour record gives a bare header that still claims one colour;
  // SetCount then makes the count match, and the search must return 0 without touching an entry.
  ZorRgbPalette zero = ZorRgbPalette::FromImage(empty.data(), 12);
  zero.SetCount(0);
  EXPECT_EQ(zero.FindNearestColor(white, 0, 255), 0);
  EXPECT_EQ(ZorRgbPalette().FindNearestColor(white, 0, 255), 1) << "no record has no version 1";
}

}  // namespace
