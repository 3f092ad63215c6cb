// File images as both backends give them: a regular file mapped copy-on-write, what cannot be
// mapped read, and the guarded read over a mapping.
#include "platform/fs/file_image.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#ifndef _WIN32
#include <unistd.h>
#endif

#include "platform/testing/temp_dir.h"

namespace {

std::string Contents(const fs::FileImage& image) {
  // The length is passed explicitly: the image has no terminating zero.
  return std::string(reinterpret_cast<const char*>(image.data()), image.size());
}

TEST(FileImage, MapsARegularFileWithoutEverChangingIt) {
  TempDir dir;
  dir.Write("in.wav", std::string("RIFF and more bytes"));
  std::FILE* file = std::fopen(dir.At("in.wav").c_str(), "rb");
  ASSERT_NE(file, nullptr);
  {
    // The inner block ends the image, and with it the mapping, before the file is read again, so a
    // write that reached the file would show below.
    fs::FileImage image;
    // Only 8 of the file's 19 bytes are asked for, and the image must be no longer than that.
    ASSERT_EQ(image.Load(file, 8), fs::FileImage::LoadResult::Loaded);
    EXPECT_EQ(Contents(image), "RIFF and");
    image.data()[0] = 'X';  // the image is the run's own copy
    EXPECT_EQ(Contents(image), "XIFF and");
  }
  std::fclose(file);
  EXPECT_EQ(dir.ReadText("in.wav"), "RIFF and more bytes");
}

TEST(FileImage, AShortRegularFileIsReadNotMappedPastItsEnd) {
  TempDir dir;
  dir.Write("short", std::string("xyz"));
  std::FILE* file = std::fopen(dir.At("short").c_str(), "rb");
  ASSERT_NE(file, nullptr);
  fs::FileImage image;
  // The file has 3 bytes and 10 are asked for, so Map declines and Load reads into a buffer
  // instead. The early end sets no error number, which is why Load supplies ENODATA.
  EXPECT_EQ(image.Load(file, 10), fs::FileImage::LoadResult::ShortRead);
  EXPECT_EQ(errno, ENODATA);
  std::fclose(file);
}

#ifndef _WIN32

TEST(FileImage, ReadsWhatCannotBeMapped) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  ASSERT_EQ(write(fds[1], "abcdef", 6), 6);
  // With the writing end closed, a reader that has emptied the pipe sees the end of the data
  // instead of waiting for more.
  close(fds[1]);
  std::FILE* stream = fdopen(fds[0], "rb");
  fs::FileImage image;
  ASSERT_EQ(image.Load(stream, 4), fs::FileImage::LoadResult::Loaded);
  EXPECT_EQ(Contents(image), "abcd");
  std::fclose(stream);
}

TEST(FileImage, ReportsAShortReadFromAPipe) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  ASSERT_EQ(write(fds[1], "abc", 3), 3);
  close(fds[1]);
  std::FILE* stream = fdopen(fds[0], "rb");
  fs::FileImage image;
  // Here the read does run into that end: 3 bytes arrive where 10 were asked for. Were the writing
  // end still open, this call would block.
  EXPECT_EQ(image.Load(stream, 10), fs::FileImage::LoadResult::ShortRead);
  std::fclose(stream);
}

TEST(FileImage, AGuardedReadSurvivesAFileCutShortUnderItsMapping) {
  TempDir dir;
  dir.Write("big", std::string(3 * 65536, 'b'));
  std::FILE* file = std::fopen(dir.At("big").c_str(), "rb");
  fs::FileImage image;
  ASSERT_EQ(image.Load(file, 3 * 65536), fs::FileImage::LoadResult::Loaded);
  // The mapping keeps its full length, but only the page holding the first 100 bytes still has
  // file behind it. Touching a later page raises SIGBUS.
  ASSERT_EQ(truncate(dir.At("big").c_str(), 100), 0);

  long sum = 0;
  // The work holds nothing but references. The signal handler jumps out of it, so a destructor in
  // here would not run.
  auto read_all = [&] {
    for (size_t i = 0; i < image.size(); i += 4096) sum += image.data()[i];
  };
  EXPECT_FALSE(fs::ReadMappedSafely(read_all));
  EXPECT_EQ(errno, EIO);
  // The first read gives 'b' and the next page faults. Where pages are larger than 4096 bytes,
  // further reads fall in the first page past byte 100 and add zeros, so the sum is the same.
  EXPECT_EQ(sum, 'b') << "the first page was read before the fault";

  // The guard is gone again afterwards: a later guarded read that succeeds says so.
  long first = 0;
  auto read_first = [&] { first = image.data()[0]; };
  EXPECT_TRUE(fs::ReadMappedSafely(read_first));
  EXPECT_EQ(first, 'b');
  std::fclose(file);
}

#else

TEST(FileImage, AMappedFileCannotBeCutShortSoTheGuardedReadRunsToItsEnd) {
  TempDir dir;
  dir.Write("big", std::string(3 * 65536, 'b'));
  std::FILE* file = std::fopen(dir.At("big").c_str(), "rb");
  ASSERT_NE(file, nullptr);
  fs::FileImage image;
  ASSERT_EQ(image.Load(file, 3 * 65536), fs::FileImage::LoadResult::Loaded);
  std::error_code refused;
  // The image must still be mapped here, for that is what makes the system refuse. The error_code
  // overload reports the refusal without throwing.
  std::filesystem::resize_file(dir.At("big"), 100, refused);
  EXPECT_TRUE(refused) << "the system cut a mapped file short";
  long sum = 0;
  auto read_all = [&] {
    for (size_t i = 0; i < image.size(); i += 4096) sum += image.data()[i];
  };
  EXPECT_TRUE(fs::ReadMappedSafely(read_all));
  // 196608 bytes in steps of 4096 make 48 reads, each giving 'b'.
  EXPECT_EQ(sum, 48L * 'b');
  std::fclose(file);
}

#endif

}  // namespace
