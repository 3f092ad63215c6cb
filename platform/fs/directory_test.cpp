// Directory listing as both backends give it. The attribute words of links, FIFOs and dot
// names are in directory_posix_test.cpp, those the system keeps itself in
// directory_win32_test.cpp.
#include "platform/fs/directory.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/fs/testing/scratch.h"

namespace {

TEST(ListDirectory, EveryEntryAndAPlainDirectoryWithTheDirectoryBitAlone) {
  Scratch dir;
  dir.Write("t/file.txt", "x");
  dir.Write("t/readme", "x");
  dir.Write("t/sub/inner", "x");
  fs::ListResult result;
  const std::map<std::string, unsigned> listed = Listing(dir.At("t"), &result);
  EXPECT_EQ(result, fs::ListResult::Listed);
  std::vector<std::string> names;
  for (const auto& [name, attributes] : listed) names.push_back(name);
  // The map sorts the names, so the order in which the system delivers them does not matter here.
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", "file.txt", "readme", "sub"}));
  // The walk enters what carries exactly the directory bit.
  EXPECT_EQ(listed.at("sub"), fs::kAttributeDirectory);
  for (const char* file : {"file.txt", "readme"}) {
    // Only these two bits are checked, because Win32 may set others on a plain file, such as
    // archive (0x20).
    EXPECT_EQ(listed.at(file) & (fs::kAttributeDirectory | fs::kAttributeLink), 0u) << file;
  }
  for (const char* dot : {".", ".."}) {
    // Not compared for equality: on POSIX the dot names carry the hidden bit as well.
    EXPECT_NE(listed.at(dot) & fs::kAttributeDirectory, 0u) << dot;
  }
}

TEST(ListDirectory, HomeNamesWithBackslashesAndAnotherLetterCase) {
  Scratch dir;
  dir.Write("Src/Sub/a.txt", "x");
  fs::ListResult result;
  // On POSIX a spelling that does not exist as written is a miss for opendir, and NativePath then
  // has to find the real directory. The names that end in a separator must work too.
  for (const std::string& name :
       {dir.Home("Src/Sub"), dir.At("src\\SUB"), dir.Home("SRC/sub/"), dir.At("Src/Sub/")}) {
    const std::map<std::string, unsigned> listed = Listing(name, &result);
    EXPECT_EQ(result, fs::ListResult::Listed) << name;
    EXPECT_EQ(listed.count("a.txt"), 1u) << name;
  }
}

TEST(ListDirectory, WhatCannotBeEntered) {
  Scratch dir;
  dir.Write("file.txt", "x");
  // A file is told from a missing name by the error number alone, as the result is CannotEnter for
  // both. The empty path is never handed to opendir on POSIX; its ENOENT comes from the failing
  // stat.
  const std::vector<std::pair<std::string, int>> cases = {
      {dir.At("missing"), ENOENT},
      {dir.At("missing/below"), ENOENT},
      {dir.At("file.txt"), ENOTDIR},
      {"", ENOENT},
  };
  for (const auto& [path, error] : cases) {
    // Cleared for each row, so that the number checked cannot be left over from the row before.
    errno = 0;
    fs::ListResult result;
    EXPECT_TRUE(Listing(path, &result).empty());
    EXPECT_EQ(result, fs::ListResult::CannotEnter) << path;
    EXPECT_EQ(errno, error) << path;
  }
}

}  // namespace
