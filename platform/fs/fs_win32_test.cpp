// The Win32 backend: names go to the system as given, with their drive letters, and the file
// system itself ignores letter case.
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/fs/fs.h"
#include "platform/fs/testing/scratch.h"

namespace {

TEST(NativePath, NamesGoToTheSystemAsGiven) {
  for (const char* name : {"", "a\\b/c.wav", "Z:\\tmp\\Sounds\\BOOM.wav", "back\\slash.h"}) {
    EXPECT_EQ(fs::NativePath(name), name);
    EXPECT_EQ(fs::NativePathToCreate(name), name);
  }
}

TEST(OpenFile, ReadsAndWritesUnderANameWithADriveLetter) {
  Scratch scratch;
  const std::string home = scratch.Home("Sounds/Boom.WAV");
  ASSERT_TRUE(home.size() > 2 && std::isalpha(static_cast<unsigned char>(home[0])) &&
              home[1] == ':')
      << home;
  scratch.MakeDirectory("Sounds");
  std::FILE* stream = fs::OpenFile(home.c_str(), "wb");
  ASSERT_NE(stream, nullptr);
  std::fputs("boom", stream);
  std::fclose(stream);
  // The same file under the other drive letter case and the other separator.
  std::string other = scratch.At("SOUNDS/boom.wav");
  other[0] = static_cast<char>(std::islower(static_cast<unsigned char>(other[0]))
                                   ? std::toupper(static_cast<unsigned char>(other[0]))
                                   : std::tolower(static_cast<unsigned char>(other[0])));
  stream = fs::OpenFile(other.c_str(), "rb");
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(ReadStream(stream), "boom");
  std::fclose(stream);
}

TEST(OpenFile, WritingANameOfAnotherLetterCaseWritesTheExistingFile) {
  // The home file system ignores case: -bin Hello writes hello.bin.
  Scratch scratch;
  scratch.Write("hello.bin", "old");
  std::FILE* stream = fs::OpenFile(scratch.Home("Hello.bin").c_str(), "wb");
  ASSERT_NE(stream, nullptr);
  std::fputs("new", stream);
  std::fclose(stream);
  EXPECT_EQ(scratch.Names(), std::vector<std::string>{"hello.bin"});
  EXPECT_EQ(scratch.Read("hello.bin"), "new");
}

TEST(RemoveFile, RemovesAFileNamedInAnotherLetterCase) {
  Scratch scratch;
  scratch.Write("Sounds/Boom.WAV", "x");
  EXPECT_EQ(fs::RemoveFile(scratch.Home("sounds/boom.wav").c_str()), 0);
  EXPECT_EQ(scratch.CountEntries("Sounds"), 0u);
}

TEST(IsSameFile, ComparesVolumeAndFileIndexWhateverOpensTheName) {
  Scratch scratch;
  scratch.Write("a.wav", "x");
  std::FILE* stream = std::fopen(scratch.At("a.wav").c_str(), "rb");
  ASSERT_NE(stream, nullptr);
  // Another process or stream holding the file open changes nothing.
  const HANDLE other = CreateFileA(scratch.At("a.wav").c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                   nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(fs::IsSameFile(stream, scratch.Home("A.WAV").c_str()));
  CloseHandle(other);
  std::fclose(stream);
}

}  // namespace
