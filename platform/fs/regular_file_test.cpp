// Regular files as both backends give them: opening only what is a regular file, and
// replacing a file's content through a temporary file beside it. What only one backend
// keeps or refuses is in regular_file_posix_test.cpp and regular_file_win32_test.cpp.
#include "platform/fs/regular_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/fs/testing/scratch.h"

namespace {

// ---------------------------------------------------------------------------------------------
// OpenRegularFile

TEST(OpenRegularFile, OpensARegularFileUnderItsHomeName) {
  Scratch dir;
  dir.Write("Src/A.txt", "content");
  for (const std::string& name :
       {dir.At("Src/A.txt"), dir.At("src\\a.TXT"), dir.Home("SRC/A.txt")}) {
    std::FILE* stream = nullptr;
    ASSERT_EQ(fs::OpenRegularFile(name.c_str(), &stream), fs::OpenResult::Opened) << name;
    EXPECT_EQ(ReadStream(stream), "content");
    std::fclose(stream);
  }
}

TEST(OpenRegularFile, ADirectoryIsNotOpened) {
  Scratch dir;
  dir.MakeDirectory("directory.txt");
  std::FILE* stream = reinterpret_cast<std::FILE*>(1);
  EXPECT_EQ(fs::OpenRegularFile(dir.At("directory.txt").c_str(), &stream),
            fs::OpenResult::NotRegular);
  EXPECT_EQ(stream, nullptr);
}

TEST(OpenRegularFile, MissingFileFailsWithTheLastErrorSet) {
  Scratch dir;
  std::FILE* stream = nullptr;
  errno = 0;
  EXPECT_EQ(fs::OpenRegularFile(dir.At("missing.txt").c_str(), &stream), fs::OpenResult::Failed);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(fs::OpenRegularFile(dir.At("missing/a.txt").c_str(), &stream),
            fs::OpenResult::Failed);
  EXPECT_EQ(errno, ENOENT);
}

// ---------------------------------------------------------------------------------------------
// ReplaceFileContent

TEST(ReplaceFileContent, NewContentAndNothingElseLeft) {
  Scratch dir;
  dir.Write("t/a.txt", "old content");
  ASSERT_EQ(fs::ReplaceFileContent(dir.At("t/a.txt").c_str(), "new", 3),
            fs::ReplaceResult::Replaced);
  EXPECT_EQ(dir.Read("t/a.txt"), "new");
  EXPECT_EQ(dir.Names("t"), std::vector<std::string>{"a.txt"});
}

TEST(ReplaceFileContent, EmptyContentLeavesAnEmptyFile) {
  Scratch dir;
  dir.Write("a.txt", "old");
  ASSERT_EQ(fs::ReplaceFileContent(dir.At("a.txt").c_str(), "", 0), fs::ReplaceResult::Replaced);
  EXPECT_TRUE(dir.Exists("a.txt"));
  EXPECT_EQ(dir.Read("a.txt"), "");
}

TEST(ReplaceFileContent, HomeNameWithBackslashes) {
  Scratch dir;
  dir.Write("Src/a.txt", "old");
  for (const std::string& home : {dir.At("src\\a.txt"), dir.Home("Src/a.txt")}) {
    ASSERT_EQ(fs::ReplaceFileContent(home.c_str(), "new", 3), fs::ReplaceResult::Replaced);
    EXPECT_EQ(dir.Read("Src/a.txt"), "new");
    EXPECT_EQ(dir.Names("Src"), std::vector<std::string>{"a.txt"});
  }
}

TEST(ReplaceFileContent, AMissingFileIsNotCreated) {
  Scratch dir;
  errno = 0;
  EXPECT_EQ(fs::ReplaceFileContent(dir.At("missing.txt").c_str(), "new", 3),
            fs::ReplaceResult::CannotCreate);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(dir.CountEntries(), 0u);
}

// What the hook sees while a replacement is in flight.
struct InFlight {
  std::string temporary;
  std::vector<std::string> names;
  std::string original;
  std::string content;
};
InFlight seen;
const Scratch* seen_in = nullptr;

TEST(ReplaceFileContent, TheNewContentIsInATemporaryFileBesideTheOriginalFirst) {
  Scratch dir;
  dir.Write("t/a.txt", "old");
  seen = InFlight();
  seen_in = &dir;
  fs::SetReplaceHook([](const char* temporary) {
    seen.temporary = temporary;
    seen.names = seen_in->Names("t");
    seen.original = seen_in->Read("t/a.txt");
    seen.content = Slurp(temporary);
  });
  const fs::ReplaceResult result = fs::ReplaceFileContent(dir.At("t/a.txt").c_str(), "new", 3);
  fs::SetReplaceHook(nullptr);
  ASSERT_EQ(result, fs::ReplaceResult::Replaced);
  ASSERT_EQ(seen.names.size(), 2u);
  EXPECT_EQ(seen.names[0].compare(0, 9, ".replace-"), 0) << seen.names[0];
  EXPECT_EQ(seen.names[0].size(), 15u);
  EXPECT_EQ(seen.names[1], "a.txt");
  EXPECT_EQ(seen.temporary, dir.At("t/" + seen.names[0]));
  EXPECT_EQ(seen.original, "old");
  EXPECT_EQ(seen.content, "new");
  EXPECT_EQ(dir.Names("t"), std::vector<std::string>{"a.txt"});
  EXPECT_EQ(dir.Read("t/a.txt"), "new");
}

}  // namespace
