/*
 * Checks the interpolation between selection ends on records whose bytes are known in advance.
 * Each test builds a fresh record, sets or picks the two ends, runs the interpolation and compares
 * either the whole record or the single colours with values worked out beforehand. Comparing whole
 * records also catches writes to the ends, to spare bytes and to entries outside the selection.
 */
#include "plugins/hueboard/core/palette_interpolation.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace hueboard {
namespace {

using Rgb = std::array<int, 3>;

// A record of `count` colours that all differ, with spare bytes that differ too, so that a
// stray write anywhere shows.
ZorRgbPalette Fixture(int count) {
  ZorRgbPalette palette = CreateRgbPalette(count);
  for (int i = 0; i < count; ++i) {
    palette.SetColor(i, static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                     static_cast<uint8_t>(i * 7));
    // The spare byte is written through the entry's pointer, after the colour is set, so it holds
    // this value whatever setting the colour does to it.
    palette.GetColor(i)[3] = static_cast<uint8_t>(i ^ 0x5a);
  }
  return palette;
}

// Returns a copy, so a snapshot taken before a call stays as it was when the call changes the
// record.
std::vector<uint8_t> Bytes(const ZorRgbPalette& palette) {
  return std::vector<uint8_t>(palette.data(), palette.data() + palette.size());
}

// The entry is read without a null check, so the index must have an entry in the record.
Rgb ColorAt(const ZorRgbPalette& palette, int index) {
  const uint8_t* entry = palette.GetColor(index);
  return {entry[0], entry[1], entry[2]};
}

void SetRgb(ZorRgbPalette* palette, int index, const Rgb& color) {
  palette->SetColor(index, static_cast<uint8_t>(color[0]), static_cast<uint8_t>(color[1]),
                    static_cast<uint8_t>(color[2]));
}

// Pressed on square 5 and dragged to square 20: entries 6 to 19 are rewritten, in double
// precision and truncated toward zero (green falls, so truncation rounds it up); nothing else
// of the record changes, spare bytes included.
TEST(InterpolateSelection, RewritesTheEntriesBetweenTheEnds) {
  // Row k belongs to entry 6 + k. For entry 6 the steps over 15 indices are 193 / 15 = 12.87, -247
  // / 15 = -16.47 and 171 / 15 = 11.4, which truncate to 12, -16 and 11 and give 19, 234 and 41.
  const Rgb expected[] = {
      {19, 234, 41},   {32, 218, 52},   {45, 201, 64},   {58, 185, 75},   {71, 168, 87},
      {84, 152, 98},   {97, 135, 109},  {109, 119, 121}, {122, 102, 132}, {135, 86, 144},
      {148, 69, 155},  {161, 53, 166},  {174, 36, 178},  {187, 20, 189},
  };
  // Both drag directions must give the same record, because the ramp runs from the smaller index
  // to the larger and not from the anchor.
  for (const GridSelection selection : {GridSelection{5, 20}, GridSelection{20, 5}}) {
    SCOPED_TRACE(testing::Message() << "anchor " << selection.anchor);
    ZorRgbPalette palette = Fixture(256);
    SetRgb(&palette, 5, {7, 250, 30});
    SetRgb(&palette, 20, {200, 3, 201});
    // The snapshot is taken after the ends are set, so it already holds everything that must
    // survive.
    std::vector<uint8_t> want = Bytes(palette);
    for (int k = 0; k < 14; ++k) {
      for (int c = 0; c < 3; ++c) {
        // Entries start at byte 12 of the record and take 4 bytes each, so entry 6 starts at byte
        // 36. The loop stops after three components and leaves the spare byte as captured.
        want[12 + 4 * (6 + k) + c] = static_cast<uint8_t>(expected[k][c]);
      }
    }
    ASSERT_TRUE(InterpolateSelection(selection, &palette));
    EXPECT_EQ(Bytes(palette), want);
  }
}

TEST(InterpolateSelection, StepsFromEndToEndPerComponent) {
  struct Case {
    const char* name;
    int first, last;
    Rgb from, to;
    std::vector<Rgb> between;
  };
  // Truncation toward zero makes the two directions differ: 255 - 63.75 becomes 255 - 63 = 192,
  // while 0 + 63.75 becomes 63. Indices 10 to 13 are the shortest selection that is rewritten,
  // with n = 3, and their equal blue ends keep blue constant.
  const Case cases[] = {
      {"white down to black", 0, 4, {255, 255, 255}, {0, 0, 0},
       {{192, 192, 192}, {128, 128, 128}, {64, 64, 64}}},
      {"black up to white", 0, 4, {0, 0, 0}, {255, 255, 255},
       {{63, 63, 63}, {127, 127, 127}, {191, 191, 191}}},
      {"four entries rewrite the middle two", 10, 13, {0, 90, 30}, {30, 0, 30},
       {{10, 60, 30}, {20, 30, 30}}},
      // -244 / 14 × 7 in double precision is just above -122, so the middle is 123, not 122.
      {"the step is a double", 0, 14, {244, 0, 0}, {0, 0, 0},
       {{227, 0, 0}, {210, 0, 0}, {192, 0, 0}, {175, 0, 0}, {157, 0, 0}, {140, 0, 0},
        {123, 0, 0}, {105, 0, 0}, {88, 0, 0}, {70, 0, 0}, {53, 0, 0}, {35, 0, 0},
        {18, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZorRgbPalette palette = Fixture(256);
    SetRgb(&palette, c.first, c.from);
    SetRgb(&palette, c.last, c.to);
    ASSERT_TRUE(InterpolateSelection({c.first, c.last}, &palette));
    EXPECT_EQ(ColorAt(palette, c.first), c.from);
    EXPECT_EQ(ColorAt(palette, c.last), c.to);
    for (size_t k = 0; k < c.between.size(); ++k) {
      EXPECT_EQ(ColorAt(palette, c.first + 1 + static_cast<int>(k)), c.between[k]) << k;
    }
  }
}

TEST(InterpolateSelection, LeavesTheRecordAloneWithoutFourIndicesWithEntriesAtBothEnds) {
  struct Case {
    const char* name;
    int count;  // 0: no record
    GridSelection selection;
  };
  // Each row breaks one condition and meets the others. A record of 256 has entries 0 to 255, so
  // index 256 has none, and a record of 16 ends at index 15.
  const Case cases[] = {
      {"three entries", 256, {5, 7}},
      {"three entries, dragged backwards", 256, {7, 5}},
      {"one entry", 256, {5, 5}},
      {"no selection", 256, {-1, -1}},
      {"no end", 256, {5, -1}},
      {"no anchor", 256, {-1, 20}},
      {"an end below the grid", 256, {250, 256}},
      {"an end past a short record", 16, {2, 16}},
      {"no record", 0, {5, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZorRgbPalette palette = c.count == 0 ? ZorRgbPalette() : Fixture(c.count);
    const std::vector<uint8_t> before = Bytes(palette);
    EXPECT_FALSE(InterpolateSelection(c.selection, &palette));
    EXPECT_EQ(Bytes(palette), before);
  }
  // The selection would be accepted with a full record, so only the null pointer can cause this
  // refusal.
  EXPECT_FALSE(InterpolateSelection({5, 20}, nullptr));
}

}  // namespace
}  // namespace hueboard
