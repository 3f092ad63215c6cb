// A source file read in blocks: single bytes, runs taken in place, the end and closing.

#include "tools/scripter/source_buffer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/testing/temp_dir.h"

namespace {

// The bytes 0 to 255, twice, and a few more: every value, across the ends of blocks.
std::string AllBytes() {
  std::string bytes;
  for (int round = 0; round < 2; ++round) {
    for (int c = 0; c < 256; ++c) bytes += static_cast<char>(c);
  }
  return bytes + "end";
}

// Reads the whole file through `buffer`: odd positions one at a time with Get, and from even
// ones whatever was read ahead, in one piece.
std::string ReadAll(SourceBuffer* buffer) {
  std::string read;
  for (;;) {
    if (read.size() % 2 == 0 && buffer->Ahead() != buffer->AheadEnd()) {
      read.append(buffer->Ahead(), buffer->AheadEnd());
      buffer->Take(static_cast<size_t>(buffer->AheadEnd() - buffer->Ahead()));
      continue;
    }
    const int c = buffer->Get();
    if (c == EOF) return read;
    EXPECT_GE(c, 0);
    EXPECT_LE(c, 255);
    read += static_cast<char>(c);
  }
}

TEST(SourceBuffer, GivesEveryByteInOrderWhateverTheBlockSize) {
  TempDir dir;
  dir.Write("a.bas", AllBytes());
  for (size_t block_size : {size_t{0}, size_t{1}, size_t{2}, size_t{7}, size_t{255},
                            size_t{256}, kSourceBlockSize}) {
    SourceBuffer buffer;
    std::FILE* file = std::fopen(dir.At("a.bas").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    buffer.Open(file, block_size);
    EXPECT_EQ(buffer.File(), file);
    EXPECT_EQ(ReadAll(&buffer), AllBytes()) << block_size;
    // At the end it stays at the end.
    EXPECT_EQ(buffer.Get(), EOF);
    EXPECT_EQ(buffer.Ahead(), buffer.AheadEnd());
    EXPECT_FALSE(std::ferror(buffer.File()));
  }
}

TEST(SourceBuffer, ReadsAheadNoMoreThanABlock) {
  TempDir dir;
  dir.Write("a.bas", "abcdefgh");
  SourceBuffer buffer;
  buffer.Open(std::fopen(dir.At("a.bas").c_str(), "rb"), 3);
  EXPECT_EQ(buffer.Ahead(), buffer.AheadEnd());  // nothing read before the first Get
  EXPECT_EQ(buffer.Get(), 'a');
  EXPECT_EQ(std::string(buffer.Ahead(), buffer.AheadEnd()), "bc");
  buffer.Take(1);
  EXPECT_EQ(buffer.Get(), 'c');
  EXPECT_EQ(buffer.Ahead(), buffer.AheadEnd());
  EXPECT_EQ(buffer.Get(), 'd');
  EXPECT_EQ(std::string(buffer.Ahead(), buffer.AheadEnd()), "ef");
}

TEST(SourceBuffer, WithoutAFileAndAfterClosingGivesTheEnd) {
  TempDir dir;
  dir.Write("a.bas", "abc");
  dir.Write("b.bas", "xyz");
  SourceBuffer buffer;
  EXPECT_EQ(buffer.File(), nullptr);
  EXPECT_EQ(buffer.Get(), EOF);

  buffer.Open(std::fopen(dir.At("a.bas").c_str(), "rb"));
  EXPECT_EQ(buffer.Get(), 'a');
  // Opening the next file closes the first and forgets what was read ahead of it.
  buffer.Open(std::fopen(dir.At("b.bas").c_str(), "rb"), 2);
  EXPECT_EQ(ReadAll(&buffer), "xyz");
  buffer.Close();
  EXPECT_EQ(buffer.File(), nullptr);
  EXPECT_EQ(buffer.Ahead(), buffer.AheadEnd());
  EXPECT_EQ(buffer.Get(), EOF);
  buffer.Close();  // closing twice is harmless
}

TEST(SourceBuffer, AnEmptyFileEndsAtOnce) {
  TempDir dir;
  dir.Write("a.bas", "");
  SourceBuffer buffer;
  buffer.Open(std::fopen(dir.At("a.bas").c_str(), "rb"));
  EXPECT_EQ(buffer.Get(), EOF);
  EXPECT_FALSE(std::ferror(buffer.File()));
}

}  // namespace
