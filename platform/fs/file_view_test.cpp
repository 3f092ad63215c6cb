// Views of file ranges as both backends map them: any position, not only the system's
// boundaries, and no view where the range is not there.
#include "platform/fs/file_view.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>
#ifndef _WIN32
#include <unistd.h>
#endif

#include "platform/testing/temp_dir.h"

namespace {

std::vector<uint8_t> Pattern(size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 13 + i / 509);
  return bytes;
}

std::vector<uint8_t> Shown(const fs::FileView& view) {
  return std::vector<uint8_t>(view.data(), view.data() + view.size());
}

TEST(FileView, MapsRangesAtAnyPositionOneAfterTheOther) {
  const std::vector<uint8_t> bytes = Pattern(300000);
  TempDir dir;
  dir.Write("in.bin", bytes);
  std::FILE* file = std::fopen(dir.At("in.bin").c_str(), "rb");
  ASSERT_NE(file, nullptr);
  fs::FileView view;
  // The start, a position off every boundary, one on the 64 KB boundary, the very end.
  const struct {
    uint64_t position;
    size_t size;
  } ranges[] = {{0, 10}, {70001, 100000}, {65536, 4096}, {299999, 1}, {1, 299999}};
  for (const auto& range : ranges) {
    SCOPED_TRACE(range.position);
    ASSERT_TRUE(view.Map(file, range.position, range.size));
    EXPECT_EQ(Shown(view), std::vector<uint8_t>(bytes.begin() + range.position,
                                                bytes.begin() + range.position + range.size));
  }
  view.Unmap();
  EXPECT_EQ(view.data(), nullptr);
  EXPECT_EQ(view.size(), 0u);
  std::fclose(file);
}

TEST(FileView, RefusesARangeBeyondTheEndAndAnEmptyOne) {
  TempDir dir;
  dir.Write("in.bin", Pattern(5000));
  std::FILE* file = std::fopen(dir.At("in.bin").c_str(), "rb");
  ASSERT_NE(file, nullptr);
  fs::FileView view;
  ASSERT_TRUE(view.Map(file, 0, 5000));
  EXPECT_FALSE(view.Map(file, 4000, 1001));
  EXPECT_EQ(view.data(), nullptr);  // the earlier view is gone too
  EXPECT_FALSE(view.Map(file, 6000, 1));
  EXPECT_FALSE(view.Map(file, 0, 0));
  std::fclose(file);
}

TEST(FileView, OneViewMapsTwoFilesInTurn) {
  // What the backend keeps of the first file must not show through when the view maps the
  // second, of another size and content, nor after ReleaseFile when it maps the first again.
  const std::vector<uint8_t> first = Pattern(200000);
  std::vector<uint8_t> second(90000);
  for (size_t i = 0; i < second.size(); ++i) second[i] = static_cast<uint8_t>(255 - i % 251);
  TempDir dir;
  dir.Write("first.bin", first);
  dir.Write("second.bin", second);
  std::FILE* a = std::fopen(dir.At("first.bin").c_str(), "rb");
  std::FILE* b = std::fopen(dir.At("second.bin").c_str(), "rb");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  fs::FileView view;
  ASSERT_TRUE(view.Map(a, 100000, 100000));
  EXPECT_EQ(Shown(view), std::vector<uint8_t>(first.begin() + 100000, first.end()));
  ASSERT_TRUE(view.Map(b, 70000, 20000));
  EXPECT_EQ(Shown(view), std::vector<uint8_t>(second.begin() + 70000, second.end()));
  EXPECT_FALSE(view.Map(b, 100000, 10)) << "beyond the second file, within the first";
  ASSERT_TRUE(view.Map(a, 0, 3));
  EXPECT_EQ(Shown(view), std::vector<uint8_t>(first.begin(), first.begin() + 3));
  view.Unmap();
  view.ReleaseFile();
  ASSERT_TRUE(view.Map(b, 1, 2));
  EXPECT_EQ(Shown(view), std::vector<uint8_t>(second.begin() + 1, second.begin() + 3));
  view.Unmap();
  std::fclose(a);
  std::fclose(b);
}

#ifndef _WIN32
TEST(FileView, RefusesWhatIsNoRegularFile) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  std::FILE* read_end = fdopen(fds[0], "rb");
  ASSERT_EQ(write(fds[1], "abcdef", 6), 6);
  fs::FileView view;
  EXPECT_FALSE(view.Map(read_end, 0, 6));
  std::fclose(read_end);
  close(fds[1]);
}
#endif

}  // namespace
