// The POSIX backend's translation of home-platform names: a name that exists as written is
// used as written; otherwise "\" becomes "/" and letter case is ignored, but only to find
// what exists, never to pick what is created or replaced.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/fs/fs.h"
#include "platform/fs/testing/scratch.h"

namespace {

// ---------------------------------------------------------------------------------------------
// NativePath

TEST(NativePath, TurnsBackslashesIntoSlashes) {
  Scratch scratch;
  // Nothing below the scratch directory exists: only the separators change.
  EXPECT_EQ(fs::NativePath(scratch.Home("a\\b\\c.wav").c_str()), scratch.At("a/b/c.wav"));
  EXPECT_EQ(fs::NativePath(scratch.Home("a/b\\c.wav").c_str()), scratch.At("a/b/c.wav"));
}

TEST(NativePath, EmptyNameStaysEmpty) { EXPECT_EQ(fs::NativePath(""), ""); }

TEST(NativePath, NameThatExistsAsWrittenIsKept) {
  Scratch scratch;
  scratch.Write("Sounds/Boom.WAV", "x");
  EXPECT_EQ(fs::NativePath(scratch.At("Sounds/Boom.WAV").c_str()), scratch.At("Sounds/Boom.WAV"));
  EXPECT_EQ(fs::NativePath(scratch.Home("Sounds/Boom.WAV").c_str()), scratch.At("Sounds/Boom.WAV"));
}

TEST(NativePath, ANameHoldingABackslashThatExistsAsWrittenIsKept) {
  // Legal names here: a listing returns them, and they must lead back to the same entry.
  Scratch scratch;
  scratch.Write("t/back\\slash.h", "file");
  scratch.Write("t/dir\\name/a.h", "inside");
  scratch.Write("t/back/slash.h", "elsewhere");
  for (const char* name : {"t/back\\slash.h", "t/dir\\name", "t/dir\\name/a.h"}) {
    EXPECT_EQ(fs::NativePath(scratch.At(name).c_str()), scratch.At(name)) << name;
  }
  // A name that exists only after the translation is translated.
  EXPECT_EQ(fs::NativePath(scratch.At("t\\back\\slash.h").c_str()), scratch.At("t/back/slash.h"));
}

TEST(NativePath, FindsExistingComponentsInAnotherLetterCase) {
  Scratch scratch;
  scratch.Write("Sounds/Boom.WAV", "x");
  EXPECT_EQ(fs::NativePath(scratch.Home("sounds/boom.wav").c_str()), scratch.At("Sounds/Boom.WAV"));
  EXPECT_EQ(fs::NativePath(scratch.Home("SOUNDS/BOOM.wav").c_str()), scratch.At("Sounds/Boom.WAV"));
  // A trailing separator stays.
  EXPECT_EQ(fs::NativePath(scratch.Home("sounds/").c_str()), scratch.At("Sounds/"));
}

TEST(NativePath, KeepsComponentsFromTheFirstMissingOneAsWritten) {
  Scratch scratch;
  scratch.MakeDirectory("Sounds");
  EXPECT_EQ(fs::NativePath(scratch.Home("sounds/New/Deeper/x.WAV").c_str()),
            scratch.At("Sounds/New/Deeper/x.WAV"));
  EXPECT_EQ(fs::NativePath(scratch.Home("missing/sounds").c_str()), scratch.At("missing/sounds"));
}

TEST(NativePath, PrefersTheSpellingAsWrittenWhenSeveralExist) {
  Scratch scratch;
  scratch.Write("Dir/boom.wav", "lower");
  scratch.Write("Dir/Boom.wav", "upper");
  EXPECT_EQ(fs::NativePath(scratch.Home("dir/boom.wav").c_str()), scratch.At("Dir/boom.wav"));
  EXPECT_EQ(fs::NativePath(scratch.Home("dir/Boom.wav").c_str()), scratch.At("Dir/Boom.wav"));
}

TEST(NativePath, ResolvesRelativeNamesAgainstTheWorkingDirectory) {
  Scratch scratch;
  scratch.Write("Sounds/Boom.WAV", "x");
  WorkingDirectory in(scratch.path());
  EXPECT_EQ(fs::NativePath("sounds\\boom.wav"), "Sounds/Boom.WAV");
  EXPECT_EQ(fs::NativePath("SOUNDS"), "Sounds");
  EXPECT_EQ(fs::NativePath("other\\boom.wav"), "other/boom.wav");
}

TEST(NativePath, DotComponentsStillLeadToTheFile) {
  Scratch scratch;
  scratch.Write("Sounds/Boom.WAV", "content");
  const std::string native = fs::NativePath(scratch.Home("sounds/./../SOUNDS/boom.wav").c_str());
  std::FILE* stream = std::fopen(native.c_str(), "rb");
  ASSERT_NE(stream, nullptr) << native;
  EXPECT_EQ(ReadStream(stream), "content");
  std::fclose(stream);
}

// ---------------------------------------------------------------------------------------------
// NativePathToCreate

TEST(NativePathToCreate, TheLastComponentIsAsWrittenTheDirectoriesAreFound) {
  Scratch scratch;
  scratch.Write("Sounds/boom.wav", "x");
  scratch.Write("Sounds/Sub/Boom.bin", "x");
  const std::vector<std::pair<std::string, std::string>> cases = {
      // Exists as written.
      {scratch.At("Sounds/boom.wav"), scratch.At("Sounds/boom.wav")},
      {scratch.Home("Sounds/boom.wav"), scratch.At("Sounds/boom.wav")},
      // Another letter case: a new name beside the existing file.
      {scratch.Home("sounds/BOOM.wav"), scratch.At("Sounds/BOOM.wav")},
      {scratch.Home("SOUNDS/sub/boom.bin"), scratch.At("Sounds/Sub/boom.bin")},
      {scratch.Home("sounds/new/x.bin"), scratch.At("Sounds/new/x.bin")},
      // A directory: its trailing separator stays.
      {scratch.Home("sounds/SUB/"), scratch.At("Sounds/SUB/")},
      {scratch.Home("sounds/Sub/"), scratch.At("Sounds/Sub/")},
  };
  for (const auto& [name, native] : cases) {
    EXPECT_EQ(fs::NativePathToCreate(name.c_str()), native) << name;
  }
  WorkingDirectory in(scratch.path());
  EXPECT_EQ(fs::NativePathToCreate("sounds"), "sounds");
  EXPECT_EQ(fs::NativePathToCreate("Hello.bin"), "Hello.bin");
  EXPECT_EQ(fs::NativePathToCreate(""), "");
}

// ---------------------------------------------------------------------------------------------
// Creating and replacing never picks a name by letter case.

TEST(OpenFile, ReadsANameHoldingABackslashAsListed) {
  Scratch scratch;
  scratch.Write("t/back\\slash.h", "as listed");
  scratch.Write("t/back/slash.h", "translated");
  EXPECT_EQ(ReadOpened(scratch.At("t/back\\slash.h")), "as listed");
}

TEST(OpenFile, WritingCreatesTheNameAsWrittenBesideOneOfAnotherLetterCase) {
  // "-bin Hello" with an unrelated hello.bin present writes Hello.bin.
  Scratch scratch;
  scratch.Write("hello.bin", "unrelated");
  scratch.Write("Sounds/boom.bin", "unrelated too");
  WorkingDirectory in(scratch.path());
  for (const char* name : {"Hello.bin", "sounds\\Boom.bin"}) {
    ASSERT_TRUE(WriteOpened(name, "new")) << name;
  }
  EXPECT_EQ(scratch.Names(), (std::vector<std::string>{"Hello.bin", "Sounds", "hello.bin"}));
  EXPECT_EQ(scratch.Read("hello.bin"), "unrelated");
  EXPECT_EQ(scratch.Read("Hello.bin"), "new");
  EXPECT_EQ(scratch.Names("Sounds"), (std::vector<std::string>{"Boom.bin", "boom.bin"}));
  EXPECT_EQ(scratch.Read("Sounds/boom.bin"), "unrelated too");
  EXPECT_EQ(scratch.Read("Sounds/Boom.bin"), "new");
}

TEST(OpenFile, WritingReplacesTheFileThatExistsAsWritten) {
  Scratch scratch;
  scratch.Write("Sounds/Boom.WAV", "old content");
  for (const char* mode : {"wb", "r+b", "ab"}) {
    ASSERT_TRUE(WriteOpened(scratch.Home("Sounds/Boom.WAV"), mode, mode)) << mode;
  }
  // Emptied by "wb", then written over at the start and appended to.
  EXPECT_EQ(scratch.Read("Sounds/Boom.WAV"), "r+bab");
  EXPECT_EQ(scratch.CountEntries("Sounds"), 1u);
}

TEST(OpenFile, WritingBesideADirectoryOfAnotherLetterCaseCreatesAFile) {
  Scratch scratch;
  scratch.MakeDirectory("Take.wav");
  ASSERT_TRUE(WriteOpened(scratch.Home("take.wav"), ""));
  EXPECT_TRUE(scratch.IsDirectory("Take.wav"));
  EXPECT_EQ(scratch.Names(), (std::vector<std::string>{"Take.wav", "take.wav"}));
}

TEST(RemoveFile, LeavesAFileOfAnotherLetterCaseAlone) {
  Scratch scratch;
  scratch.Write("Sounds/Boom.WAV", "x");
  fs::SetLastError(0);
  EXPECT_EQ(fs::RemoveFile(scratch.Home("sounds/boom.wav").c_str()), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(scratch.Read("Sounds/Boom.WAV"), "x");
}

TEST(CreateOneDirectory, ANameOfAFileOfAnotherLetterCaseIsMadeAsWritten) {
  // A directory of another letter case is the home platform's one directory (tested with
  // both backends); a file of another case is not picked for anything.
  Scratch scratch;
  scratch.Write("hello", "a file");
  EXPECT_EQ(CreateIn(scratch, "Hello"), fs::DirectoryResult::Created);
  EXPECT_EQ(scratch.Names(), (std::vector<std::string>{"Hello", "hello"}));
  EXPECT_EQ(scratch.Read("hello"), "a file");
}

TEST(CreateOneDirectory, ParentThatIsARegularFileIsAnotherError) {
  Scratch scratch;
  scratch.Write("file", "x");
  EXPECT_EQ(CreateIn(scratch, "file/sub"), fs::DirectoryResult::OtherError);
  EXPECT_EQ(errno, ENOTDIR);
}

TEST(IsSameFile, ANameOfAnotherLetterCaseIsTheOpenFile) {
  // Writing that name would create another file here, but not at home: refusing it is safe.
  Scratch scratch;
  scratch.Write("snd.wav", "x");
  std::FILE* stream = std::fopen(scratch.At("snd.wav").c_str(), "rb");
  ASSERT_NE(stream, nullptr);
  EXPECT_TRUE(fs::IsSameFile(stream, scratch.At("SND.WAV").c_str()));
  std::fclose(stream);
}

}  // namespace
