/*
 * Checks how a ZorRenderBuffer draws into, addresses, attaches to and releases 8-bit memory that
 * the tests themselves own. The drawing cases go as tables through ExpectPictures, which runs them
 * on a fresh Raster in both row orders and compares the picture read straight from memory with one
 * painted from rectangles by Expected. The other tests look at raw bytes and accessors, because
 * there the offsets, the accepted sizes or the state after a refusal or release matter. Padding
 * and surplus bytes are compared too, so a write that misses its pixel but stays inside the
 * allocation shows up as a failure.
 */
#include "plugins/hueboard/core/render_buffer.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

// A 12 × 11 raster over rows of 16 bytes: four bytes of padding after every row, which
// no drawing operation may touch.
constexpr int kWidth = 12;
// The cases below write 10, 11 and 12 as literals that follow from these two sizes, so changing
// either size means reworking the expected rectangles.
constexpr int kHeight = 11;
constexpr int kPitch = 16;
// Paper and ink are printable characters, so a failed comparison shows both pictures as readable
// text.
constexpr uint8_t kPaper = '.';
constexpr uint8_t kInk = '#';

// Columns x1 up to but excluding x2 of rows y1 up to but excluding y2.
struct Rect {
  int x1, y1, x2, y2;
};

// Memory of exactly kHeight rows of kPitch bytes, all paper, with a buffer laid over it.
struct Raster {
  // The buffer draws straight into the vector's storage, so the vector must not be resized while
  // the buffer is attached. The size passed is 11 * 16 = 176 bytes, which includes the padding of
  // the last row.
  explicit Raster(bool top_down)
      : memory(static_cast<size_t>(kHeight) * kPitch, kPaper), top_down(top_down) {
    // The ASSERT macros return from the enclosing function and cannot be used in a constructor, so
    // a refused attach is recorded as a failure and the test runs on.
    EXPECT_EQ(buffer.Attach(memory.data(), kWidth, kHeight, memory.size(), kPitch, top_down), 0);
  }

  // The pixels as rows of text from the top, addressed here independently of the buffer.
  std::string Picture() const {
    std::string picture;
    for (int y = 0; y < kHeight; ++y) {
      // In a bottom-up raster the top row lies last: y 0 is memory row 10 and y 10 is memory row
      // 0.
      const int memory_row = top_down ? y : kHeight - 1 - y;
      for (int x = 0; x < kWidth; ++x) picture += static_cast<char>(memory[memory_row * kPitch + x]);
      picture += '\n';
    }
    return picture;
  }

  // The padding bytes after every row, all of them.
  std::string Padding() const {
    // Collects 4 bytes from each of the 11 rows, 44 in all, in memory order whichever way the rows
    // run.
    std::string padding;
    for (int row = 0; row < kHeight; ++row) {
      for (int x = kWidth; x < kPitch; ++x) padding += static_cast<char>(memory[row * kPitch + x]);
    }
    return padding;
  }

  // Declared before the buffer, so the bytes exist before the buffer is built and are destroyed
  // after it.
  std::vector<uint8_t> memory;
  bool top_down;
  ZorRenderBuffer buffer;
};

// Paints the wanted picture with plain loops, independent of the code under test. Nothing is
// clipped here: the rectangles must lie within 12 × 11 and have their corners in order, or the
// indexing would leave the strings. Overlapping rectangles do no harm, and an empty list gives a
// picture that is all paper.
std::string Expected(const std::vector<Rect>& rects) {
  std::vector<std::string> rows(kHeight, std::string(kWidth, static_cast<char>(kPaper)));
  for (const Rect& r : rects) {
    for (int y = r.y1; y < r.y2; ++y) {
      for (int x = r.x1; x < r.x2; ++x) rows[y][x] = static_cast<char>(kInk);
    }
  }
  std::string picture;
  for (const std::string& row : rows) picture += row + '\n';
  return picture;
}

// One drawing call and its outcome. An empty `set` states that the call must leave the raster
// untouched.
struct DrawCase {
  const char* name;
  std::function<void(ZorRenderBuffer&)> draw;
  std::vector<Rect> set;  // the pixels the operation sets; nothing else changes
};

// Runs every case on a bottom-up and on a top-down raster: the picture is the same.
void ExpectPictures(const std::vector<DrawCase>& cases) {
  for (const DrawCase& c : cases) {
    for (const bool top_down : {false, true}) {
      // All cases share the two comparisons below, so only this trace tells which case and row
      // order failed.
      SCOPED_TRACE(testing::Message() << c.name << (top_down ? " (top-down)" : " (bottom-up)"));
      // A new raster for each run, so that ink left by an earlier case cannot stand in for pixels
      // this one failed to set.
      Raster raster(top_down);
      c.draw(raster.buffer);
      EXPECT_EQ(raster.Picture(), Expected(c.set));
      EXPECT_EQ(raster.Padding(), std::string((kPitch - kWidth) * kHeight, kPaper));
    }
  }
}

// The far corner is excluded and also limited to (11, 10), so no Fill reaches column 11 or row 10:
// Fill(0, 0, 12, 11) sets columns 0 to 10 of rows 0 to 9. Each axis is put in order on its own, so
// (10, 2)-(5, 4) covers x 5 to 9 and y 2 to 3. With the INT_MIN and INT_MAX corners, a width taken
// before clipping would overflow int.
TEST(ZorRenderBuffer, FillStopsBeforeTheLastColumnAndRow) {
  ExpectPictures({
      {"the whole buffer leaves the last column and row",
       [](ZorRenderBuffer& b) { b.Fill(0, 0, kWidth, kHeight, kInk); }, {{0, 0, 11, 10}}},
      {"corners in reverse order", [](ZorRenderBuffer& b) { b.Fill(10, 10, 5, 5, kInk); },
       {{5, 5, 10, 10}}},
      {"corners mixed", [](ZorRenderBuffer& b) { b.Fill(10, 2, 5, 4, kInk); }, {{5, 2, 10, 4}}},
      {"left and top edges: negative corners start at 0",
       [](ZorRenderBuffer& b) { b.Fill(-4, -3, 3, 2, kInk); }, {{0, 0, 3, 2}}},
      {"right and bottom edges: far corners stop at width - 1 and height - 1",
       [](ZorRenderBuffer& b) { b.Fill(8, 7, 100, 100, kInk); }, {{8, 7, 11, 10}}},
      {"corners at width - 1 and height - 1 are excluded as they stand",
       [](ZorRenderBuffer& b) { b.Fill(8, 7, 11, 10, kInk); }, {{8, 7, 11, 10}}},
      {"the whole plane of coordinates",
       [](ZorRenderBuffer& b) { b.Fill(INT_MIN, INT_MIN, INT_MAX, INT_MAX, kInk); },
       {{0, 0, 11, 10}}},
      {"left of the buffer", [](ZorRenderBuffer& b) { b.Fill(-10, 2, -1, 5, kInk); }, {}},
      {"right of the buffer", [](ZorRenderBuffer& b) { b.Fill(11, 2, 20, 5, kInk); }, {}},
      {"above the buffer", [](ZorRenderBuffer& b) { b.Fill(2, -9, 5, 0, kInk); }, {}},
      {"below the buffer", [](ZorRenderBuffer& b) { b.Fill(2, 10, 5, 30, kInk); }, {}},
      {"no width", [](ZorRenderBuffer& b) { b.Fill(3, 3, 3, 8, kInk); }, {}},
      {"no height", [](ZorRenderBuffer& b) { b.Fill(3, 3, 8, 3, kInk); }, {}},
  });
}

// Expected rectangles are listed as top row, bottom row, left column, right column, without the
// sides that are not drawn. Unlike Fill, Frame draws its far sides at x2 and y2 themselves, so
// Frame(2, 2, 6, 6) has a column at x 6 and a row at y 6, each ending at 5. Clipping works per
// side: a side whose own line falls outside is dropped and the others are shortened. With x2 = 11
// the right column appears at 11, while the rows still end at column 10.
TEST(ZorRenderBuffer, FrameLeavesTheFarCornerAndClipsEachSide) {
  ExpectPictures({
      {"Frame(2, 2, 6, 6): (6, 6) stays unset",
       [](ZorRenderBuffer& b) { b.Frame(2, 2, 6, 6, kInk); },
       {{2, 2, 6, 3}, {2, 6, 6, 7}, {2, 2, 3, 6}, {6, 2, 7, 6}}},
      {"corners in reverse order", [](ZorRenderBuffer& b) { b.Frame(6, 6, 2, 2, kInk); },
       {{2, 2, 6, 3}, {2, 6, 6, 7}, {2, 2, 3, 6}, {6, 2, 7, 6}}},
      {"left edge: no left column, rows from x 0",
       [](ZorRenderBuffer& b) { b.Frame(-2, 3, 4, 6, kInk); },
       {{0, 3, 4, 4}, {0, 6, 4, 7}, {4, 3, 5, 6}}},
      {"top edge: no top row, columns from y 0",
       [](ZorRenderBuffer& b) { b.Frame(3, -2, 7, 4, kInk); },
       {{3, 4, 7, 5}, {3, 0, 4, 4}, {7, 0, 8, 4}}},
      {"right edge: x2 at the width, no right column and rows end before width - 1",
       [](ZorRenderBuffer& b) { b.Frame(8, 2, 12, 5, kInk); },
       {{8, 2, 11, 3}, {8, 5, 11, 6}, {8, 2, 9, 5}}},
      {"right edge: x2 at width - 1 draws the right column",
       [](ZorRenderBuffer& b) { b.Frame(8, 2, 11, 5, kInk); },
       {{8, 2, 11, 3}, {8, 5, 11, 6}, {8, 2, 9, 5}, {11, 2, 12, 5}}},
      {"bottom edge: y2 at the height, no bottom row",
       [](ZorRenderBuffer& b) { b.Frame(2, 7, 5, 11, kInk); },
       {{2, 7, 5, 8}, {2, 7, 3, 10}, {5, 7, 6, 10}}},
      {"bottom edge: y2 at height - 1 draws the bottom row",
       [](ZorRenderBuffer& b) { b.Frame(2, 7, 5, 10, kInk); },
       {{2, 7, 5, 8}, {2, 10, 5, 11}, {2, 7, 3, 10}, {5, 7, 6, 10}}},
      {"a bottom row at y 0 is not drawn", [](ZorRenderBuffer& b) { b.Frame(1, -5, 4, 0, kInk); },
       {}},
      {"a right column at x 0 is not drawn", [](ZorRenderBuffer& b) { b.Frame(-5, 1, 0, 4, kInk); },
       {}},
      {"from the origin to the far end of the plane",
       [](ZorRenderBuffer& b) { b.Frame(0, 0, INT_MAX, INT_MAX, kInk); },
       {{0, 0, 11, 1}, {0, 0, 1, 10}}},
      {"around the whole buffer",
       [](ZorRenderBuffer& b) { b.Frame(INT_MIN, INT_MIN, INT_MAX, INT_MAX, kInk); }, {}},
      {"outside the buffer", [](ZorRenderBuffer& b) { b.Frame(20, 20, 30, 30, kInk); }, {}},
  });
}

// The fixed coordinate comes first: VerticalLine takes x and then two y values, HorizontalLine
// takes y and then two x values. The larger end is excluded whichever is given first, so
// HorizontalLine(0, 9, 4) sets columns 4 to 8. In contrast to Fill, lines reach the last row and
// column: VerticalLine(4, 100, 6) sets rows 6 to 10.
TEST(ZorRenderBuffer, LinesAreClippedToTheBuffer) {
  ExpectPictures({
      {"vertical at x = width writes nothing",
       [](ZorRenderBuffer& b) { b.VerticalLine(kWidth, 0, kHeight, kInk); }, {}},
      {"vertical at x = -1 writes nothing",
       [](ZorRenderBuffer& b) { b.VerticalLine(-1, 0, kHeight, kInk); }, {}},
      {"vertical at x = width - 1", [](ZorRenderBuffer& b) { b.VerticalLine(11, 2, 5, kInk); },
       {{11, 2, 12, 5}}},
      {"vertical at x = 0, ends in reverse order",
       [](ZorRenderBuffer& b) { b.VerticalLine(0, 7, 2, kInk); }, {{0, 2, 1, 7}}},
      {"vertical from above the buffer", [](ZorRenderBuffer& b) { b.VerticalLine(3, -5, 3, kInk); },
       {{3, 0, 4, 3}}},
      {"vertical to below the buffer reaches the last row",
       [](ZorRenderBuffer& b) { b.VerticalLine(4, 100, 6, kInk); }, {{4, 6, 5, 11}}},
      {"vertical over the whole plane",
       [](ZorRenderBuffer& b) { b.VerticalLine(5, INT_MAX, INT_MIN, kInk); }, {{5, 0, 6, 11}}},
      {"vertical without length", [](ZorRenderBuffer& b) { b.VerticalLine(5, 4, 4, kInk); }, {}},
      {"vertical entirely below", [](ZorRenderBuffer& b) { b.VerticalLine(5, 11, 40, kInk); }, {}},
      {"horizontal (y, -5, 3) writes columns 0 to 2",
       [](ZorRenderBuffer& b) { b.HorizontalLine(4, -5, 3, kInk); }, {{0, 4, 3, 5}}},
      {"horizontal at y = height writes nothing",
       [](ZorRenderBuffer& b) { b.HorizontalLine(kHeight, 0, kWidth, kInk); }, {}},
      {"horizontal at y = -1 writes nothing",
       [](ZorRenderBuffer& b) { b.HorizontalLine(-1, 0, kWidth, kInk); }, {}},
      {"horizontal at y = height - 1", [](ZorRenderBuffer& b) { b.HorizontalLine(10, 2, 5, kInk); },
       {{2, 10, 5, 11}}},
      {"horizontal at y = 0, ends in reverse order",
       [](ZorRenderBuffer& b) { b.HorizontalLine(0, 9, 4, kInk); }, {{4, 0, 9, 1}}},
      {"horizontal to beyond the buffer reaches the last column",
       [](ZorRenderBuffer& b) { b.HorizontalLine(2, 8, 50, kInk); }, {{8, 2, 12, 3}}},
      {"horizontal over the whole plane",
       [](ZorRenderBuffer& b) { b.HorizontalLine(6, INT_MIN, INT_MAX, kInk); }, {{0, 6, 12, 7}}},
      {"horizontal without length", [](ZorRenderBuffer& b) { b.HorizontalLine(6, 3, 3, kInk); },
       {}},
      {"horizontal entirely right", [](ZorRenderBuffer& b) { b.HorizontalLine(6, 12, 40, kInk); },
       {}},
  });
}

// Pins down actual byte offsets, which a comparison of pictures alone would not spell out.
// Bottom-up, y 2 is memory row 11 - 1 - 2 = 8, so pixel (3, 2) lies at 8 * 16 + 3 = 131; top-down
// it lies at 2 * 16 + 3 = 35.
TEST(ZorRenderBuffer, RowOrderDecidesWhereARowLiesInMemory) {
  struct Case {
    bool top_down;
    int x, y;
    size_t offset;
  };
  const Case cases[] = {
      {false, 0, 0, (kHeight - 1) * kPitch},
      {false, 3, 2, (kHeight - 3) * kPitch + 3},
      {false, 11, 10, 11},
      {true, 0, 0, 0},
      {true, 3, 2, 2 * kPitch + 3},
      {true, 11, 10, (kHeight - 1) * kPitch + 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.top_down ? "top-down" : "bottom-up") << " (" << c.x
                                    << ", " << c.y << ")");
    Raster raster(c.top_down);
    // The end is excluded, so a line from x to x + 1 sets exactly one pixel.
    raster.buffer.HorizontalLine(c.y, c.x, c.x + 1, kInk);
    std::vector<uint8_t> expected(raster.memory.size(), kPaper);
    expected[c.offset] = kInk;
    EXPECT_EQ(raster.memory, expected);
    // PixelRow points at column 0 of the row, hence the x taken off again: 131 - 3 = 128 for the
    // bottom-up pixel (3, 2).
    EXPECT_EQ(raster.buffer.PixelRow(c.y), raster.memory.data() + c.offset - c.x);
  }
  // Rows just outside either end give null in both orders, not the address of a neighbouring row.
  for (const bool top_down : {false, true}) {
    Raster raster(top_down);
    EXPECT_EQ(raster.buffer.PixelRow(-1), nullptr);
    EXPECT_EQ(raster.buffer.PixelRow(kHeight), nullptr);
  }
}

TEST(ZorRenderBuffer, ClearSetsEveryByteOfTheGivenSizeOnly) {
  std::vector<uint8_t> memory(50, kPaper);
  ZorRenderBuffer buffer;
  // Four rows of 12 bytes, 6 pixels and 6 of padding each, make the 48 bytes handed over. The
  // vector holds two more, which must stay paper.
  ASSERT_EQ(buffer.Attach(memory.data(), 6, 4, 48, 12, false), 0);
  buffer.Clear(7);
  std::vector<uint8_t> expected(48, 7);
  expected.push_back(kPaper);
  expected.push_back(kPaper);
  EXPECT_EQ(memory, expected) << "row padding is set too; bytes past the size are not";
}

// One Attach call and its outcome. A pitch of 0 asks for rows packed at the stored width, so
// `stored_pitch` then equals `stored_width`.
struct AttachCase {
  const char* name;
  int width, height;
  size_t size;
  int pitch;
  int result;
  int stored_width, stored_pitch;  // when attached
};

// Only odd widths are raised to a multiple of 4; 6 stays 6. The memory must hold every row but the
// last at full pitch, plus the last row's pixels: 6 × 3 at pitch 16 needs 2 * 16 + 6 = 38 bytes,
// so 38 is accepted and 37 refused. Both the size and the pitch are measured against the rounded
// width, which is why pitch 6 fails for width 5.
TEST(ZorRenderBuffer, AttachRoundsOddWidthsAndChecksTheMemory) {
  const AttachCase cases[] = {
      {"width 5 becomes 8", 5, 3, 24, 0, 0, 8, 8},
      {"width 6 stays 6", 6, 3, 18, 0, 0, 6, 6},
      {"width 7 becomes 8", 7, 2, 16, 0, 0, 8, 8},
      {"width 1 becomes 4", 1, 1, 4, 0, 0, 4, 4},
      {"width 4 stays 4", 4, 1, 4, 0, 0, 4, 4},
      {"a pitch given is kept", 6, 3, 40, 16, 0, 6, 16},
      {"the last row may end before the size", 6, 3, 38, 16, 0, 6, 16},
      {"nothing at all", 0, 0, 0, 0, 0, 0, 0},
      {"size below height × the rounded width", 5, 3, 23, 0, 1, 0, 0},
      {"size below height × width", 6, 3, 17, 0, 1, 0, 0},
      {"the last row would end past the size", 6, 3, 37, 16, 1, 0, 0},
      {"a pitch below the width", 8, 2, 64, 4, 1, 0, 0},
      {"a pitch below the rounded width", 5, 2, 64, 6, 1, 0, 0},
      {"a negative pitch", 8, 2, 64, -8, 1, 0, 0},
      {"a negative width", -4, 2, 64, 0, 1, 0, 0},
      {"a negative height", 4, -2, 64, 0, 1, 0, 0},
      {"a width whose rounding would overflow", INT_MAX, 0, 0, 0, 1, 0, 0},
  };
  for (const AttachCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> earlier(8);
    // For size 0 the vector's data() may be null, and the case with no area still expects to be
    // accepted.
    std::vector<uint8_t> memory(c.size);
    ZorRenderBuffer buffer;
    // Attached first with values and a row order that differ from the second call, so a refusal
    // that changed part of the state would show.
    ASSERT_EQ(buffer.Attach(earlier.data(), 2, 2, 8, 4, true), 0);
    ASSERT_EQ(buffer.Attach(memory.data(), c.width, c.height, c.size, c.pitch, false), c.result);
    if (c.result == 0) {
      EXPECT_EQ(buffer.data(), memory.data());
      EXPECT_EQ(buffer.size(), c.size);
      EXPECT_EQ(buffer.width(), c.stored_width);
      EXPECT_EQ(buffer.height(), c.height);
      EXPECT_EQ(buffer.pitch(), c.stored_pitch);
      EXPECT_FALSE(buffer.top_down());
    } else {
      EXPECT_EQ(buffer.data(), earlier.data()) << "a refused attach leaves the buffer as it was";
      EXPECT_EQ(buffer.size(), 8u);
      EXPECT_EQ(buffer.width(), 2);
      EXPECT_EQ(buffer.height(), 2);
      EXPECT_EQ(buffer.pitch(), 4);
      EXPECT_TRUE(buffer.top_down());
    }
  }
}

// The size of 16 is enough for 4 × 4, so the null pointer is the only ground for refusal.
TEST(ZorRenderBuffer, AttachRefusesNoMemoryForAnArea) {
  ZorRenderBuffer buffer;
  EXPECT_EQ(buffer.Attach(nullptr, 4, 4, 16, 0, false), 1);
  EXPECT_EQ(buffer.data(), nullptr);
  EXPECT_EQ(buffer.width(), 0);
}

TEST(ZorRenderBuffer, ARoundedWidthDrawsIntoTheRowUpToIt) {
  // Width 5 becomes 8: a line to the end of the row reaches column 7.
  std::vector<uint8_t> memory(16, kPaper);
  ZorRenderBuffer buffer;
  ASSERT_EQ(buffer.Attach(memory.data(), 5, 2, memory.size(), 0, true), 0);
  buffer.HorizontalLine(1, 0, 100, kInk);
  // Row 1 is the second 8 bytes, as the rows are top-down and packed. A line clipped at the
  // requested width of 5 would leave three dots at the end.
  EXPECT_EQ(std::string(memory.begin(), memory.end()), "........########");
}

// The raster still owns its bytes after Release, so they can be examined for stray writes.
TEST(ZorRenderBuffer, AfterReleaseNothingIsDrawn) {
  Raster raster(false);
  raster.buffer.Release();
  EXPECT_EQ(raster.buffer.data(), nullptr);
  EXPECT_EQ(raster.buffer.size(), 0u);
  EXPECT_EQ(raster.buffer.width(), 0);
  EXPECT_EQ(raster.buffer.height(), 0);
  EXPECT_EQ(raster.buffer.pitch(), 0);
  EXPECT_EQ(raster.buffer.PixelRow(0), nullptr);

  // These coordinates were all drawable before the release, so only the released state can keep
  // the calls from writing.
  raster.buffer.Clear(kInk);
  raster.buffer.Fill(0, 0, kWidth, kHeight, kInk);
  raster.buffer.Frame(0, 0, 5, 5, kInk);
  raster.buffer.VerticalLine(0, 0, kHeight, kInk);
  raster.buffer.HorizontalLine(0, 0, kWidth, kInk);
  EXPECT_EQ(raster.memory, std::vector<uint8_t>(raster.memory.size(), kPaper));
}

}  // namespace
