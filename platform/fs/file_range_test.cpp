// Byte ranges as both backends give them: reads at a position that leave the stream alone,
// and ranges appended to another file, in the system or through the buffer.
#include "platform/fs/file_range.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/testing/temp_dir.h"

namespace {

// `size` bytes that differ from their neighbours: a copy from the wrong place shows.
std::vector<uint8_t> Pattern(size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
  return bytes;
}

std::vector<uint8_t> Part(const std::vector<uint8_t>& bytes, size_t at, size_t count) {
  return std::vector<uint8_t>(bytes.begin() + at, bytes.begin() + at + count);
}

struct Files {
  TempDir dir;
  std::FILE* in = nullptr;
  std::FILE* out = nullptr;
  explicit Files(const std::vector<uint8_t>& input) {
    dir.Write("in.bin", input);
    in = std::fopen(dir.At("in.bin").c_str(), "rb");
    out = std::fopen(dir.At("out.bin").c_str(), "wb");
  }
  ~Files() {
    if (in != nullptr) std::fclose(in);
    if (out != nullptr) std::fclose(out);
  }
  std::vector<uint8_t> Output() {
    std::fflush(out);
    return dir.Read("out.bin");
  }
};

TEST(ReadAt, ReadsAtThePositionAndLeavesTheStreamWhereItWas) {
  const std::vector<uint8_t> bytes = Pattern(100000);
  Files files(bytes);
  ASSERT_NE(files.in, nullptr);
  uint8_t first[10];
  ASSERT_EQ(std::fread(first, 1, sizeof first, files.in), sizeof first);
  std::vector<uint8_t> got(5000);
  EXPECT_EQ(fs::ReadAt(files.in, 77777, got.data(), got.size()), got.size());
  EXPECT_EQ(got, Part(bytes, 77777, 5000));
  uint8_t next[10];
  ASSERT_EQ(std::fread(next, 1, sizeof next, files.in), sizeof next);
  EXPECT_EQ(std::vector<uint8_t>(next, next + 10), Part(bytes, 10, 10));
}

TEST(ReadAt, StopsAtTheEndOfTheFile) {
  const std::vector<uint8_t> bytes = Pattern(1000);
  Files files(bytes);
  std::vector<uint8_t> got(300, 0);
  errno = 0;
  EXPECT_EQ(fs::ReadAt(files.in, 900, got.data(), got.size()), 100u);
  EXPECT_EQ(Part(got, 0, 100), Part(bytes, 900, 100));
  EXPECT_EQ(fs::ReadAt(files.in, 1000, got.data(), got.size()), 0u);
  EXPECT_EQ(fs::ReadAt(files.in, 5000, got.data(), got.size()), 0u);
  EXPECT_EQ(errno, 0);
}

TEST(CopyRange, AppendsTheRangeAfterWhatTheStreamHolds) {
  const std::vector<uint8_t> bytes = Pattern(60000);
  // Buffers smaller than the range, of a size that does not divide it, and larger.
  for (const size_t buffer_size : {size_t{3}, size_t{4093}, size_t{1} << 20}) {
    SCOPED_TRACE(buffer_size);
    Files files(bytes);
    std::vector<uint8_t> buffer(buffer_size);
    ASSERT_EQ(std::fwrite("head", 1, 4, files.out), 4u);  // still in the stream's buffer
    EXPECT_EQ(fs::CopyRange(files.in, 1001, 50000, files.out, buffer.data(), buffer.size()),
              fs::CopyResult::Copied);
    ASSERT_EQ(std::fwrite("tail", 1, 4, files.out), 4u);
    EXPECT_EQ(fs::CopyRange(files.in, 0, 0, files.out, buffer.data(), buffer.size()),
              fs::CopyResult::Copied);
    std::vector<uint8_t> expected = {'h', 'e', 'a', 'd'};
    const std::vector<uint8_t> middle = Part(bytes, 1001, 50000);
    expected.insert(expected.end(), middle.begin(), middle.end());
    expected.insert(expected.end(), {'t', 'a', 'i', 'l'});
    EXPECT_EQ(files.Output(), expected);
  }
}

TEST(CopyRange, ARangeBeyondTheEndOfTheInputIsAFailedRead) {
  const std::vector<uint8_t> bytes = Pattern(10000);
  Files files(bytes);
  std::vector<uint8_t> buffer(4096);
  errno = 0;
  EXPECT_EQ(fs::CopyRange(files.in, 9000, 2000, files.out, buffer.data(), buffer.size()),
            fs::CopyResult::ReadFailed);
  EXPECT_EQ(errno, EIO);
}

#ifndef _WIN32
TEST(CopyRange, AFullDeviceIsAFailedWrite) {
  // /dev/full is no regular file: the copy goes through the buffer and its write fails.
  const std::vector<uint8_t> bytes = Pattern(100000);
  TempDir dir;
  dir.Write("in.bin", bytes);
  std::FILE* in = std::fopen(dir.At("in.bin").c_str(), "rb");
  std::FILE* full = std::fopen("/dev/full", "wb");
  ASSERT_NE(in, nullptr);
  ASSERT_NE(full, nullptr);
  std::vector<uint8_t> buffer(8192);
  errno = 0;
  EXPECT_EQ(fs::CopyRange(in, 0, bytes.size(), full, buffer.data(), buffer.size()),
            fs::CopyResult::WriteFailed);
  EXPECT_EQ(errno, ENOSPC);
  std::fclose(in);
  std::fclose(full);
}
#endif

}  // namespace
