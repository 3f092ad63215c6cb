// The Win32 backend's listing: the attribute word is the system's own, every bit included.
#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/fs/directory.h"
#include "platform/fs/testing/scratch.h"

namespace {

TEST(ListDirectory, TheSystemsAttributeWordWithEveryBit) {
  Scratch dir;
  dir.Write("t/plain.txt", "x");
  dir.Write("t/marked.txt", "x");
  dir.MakeDirectory("t/sub");
  dir.MakeDirectory("t/flagged");
  // Hidden (0x2) and read-only (0x1) are set together. Read-only has no constant in directory.h,
  // so it shows that bits unknown to the portable code come through as well.
  ASSERT_TRUE(SetFileAttributesA(dir.At("t/marked.txt").c_str(),
                                 FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(SetFileAttributesA(dir.At("t/flagged").c_str(),
                                 FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN));
  fs::ListResult result;
  std::map<std::string, unsigned> listed = Listing(dir.Home("t"), &result);
  ASSERT_EQ(result, fs::ListResult::Listed);
  for (const auto& [name, attributes] : listed) {
    // Asks the system again for each name, "." and ".." included, and expects the identical word
    // with nothing masked out.
    EXPECT_EQ(attributes, GetFileAttributesA(dir.At("t/" + name).c_str())) << name;
  }
  EXPECT_EQ(listed.at("sub"), fs::kAttributeDirectory);
  EXPECT_EQ(listed.at("flagged"), fs::kAttributeDirectory | fs::kAttributeHidden);
  // Masked, since the system may add bits of its own to a file, such as archive.
  EXPECT_EQ(listed.at("marked.txt") & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY),
            static_cast<unsigned>(FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(listed.at("plain.txt") & (fs::kAttributeDirectory | fs::kAttributeHidden), 0u);
  // Win32 refuses to delete a read-only file, so the mark is taken off before the directory is
  // cleaned up.
  SetFileAttributesA(dir.At("t/marked.txt").c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
