// The file services of fs.h as both backends give them: home-platform names with either
// separator and in any letter case find what exists. What only one backend does is in
// fs_posix_test.cpp and fs_win32_test.cpp.
#include "platform/fs/fs.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>

#include "platform/fs/testing/scratch.h"

namespace {

// ---------------------------------------------------------------------------------------------
// OpenFile

TEST(OpenFile, ReadsAFileNamedWithBackslashesInAnotherLetterCase) {
  Scratch scratch;
  scratch.Write("Sounds/Boom.WAV", "boom");
  EXPECT_EQ(ReadOpened(scratch.Home("sounds/boom.wav")), "boom");
}

TEST(OpenFile, ReadsARelativeHomeNameFromTheWorkingDirectory) {
  Scratch scratch;
  scratch.Write("Sounds/Boom.WAV", "boom");
  WorkingDirectory in(scratch.path());
  // On POSIX the name becomes "sounds/boom.wav", which still names nothing, so each component is
  // searched for. The first search has an empty prefix and lists ".", giving "Sounds"; the second
  // lists "Sounds/" and gives "Sounds/Boom.WAV".
  EXPECT_EQ(ReadOpened("sounds\\boom.wav"), "boom");
}

TEST(OpenFile, WritingCreatesTheFileInTheDirectoryTheBackslashesName) {
  Scratch scratch;
  scratch.MakeDirectory("out");
  ASSERT_TRUE(WriteOpened(scratch.Home("out/new.bin"), "data"));
  EXPECT_EQ(scratch.Read("out/new.bin"), "data");
  // No file whose name contains a backslash was made.
  EXPECT_EQ(scratch.CountEntries(), 1u);
  // Had the backslash been taken as part of a file name, the new file would sit beside "out" and
  // this directory would be empty.
  EXPECT_EQ(scratch.CountEntries("out"), 1u);
}

TEST(OpenFile, WritingGoesIntoAnExistingDirectoryOfAnotherLetterCase) {
  Scratch scratch;
  scratch.MakeDirectory("Stream");
  // On POSIX only the part up to the last slash is looked up: "stream/" becomes "Stream/", and
  // "new.bin" is added as written. Without that lookup the open would fail with ENOENT where the
  // file system tells letter case apart.
  ASSERT_TRUE(WriteOpened(scratch.Home("stream/new.bin"), ""));
  EXPECT_TRUE(scratch.Exists("Stream/new.bin"));
  EXPECT_EQ(scratch.Names(), std::vector<std::string>{"Stream"});
}

TEST(OpenFile, MissingFileFailsWithTheLastErrorSet) {
  Scratch scratch;
  // Cleared first, so that ENOENT below must come from this call and not from an earlier one.
  fs::SetLastError(0);
  EXPECT_EQ(fs::OpenFile(scratch.Home("missing.wav").c_str(), "rb"), nullptr);
  EXPECT_EQ(errno, ENOENT);
  // LastErrorText reads errno at the moment it is called, so a caller must ask before another
  // library call can change it.
  EXPECT_STREQ(fs::LastErrorText(), std::strerror(ENOENT));
}

TEST(OpenFile, ADirectoryIsNoFileInAnyMode) {
  Scratch scratch;
  scratch.MakeDirectory("Take.wav");
  // On POSIX these modes take both routes: "rb" is resolved by NativePath, while "w", "a" or "+"
  // sends the other three through NativePathToCreate. The directory check comes after either one,
  // and before fopen could create or truncate anything.
  for (const char* mode : {"rb", "wb", "r+b", "ab"}) {
    for (const std::string& name : {scratch.Home("Take.wav"), scratch.At("Take.wav")}) {
      SCOPED_TRACE(std::string(mode) + " " + name);
      fs::SetLastError(0);
      EXPECT_EQ(fs::OpenFile(name.c_str(), mode), nullptr);
      EXPECT_EQ(errno, EISDIR);
    }
  }
  // Reading finds the directory in any letter case.
  EXPECT_EQ(fs::OpenFile(scratch.Home("take.wav").c_str(), "rb"), nullptr);
  // Only a reading mode is tried with this spelling. On POSIX a writing mode keeps the last
  // component as written, so "take.wav" could become a new file beside the directory "Take.wav".
  EXPECT_EQ(errno, EISDIR);
  EXPECT_TRUE(scratch.IsDirectory("Take.wav"));
}

TEST(OpenFile, ExclusiveModeCreatesANewFileButNeverReplacesOne) {
  Scratch scratch;
  scratch.Write("boom.wav.tmp", "the user's own");
  errno = 0;
  // The POSIX backend hands "wbx" to fopen unchanged. The Win32 one sees the "x", strips it to get
  // "wb" for _fdopen, and lets _O_CREAT with _O_EXCL refuse the existing name, so in neither case
  // is the old content truncated.
  EXPECT_EQ(fs::OpenFile(scratch.Home("boom.wav.tmp").c_str(), "wbx"), nullptr);
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(scratch.Read("boom.wav.tmp"), "the user's own");
  // The same mode has to succeed for a free name; otherwise the refusal above could be due to the
  // mode string itself.
  ASSERT_TRUE(WriteOpened(scratch.Home("fresh.tmp"), "new", "wbx"));
  EXPECT_EQ(scratch.Read("fresh.tmp"), "new");
}

TEST(OpenFile, WritingIntoAMissingDirectoryFailsAndCreatesNothing) {
  Scratch scratch;
  EXPECT_EQ(fs::OpenFile(scratch.Home("missing/new.bin").c_str(), "wb"), nullptr);
  EXPECT_EQ(errno, ENOENT);
  // OpenFile makes no missing parent: a directory found in no spelling stays in the path as
  // written, and the open fails on it.
  EXPECT_EQ(scratch.CountEntries(), 0u);
}

// ---------------------------------------------------------------------------------------------
// RemoveFile

TEST(RemoveFile, RemovesAFileNamedWithBackslashesInADirectoryOfAnotherLetterCase) {
  Scratch scratch;
  // The file name has the same case here as in the call below; only the directory differs. On
  // POSIX, RemoveFile resolves names as for creating, so a last component in another case would
  // not be found.
  scratch.Write("Sounds/boom.wav", "x");
  EXPECT_EQ(fs::RemoveFile(scratch.Home("sounds/boom.wav").c_str()), 0);
  EXPECT_FALSE(scratch.Exists("Sounds/boom.wav"));
  // std::remove can also delete an empty directory on POSIX, and "Sounds" is empty by now, so this
  // confirms that the whole name was used and not just its directory part.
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
  // Opened with the plain fopen and a native name, so the stream does not depend on the name
  // translation under test.
  std::FILE* stream = std::fopen(scratch.At("Sounds/Boom.WAV").c_str(), "rb");
  ASSERT_NE(stream, nullptr);
  EXPECT_TRUE(fs::IsSameFile(stream, scratch.At("Sounds/Boom.WAV").c_str()));
  EXPECT_TRUE(fs::IsSameFile(stream, scratch.Home("Sounds/Boom.WAV").c_str()));
  EXPECT_TRUE(fs::IsSameFile(stream, scratch.Home("sounds/boom.wav").c_str()));
  // The text differs from the name that was opened, yet the result is true: what is compared is
  // device and inode on POSIX, volume serial number and file index on Win32, never the spelling.
  EXPECT_TRUE(fs::IsSameFile(stream, scratch.Home("Sounds/../Sounds/Boom.WAV").c_str()));
  std::fclose(stream);
}

TEST(IsSameFile, TrueForAHardLinkToTheOpenFile) {
  Scratch scratch;
  scratch.Write("a.wav", "x");
  // A hard link is a second directory entry for one file, so writing to "b.wav" would change what
  // the open stream reads. This overload throws if the link cannot be made.
  std::filesystem::create_hard_link(scratch.At("a.wav"), scratch.At("b.wav"));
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
  // Equal content and size do not count; two separate files have separate identities.
  EXPECT_FALSE(fs::IsSameFile(stream, scratch.At("b.wav").c_str()));
  std::fclose(stream);
}

TEST(IsSameFile, FalseForAMissingNameOrNoStream) {
  Scratch scratch;
  scratch.Write("a.wav", "x");
  std::FILE* stream = std::fopen(scratch.At("a.wav").c_str(), "rb");
  ASSERT_NE(stream, nullptr);
  // The stream is valid here, so the missing name alone must give false.
  EXPECT_FALSE(fs::IsSameFile(stream, scratch.At("missing.wav").c_str()));
  std::fclose(stream);
  // The name exists this time, which leaves the null stream as the only reason for false. Both
  // backends test it before asking for its descriptor, which needs a real stream.
  EXPECT_FALSE(fs::IsSameFile(nullptr, scratch.At("a.wav").c_str()));
}

// ---------------------------------------------------------------------------------------------
// NameTheSameFile

TEST(NameTheSameFile, TrueForTwoSpellingsAndForAHardLink) {
  Scratch scratch;
  scratch.Write("Sounds/Boom.WAV", "x");
  std::filesystem::create_hard_link(scratch.At("Sounds/Boom.WAV"), scratch.At("other.wav"));
  const std::string name = scratch.At("Sounds/Boom.WAV");
  // The strings made inside the call live until the end of the full expression, so their c_str()
  // pointers stay valid while NameTheSameFile runs.
  EXPECT_TRUE(fs::NameTheSameFile(name.c_str(), scratch.Home("sounds/boom.wav").c_str()));
  EXPECT_TRUE(fs::NameTheSameFile(name.c_str(), scratch.At("other.wav").c_str()));
}

TEST(NameTheSameFile, FalseForAnotherFileOrAMissingName) {
  Scratch scratch;
  scratch.Write("a.wav", "same");
  scratch.Write("b.wav", "same");
  EXPECT_FALSE(fs::NameTheSameFile(scratch.At("a.wav").c_str(), scratch.At("b.wav").c_str()));
  EXPECT_FALSE(
      fs::NameTheSameFile(scratch.At("a.wav").c_str(), scratch.At("missing.wav").c_str()));
  // Even two identical names give false when nothing exists under them: with no file there is no
  // identity to compare. A caller cannot use this as a test for equal names.
  EXPECT_FALSE(
      fs::NameTheSameFile(scratch.At("missing.wav").c_str(), scratch.At("missing.wav").c_str()));
}

// ---------------------------------------------------------------------------------------------
// RenameFileOver

TEST(RenameFileOver, ReplacesAnExistingFileAndLeavesNoSource) {
  Scratch scratch;
  scratch.Write("copy.tmp", "new content");
  scratch.Write("copy.wav", "old");
  ASSERT_EQ(fs::RenameFileOver(scratch.Home("copy.tmp").c_str(), scratch.Home("copy.wav").c_str()),
            0);
  // The target existed before the move. On Win32 it is MOVEFILE_REPLACE_EXISTING that allows this;
  // without it MoveFileExA would fail. The POSIX rename replaces an existing file by itself.
  EXPECT_EQ(scratch.Read("copy.wav"), "new content");
  EXPECT_FALSE(scratch.Exists("copy.tmp"));
}

TEST(RenameFileOver, MissingSourceFailsWithBothNamesAsTheyWere) {
  Scratch scratch;
  scratch.Write("copy.wav", "old");
  errno = 0;
  EXPECT_EQ(fs::RenameFileOver(scratch.At("missing.tmp").c_str(), scratch.At("copy.wav").c_str()),
            -1);
  // MoveFileExA reports through GetLastError and not errno, so the Win32 backend converts the code
  // before returning -1. The POSIX rename sets errno directly.
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(scratch.Read("copy.wav"), "old");
}

// ---------------------------------------------------------------------------------------------
// CreateOneDirectory

TEST(CreateOneDirectory, CreatesOneDirectoryThenReportsItExists) {
  Scratch scratch;
  EXPECT_EQ(CreateIn(scratch, "new"), fs::DirectoryResult::Created);
  EXPECT_TRUE(scratch.IsDirectory("new"));
  // The second call ends differently in each backend: POSIX finds the directory with stat and
  // never reaches mkdir, while Win32 tries to create it and maps ERROR_ALREADY_EXISTS.
  EXPECT_EQ(CreateIn(scratch, "new"), fs::DirectoryResult::AlreadyExists);
  // A trailing separator names the same directory.
  EXPECT_EQ(CreateIn(scratch, "new/"), fs::DirectoryResult::AlreadyExists);
}

TEST(CreateOneDirectory, BackslashesSeparateDirectories) {
  Scratch scratch;
  scratch.MakeDirectory("a");
  EXPECT_EQ(CreateIn(scratch, "a/b"), fs::DirectoryResult::Created);
  EXPECT_TRUE(scratch.IsDirectory("a/b"));
  // A directory literally named with a backslash would be a second entry beside "a".
  EXPECT_EQ(scratch.CountEntries(), 1u);
}

TEST(CreateOneDirectory, CreatesInsideAnExistingParentOfAnotherLetterCase) {
  Scratch scratch;
  scratch.MakeDirectory("Stream");
  // On POSIX the first lookup gives "Stream/sub", which does not exist, so mkdir is tried with the
  // parent's existing spelling and "sub" as written.
  EXPECT_EQ(CreateIn(scratch, "STREAM/sub"), fs::DirectoryResult::Created);
  EXPECT_TRUE(scratch.IsDirectory("Stream/sub"));
  // The stat check matches the last component in any case too. With NativePathToCreate alone,
  // "stream" would be kept and could be made as a second directory.
  EXPECT_EQ(CreateIn(scratch, "stream"), fs::DirectoryResult::AlreadyExists);
  EXPECT_EQ(scratch.Names(), std::vector<std::string>{"Stream"});
}

TEST(CreateOneDirectory, MissingParentIsPathNotFound) {
  Scratch scratch;
  // Just one level is made per call: "a" is missing, so creating "a/b" fails and "a" is not made
  // on the way.
  EXPECT_EQ(CreateIn(scratch, "a/b"), fs::DirectoryResult::PathNotFound);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(scratch.CountEntries(), 0u);
}

TEST(CreateOneDirectory, ExistingRegularFileIsAlreadyExists) {
  // mkdir reports EEXIST for any existing name, as CreateDirectoryA reports ERROR_ALREADY_EXISTS.
  Scratch scratch;
  // On POSIX stat finds this file, but it is no directory, so the early return is passed over and
  // the result comes from mkdir's errno.
  scratch.Write("file", "x");
  EXPECT_EQ(CreateIn(scratch, "file"), fs::DirectoryResult::AlreadyExists);
  EXPECT_EQ(errno, EEXIST);
}

// ---------------------------------------------------------------------------------------------
// FullPath

TEST(FullPath, ARelativeNameGoesBelowTheWorkingDirectoryAndAnAbsoluteOneStays) {
  Scratch scratch;
  WorkingDirectory in(scratch.path());
  // Read after the directory change, and from the system rather than from scratch.path(), because
  // the working directory can be reported in another spelling, for instance with symbolic links
  // resolved.
  const std::string here = std::filesystem::current_path().string();
#ifdef _WIN32
  // For a result that does not fit, GetFullPathNameA returns the size it needs, which is not below
  // MAX_PATH, so FullPath gives the name back unchanged.
  const std::string too_long(300, 'n');
#endif
  // The backends differ on purpose-built cases: GetFullPathNameA folds "." and ".." and turns "/"
  // into "\", while POSIX only puts the working directory in front, so "sub/../demo.lpj" keeps its
  // "..". An empty name stays empty in both.
  const struct {
    std::string name;
    std::string full;
  } cases[] = {
#ifdef _WIN32
      {"demo.lpj", here + "\\demo.lpj"},
      {"sub/../demo.lpj", here + "\\demo.lpj"},
      {"sub\\.\\demo.lpj", here + "\\sub\\demo.lpj"},
      {"Z:\\x\\..\\demo.lpj", "Z:\\demo.lpj"},
      {too_long, too_long},  // beyond MAX_PATH
#else
      {"demo.lpj", here + "/demo.lpj"},
      {"sub/../demo.lpj", here + "/sub/../demo.lpj"},
      {"/x/demo.lpj", "/x/demo.lpj"},
#endif
      {"", ""},
  };
  // The message is cut to 40 characters because one of the names can be 300 long.
  for (const auto& c : cases) EXPECT_EQ(fs::FullPath(c.name), c.full) << c.name.substr(0, 40);
}

// ---------------------------------------------------------------------------------------------
// SplitPath

struct SplitCase {
  std::string path;
  const char* drive;
  // The expected parts are bare pointers, so whatever they point to must outlive the test run:
  // literals, or a string at namespace scope.
  const char* directory;
  const char* name;
  const char* extension;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SplitCase. It puts a short form of the path in the test output.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << '"' << c.path.substr(0, 60) << '"'; }

class SplitPathTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitPathTest, SplitsIntoDriveDirectoryNameAndExtension) {
  const SplitCase& c = GetParam();
  // The outputs start non-empty so that a part left untouched shows up as a failure, even where
  // the expected part is empty.
  std::string drive = "stale";
  std::string directory = "stale";
  std::string name = "stale";
  std::string extension = "stale";
  fs::SplitPath(c.path.c_str(), &drive, &directory, &name, &extension);
  EXPECT_EQ(drive, c.drive);
  EXPECT_EQ(directory, c.directory);
  EXPECT_EQ(name, c.name);
  EXPECT_EQ(extension, c.extension);
}

// 301 characters, more than MAX_PATH. With "x.wav" the path has 306, and the Win32 backend sizes
// its buffers from that length. One case keeps a pointer into this string, so it must not become a
// temporary.
const std::string kLongDirectory = std::string(300, 'd') + "\\";

// In each case the four parts joined in order give the path back. For "dir.d\file" the last dot is
// at 3, before the final component at 6, so POSIX moves it to the end and the extension is empty;
// for "file.tar.gz" the dot at 8 leaves "file.tar" as the name.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitPathTest,
    ::testing::Values(
#ifdef _WIN32
        // A drive letter is the drive, with or without a directory after it.
        SplitCase{"c:\\snd\\boom.wav", "c:", "\\snd\\", "boom", ".wav"},
        SplitCase{"Z:\\tmp\\x", "Z:", "\\tmp\\", "x", ""},
        SplitCase{"c:boom.wav", "c:", "", "boom", ".wav"},
        SplitCase{"c:", "c:", "", "", ""},
#else
        // The drive is always empty here, so a drive letter stays in the directory.
        SplitCase{"c:\\snd\\boom.wav", "", "c:\\snd\\", "boom", ".wav"},
        SplitCase{"c:boom.wav", "", "", "c:boom", ".wav"},
#endif
        SplitCase{"snd/boom.wav", "", "snd/", "boom", ".wav"},
        SplitCase{"a/b\\c/d.e", "", "a/b\\c/", "d", ".e"},
        SplitCase{"/abs/dir/file", "", "/abs/dir/", "file", ""},
        SplitCase{"take", "", "", "take", ""},
        SplitCase{"dir\\", "", "dir\\", "", ""},
        SplitCase{"a\\b\\c", "", "a\\b\\", "c", ""},
        // The extension starts at the last dot of the final component only.
        SplitCase{"file.tar.gz", "", "", "file.tar", ".gz"},
        SplitCase{"dir.d\\file", "", "dir.d\\", "file", ""},
        SplitCase{"dir.d\\", "", "dir.d\\", "", ""},
        SplitCase{"name.", "", "", "name", "."},
        SplitCase{".wav", "", "", "", ".wav"},
        SplitCase{"", "", "", "", ""},
        // Longer than the platform's path buffers: split all the same, nothing cut.
        SplitCase{kLongDirectory + "x.wav", "", kLongDirectory.c_str(), "x", ".wav"}));

TEST(SplitPath, AnyOutputMayBeAbsent) {
  std::string directory;
  fs::SplitPath("snd\\boom.wav", nullptr, &directory, nullptr, nullptr);
  EXPECT_EQ(directory, "snd\\");
  std::string extension;
  fs::SplitPath("snd\\boom.wav", nullptr, nullptr, nullptr, &extension);
  EXPECT_EQ(extension, ".wav");
  // With no output there is nothing to compare; the call only has to return.
  fs::SplitPath("snd\\boom.wav", nullptr, nullptr, nullptr, nullptr);
}

TEST(SplitPath, NoPathGivesEmptyParts) {
  std::string drive = "x", directory = "x", name = "x", extension = "x";
  // Both backends replace a null path with an empty string first, since building a std::string
  // from a null pointer is undefined.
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
  // Set by the tools for a file that ended early; the Windows runtime has no text of its own.
  fs::SetLastError(ENODATA);
  // Compared with a literal, not strerror, because on Win32 LastErrorText answers this code itself
  // before strerror is asked.
  EXPECT_STREQ(fs::LastErrorText(), "No data available");
  // Library functions do not reset errno to zero on success, so a caller clears it this way before
  // a call whose error it wants to read.
  fs::SetLastError(0);
  EXPECT_EQ(errno, 0);
}

}  // namespace
