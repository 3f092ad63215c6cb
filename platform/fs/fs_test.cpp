#include "platform/fs/fs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <stdexcept>
#include <string>

#include "tools/common/testing/temp_dir.h"

namespace {

// A test's temporary directory, with the names and checks these tests need.
class Scratch : public TempDir {
 public:
  // The name of `relative` as the home platform spells it: every "/" a "\".
  std::string Home(const std::string& relative) const { return Backslashes(At(relative)); }

  std::string Read(const std::string& relative) const { return ReadText(relative); }
  void MakeDirectory(const std::string& relative) const {
    std::filesystem::create_directories(At(relative));
  }
  bool IsDirectory(const std::string& relative) const {
    return std::filesystem::is_directory(std::filesystem::symlink_status(At(relative)));
  }
  // Number of entries directly inside `relative` ("" for the directory itself).
  size_t CountEntries(const std::string& relative = "") const {
    return ::CountEntries(relative.empty() ? path() : At(relative));
  }

  static std::string Backslashes(std::string name) {
    for (char& c : name) {
      if (c == '/') c = '\\';
    }
    return name;
  }
};

std::string ReadStream(std::FILE* stream) {
  std::string text;
  char buffer[256];
  size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, stream)) > 0) text.append(buffer, count);
  return text;
}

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
// OpenFile

TEST(OpenFile, ReadsAFileNamedWithBackslashesInAnotherLetterCase) {
  Scratch scratch;
  scratch.Write("Sounds/Boom.WAV", "boom");
  std::FILE* stream = fs::OpenFile(scratch.Home("sounds/boom.wav").c_str(), "rb");
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(ReadStream(stream), "boom");
  std::fclose(stream);
}

TEST(OpenFile, ReadsARelativeHomeNameFromTheWorkingDirectory) {
  Scratch scratch;
  scratch.Write("Sounds/Boom.WAV", "boom");
  WorkingDirectory in(scratch.path());
  std::FILE* stream = fs::OpenFile("sounds\\boom.wav", "rb");
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(ReadStream(stream), "boom");
  std::fclose(stream);
}

TEST(OpenFile, WritingCreatesTheFileInTheDirectoryTheBackslashesName) {
  Scratch scratch;
  scratch.MakeDirectory("out");
  std::FILE* stream = fs::OpenFile(scratch.Home("out/new.bin").c_str(), "wb");
  ASSERT_NE(stream, nullptr);
  std::fputs("data", stream);
  std::fclose(stream);
  EXPECT_EQ(scratch.Read("out/new.bin"), "data");
  // No file whose name contains a backslash was made.
  EXPECT_EQ(scratch.CountEntries(), 1u);
  EXPECT_EQ(scratch.CountEntries("out"), 1u);
}

TEST(OpenFile, WritingGoesIntoAnExistingDirectoryOfAnotherLetterCase) {
  Scratch scratch;
  scratch.MakeDirectory("Stream");
  std::FILE* stream = fs::OpenFile(scratch.Home("stream/new.bin").c_str(), "wb");
  ASSERT_NE(stream, nullptr);
  std::fclose(stream);
  EXPECT_TRUE(scratch.Exists("Stream/new.bin"));
  EXPECT_FALSE(scratch.Exists("stream"));
}

TEST(OpenFile, WritingReplacesAnExistingFileOfAnotherLetterCase) {
  // The home file system ignores case: the existing file is the one that is written.
  Scratch scratch;
  scratch.Write("Sounds/Boom.WAV", "old content");
  std::FILE* stream = fs::OpenFile(scratch.Home("sounds/boom.wav").c_str(), "wb");
  ASSERT_NE(stream, nullptr);
  std::fputs("new", stream);
  std::fclose(stream);
  EXPECT_EQ(scratch.Read("Sounds/Boom.WAV"), "new");
  EXPECT_EQ(scratch.CountEntries("Sounds"), 1u);
}

TEST(OpenFile, MissingFileFailsWithTheLastErrorSet) {
  Scratch scratch;
  fs::SetLastError(0);
  EXPECT_EQ(fs::OpenFile(scratch.Home("missing.wav").c_str(), "rb"), nullptr);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_STREQ(fs::LastErrorText(), std::strerror(ENOENT));
}

TEST(OpenFile, ADirectoryIsNoFileInAnyMode) {
  Scratch scratch;
  scratch.MakeDirectory("Take.wav");
  for (const char* mode : {"rb", "wb", "r+b"}) {
    SCOPED_TRACE(mode);
    fs::SetLastError(0);
    EXPECT_EQ(fs::OpenFile(scratch.Home("take.wav").c_str(), mode), nullptr);
    EXPECT_EQ(errno, EISDIR);
  }
  EXPECT_TRUE(scratch.IsDirectory("Take.wav"));
}

TEST(OpenFile, WritingIntoAMissingDirectoryFailsAndCreatesNothing) {
  Scratch scratch;
  EXPECT_EQ(fs::OpenFile(scratch.Home("missing/new.bin").c_str(), "wb"), nullptr);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(scratch.CountEntries(), 0u);
}

// ---------------------------------------------------------------------------------------------
// RemoveFile

TEST(RemoveFile, RemovesAFileNamedWithBackslashesInAnotherLetterCase) {
  Scratch scratch;
  scratch.Write("Sounds/Boom.WAV", "x");
  EXPECT_EQ(fs::RemoveFile(scratch.Home("sounds/boom.wav").c_str()), 0);
  EXPECT_FALSE(scratch.Exists("Sounds/Boom.WAV"));
  EXPECT_TRUE(scratch.IsDirectory("Sounds"));
}

TEST(RemoveFile, MissingFileFailsWithTheLastErrorSet) {
  Scratch scratch;
  fs::SetLastError(0);
  EXPECT_EQ(fs::RemoveFile(scratch.Home("missing.bin").c_str()), -1);
  EXPECT_EQ(errno, ENOENT);
}

// ---------------------------------------------------------------------------------------------
// IsSameFile

TEST(IsSameFile, TrueForTheOpenFileUnderAnySpellingOfItsName) {
  Scratch scratch;
  scratch.Write("Sounds/Boom.WAV", "x");
  std::FILE* stream = std::fopen(scratch.At("Sounds/Boom.WAV").c_str(), "rb");
  ASSERT_NE(stream, nullptr);
  EXPECT_TRUE(fs::IsSameFile(stream, scratch.At("Sounds/Boom.WAV").c_str()));
  EXPECT_TRUE(fs::IsSameFile(stream, scratch.Home("Sounds/Boom.WAV").c_str()));
  EXPECT_TRUE(fs::IsSameFile(stream, scratch.Home("sounds/boom.wav").c_str()));
  EXPECT_TRUE(fs::IsSameFile(stream, scratch.Home("Sounds/../Sounds/Boom.WAV").c_str()));
  std::fclose(stream);
}

TEST(IsSameFile, TrueForAHardLinkToTheOpenFile) {
  Scratch scratch;
  scratch.Write("a.wav", "x");
  ASSERT_EQ(link(scratch.At("a.wav").c_str(), scratch.At("b.wav").c_str()), 0);
  std::FILE* stream = std::fopen(scratch.At("a.wav").c_str(), "rb");
  ASSERT_NE(stream, nullptr);
  EXPECT_TRUE(fs::IsSameFile(stream, scratch.At("b.wav").c_str()));
  std::fclose(stream);
}

TEST(IsSameFile, FalseForAnotherFileWithTheSameContent) {
  Scratch scratch;
  scratch.Write("a.wav", "same");
  scratch.Write("b.wav", "same");
  std::FILE* stream = std::fopen(scratch.At("a.wav").c_str(), "rb");
  ASSERT_NE(stream, nullptr);
  EXPECT_FALSE(fs::IsSameFile(stream, scratch.At("b.wav").c_str()));
  std::fclose(stream);
}

TEST(IsSameFile, FalseForAMissingNameOrNoStream) {
  Scratch scratch;
  scratch.Write("a.wav", "x");
  std::FILE* stream = std::fopen(scratch.At("a.wav").c_str(), "rb");
  ASSERT_NE(stream, nullptr);
  EXPECT_FALSE(fs::IsSameFile(stream, scratch.At("missing.wav").c_str()));
  std::fclose(stream);
  EXPECT_FALSE(fs::IsSameFile(nullptr, scratch.At("a.wav").c_str()));
}

// ---------------------------------------------------------------------------------------------
// CreateOneDirectory

TEST(CreateOneDirectory, CreatesOneDirectoryThenReportsItExists) {
  Scratch scratch;
  EXPECT_EQ(fs::CreateOneDirectory(scratch.Home("new").c_str()), fs::DirectoryResult::Created);
  EXPECT_TRUE(scratch.IsDirectory("new"));
  EXPECT_EQ(fs::CreateOneDirectory(scratch.Home("new").c_str()), fs::DirectoryResult::AlreadyExists);
  // A trailing separator names the same directory.
  EXPECT_EQ(fs::CreateOneDirectory(scratch.Home("new/").c_str()), fs::DirectoryResult::AlreadyExists);
}

TEST(CreateOneDirectory, BackslashesSeparateDirectories) {
  Scratch scratch;
  scratch.MakeDirectory("a");
  EXPECT_EQ(fs::CreateOneDirectory(scratch.Home("a/b").c_str()), fs::DirectoryResult::Created);
  EXPECT_TRUE(scratch.IsDirectory("a/b"));
  EXPECT_EQ(scratch.CountEntries(), 1u);
}

TEST(CreateOneDirectory, CreatesInsideAnExistingParentOfAnotherLetterCase) {
  Scratch scratch;
  scratch.MakeDirectory("Stream");
  EXPECT_EQ(fs::CreateOneDirectory(scratch.Home("STREAM/sub").c_str()), fs::DirectoryResult::Created);
  EXPECT_TRUE(scratch.IsDirectory("Stream/sub"));
  EXPECT_EQ(scratch.CountEntries(), 1u);
  EXPECT_EQ(fs::CreateOneDirectory(scratch.Home("stream").c_str()), fs::DirectoryResult::AlreadyExists);
}

TEST(CreateOneDirectory, MissingParentIsPathNotFound) {
  Scratch scratch;
  EXPECT_EQ(fs::CreateOneDirectory(scratch.Home("a/b").c_str()), fs::DirectoryResult::PathNotFound);
  EXPECT_EQ(scratch.CountEntries(), 0u);
}

TEST(CreateOneDirectory, ExistingRegularFileIsAlreadyExists) {
  // mkdir reports EEXIST for any existing name, as CreateDirectoryA reports ERROR_ALREADY_EXISTS.
  Scratch scratch;
  scratch.Write("file", "x");
  EXPECT_EQ(fs::CreateOneDirectory(scratch.Home("file").c_str()), fs::DirectoryResult::AlreadyExists);
}

TEST(CreateOneDirectory, ParentThatIsARegularFileIsAnotherError) {
  Scratch scratch;
  scratch.Write("file", "x");
  EXPECT_EQ(fs::CreateOneDirectory(scratch.Home("file/sub").c_str()), fs::DirectoryResult::OtherError);
  EXPECT_EQ(errno, ENOTDIR);
}

// ---------------------------------------------------------------------------------------------
// SplitPath

struct SplitCase {
  const char* path;
  const char* directory;
  const char* name;
  const char* extension;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << '"' << c.path << '"'; }

class SplitPathTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitPathTest, SplitsIntoDirectoryNameAndExtension) {
  const SplitCase& c = GetParam();
  std::string drive = "stale";
  std::string directory = "stale";
  std::string name = "stale";
  std::string extension = "stale";
  fs::SplitPath(c.path, &drive, &directory, &name, &extension);
  EXPECT_EQ(drive, "");
  EXPECT_EQ(directory, c.directory);
  EXPECT_EQ(name, c.name);
  EXPECT_EQ(extension, c.extension);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitPathTest,
    ::testing::Values(
        // The drive is always empty here, so a drive letter stays in the directory.
        SplitCase{"c:\\snd\\boom.wav", "c:\\snd\\", "boom", ".wav"},
        SplitCase{"snd/boom.wav", "snd/", "boom", ".wav"},
        SplitCase{"a/b\\c/d.e", "a/b\\c/", "d", ".e"},
        SplitCase{"/abs/dir/file", "/abs/dir/", "file", ""},
        SplitCase{"take", "", "take", ""},
        SplitCase{"dir\\", "dir\\", "", ""},
        SplitCase{"a\\b\\c", "a\\b\\", "c", ""},
        // The extension starts at the last dot of the final component only.
        SplitCase{"file.tar.gz", "", "file.tar", ".gz"},
        SplitCase{"dir.d\\file", "dir.d\\", "file", ""},
        SplitCase{"dir.d\\", "dir.d\\", "", ""},
        SplitCase{"name.", "", "name", "."},
        SplitCase{".wav", "", "", ".wav"},
        SplitCase{"", "", "", ""}));

TEST(SplitPath, AnyOutputMayBeAbsent) {
  std::string directory;
  fs::SplitPath("c:\\snd\\boom.wav", nullptr, &directory, nullptr, nullptr);
  EXPECT_EQ(directory, "c:\\snd\\");
  std::string extension;
  fs::SplitPath("c:\\snd\\boom.wav", nullptr, nullptr, nullptr, &extension);
  EXPECT_EQ(extension, ".wav");
  fs::SplitPath("c:\\snd\\boom.wav", nullptr, nullptr, nullptr, nullptr);
}

TEST(SplitPath, NoPathGivesEmptyParts) {
  std::string drive = "x", directory = "x", name = "x", extension = "x";
  fs::SplitPath(nullptr, &drive, &directory, &name, &extension);
  EXPECT_EQ(drive, "");
  EXPECT_EQ(directory, "");
  EXPECT_EQ(name, "");
  EXPECT_EQ(extension, "");
}

// ---------------------------------------------------------------------------------------------
// Last error

TEST(LastError, TextIsTheRuntimesTextForTheLastErrorNumber) {
  fs::SetLastError(ENOENT);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_STREQ(fs::LastErrorText(), std::strerror(ENOENT));
  fs::SetLastError(ENAMETOOLONG);
  EXPECT_STREQ(fs::LastErrorText(), std::strerror(ENAMETOOLONG));
  fs::SetLastError(0);
  EXPECT_EQ(errno, 0);
}

}  // namespace
