/*
 * Checks the path functions of file_names.h against fixed strings and against real files and
 * directories in temporary folders. SplitFilename is tested on buffers alone, with filler text in
 * them that shows what was written and what was left. The MakeDirectoryPath and
 * OpenFileCreatingPath tests build a small tree, make the call, often with backslashes in the
 * name, and then look at the disk through std::filesystem and the TempDir helpers. Counting
 * entries after a call reveals stray directories that a return value would not show.
 */
#include "tools/common/file_names.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <ostream>
#include <stdexcept>
#include <string>

#include "platform/testing/temp_dir.h"

namespace {

// The name as the home platform spells it: every "/" a "\".
std::string Backslashes(std::string name) {
  for (char& c : name) {
    if (c == '/') c = '\\';
  }
  return name;
}

// symlink_status does not follow links, so a link to a directory does not count as one. A missing
// name gives false rather than an exception, which the tests that expect no directory rely on.
bool IsDirectory(const std::string& name) {
  return std::filesystem::is_directory(std::filesystem::symlink_status(name));
}

// ---------------------------------------------------------------------------------------------
// SplitFilename

struct SplitCase {
  // The input; the three fields after it are the expected parts, which joined in order give this
  // path again.
  const char* path;
  const char* directory;
  const char* base;
  const char* extension;
};

// GoogleTest finds this by argument-dependent lookup and prints the path of a failing case instead
// of the raw bytes of the struct.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << '"' << c.path << '"'; }

class SplitFilenameTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitFilenameTest, SplitsIntoDirectoryBaseNameAndExtension) {
  const SplitCase& c = GetParam();
  // The buffers start out non-empty, so an expected empty part passes only if the call really
  // wrote a terminator there.
  char directory[256] = "stale";
  char base[256] = "stale";
  char extension[256] = "stale";
  EXPECT_EQ(SplitFilename(c.path, directory, sizeof directory, base, sizeof base, extension,
                          sizeof extension),
            0);
  EXPECT_STREQ(directory, c.directory);
  EXPECT_STREQ(base, c.base);
  EXPECT_STREQ(extension, c.extension);
}

// In "archive.tar.gz" the walk back from the end meets the dot at index 11 first, so the base is
// the 11 characters before it. In "snd.d\boom" it stops at the separator at index 5 and never
// reaches the dot at index 3. In "\boom" it ends at index 1, so the component still starts at 0
// and the separator stays in the base name.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitFilenameTest,
    ::testing::Values(
        SplitCase{"c:\\snd\\boom.wav", "c:\\snd\\", "boom", ".wav"},
        SplitCase{"take", "", "take", ""},
        SplitCase{"dir\\", "dir\\", "", ""},
        // The first character is never taken as the dot.
        SplitCase{".wav", "", ".wav", ""},
        SplitCase{"snd/boom.wav", "snd/", "boom", ".wav"},
        SplitCase{"a\\b/c.d", "a\\b/", "c", ".d"},
        SplitCase{"/abs/x.wav", "/abs/", "x", ".wav"},
        // The first dot met walking back from the end starts the extension.
        SplitCase{"archive.tar.gz", "", "archive.tar", ".gz"},
        SplitCase{"boom.", "", "boom", "."},
        // A dot before the last separator is not an extension.
        SplitCase{"snd.d\\boom", "snd.d\\", "boom", ""},
        SplitCase{"snd.d\\", "snd.d\\", "", ""},
        // A dot right after the separator is met before it: an empty base name.
        SplitCase{"dir\\.wav", "dir\\", "", ".wav"},
        // A separator as the first character is never examined either.
        SplitCase{"\\boom", "", "\\boom", ""},
        SplitCase{"x", "", "x", ""},
        SplitCase{"", "", "", ""}));

TEST(SplitFilename, CutsEachPartToItsBufferSizeLessOne) {
  char directory[16];
  char base[16];
  char extension[16];
  std::memset(directory, 'X', sizeof directory);
  std::memset(base, 'X', sizeof base);
  std::memset(extension, 'X', sizeof extension);
  // The sizes passed are smaller than the real arrays, which leaves room to detect an overrun. A
  // size of 4 allows three characters and the terminator, in indexes 0 to 3, so the filler must
  // survive from index 4 on.
  EXPECT_EQ(SplitFilename("c:\\snd\\boom.wav", directory, 4, base, 3, extension, 3), 0);
  EXPECT_STREQ(directory, "c:\\");
  EXPECT_STREQ(base, "bo");
  EXPECT_STREQ(extension, ".w");
  // Nothing is written past the given sizes.
  for (size_t i = 4; i < sizeof directory; ++i) EXPECT_EQ(directory[i], 'X') << i;
  for (size_t i = 3; i < sizeof base; ++i) EXPECT_EQ(base[i], 'X') << i;
  for (size_t i = 3; i < sizeof extension; ++i) EXPECT_EQ(extension[i], 'X') << i;
}

// With a size of one the character count is cut to zero, so just the terminator is stored at index
// 0 and index 1 keeps its filler.
TEST(SplitFilename, BufferOfSizeOneGetsTheEmptyString) {
  char directory[2] = {'X', 'X'};
  char base[2] = {'X', 'X'};
  char extension[2] = {'X', 'X'};
  EXPECT_EQ(SplitFilename("c:\\snd\\boom.wav", directory, 1, base, 1, extension, 1), 0);
  EXPECT_EQ(directory[0], '\0');
  EXPECT_EQ(base[0], '\0');
  EXPECT_EQ(extension[0], '\0');
  EXPECT_EQ(directory[1], 'X');
  EXPECT_EQ(base[1], 'X');
  EXPECT_EQ(extension[1], 'X');
}

TEST(SplitFilename, DirectoryWithoutFinalComponentIsCutToo) {
  char directory[4];
  char base[8] = "stale";
  // The trailing separator means there is no final component, so all 8 characters of the path are
  // the directory, here cut to 3. The base is empty because every output is cleared before the
  // path is walked.
  EXPECT_EQ(SplitFilename("dir\\sub\\", directory, sizeof directory, base, sizeof base, nullptr, 0), 0);
  EXPECT_STREQ(directory, "dir");
  EXPECT_STREQ(base, "");
}

TEST(SplitFilename, AbsentAndZeroSizeBuffersAreSkipped) {
  char base[] = "keep";
  char extension[16] = "stale";
  // A null pointer with a non-zero size and a real buffer of size 0 are each enough to skip a
  // part, and the remaining part is still filled in.
  EXPECT_EQ(SplitFilename("c:\\snd\\boom.wav", nullptr, 256, base, 0, extension, sizeof extension), 0);
  EXPECT_STREQ(base, "keep");
  EXPECT_STREQ(extension, ".wav");

  char directory[16] = "stale";
  EXPECT_EQ(SplitFilename("c:\\snd\\boom.wav", directory, sizeof directory, nullptr, 0, nullptr, 16), 0);
  EXPECT_STREQ(directory, "c:\\snd\\");
  EXPECT_EQ(SplitFilename("c:\\snd\\boom.wav", nullptr, 0, nullptr, 0, nullptr, 0), 0);
}

// The outputs are cleared before the path is tested for null, so a caller that ignores the result
// reads empty strings and not old contents.
TEST(SplitFilename, NoPathReturnsOneWithEveryRequestedPartEmpty) {
  char directory[16] = "stale";
  char base[16] = "stale";
  char extension[16] = "stale";
  char skipped[] = "keep";
  EXPECT_EQ(SplitFilename(nullptr, directory, sizeof directory, base, sizeof base, extension,
                          sizeof extension),
            1);
  EXPECT_STREQ(directory, "");
  EXPECT_STREQ(base, "");
  EXPECT_STREQ(extension, "");
  // The zero size still protects the buffer when there is no path, as the clearing goes through
  // the same size check.
  EXPECT_EQ(SplitFilename(nullptr, skipped, 0, nullptr, 0, nullptr, 0), 1);
  EXPECT_STREQ(skipped, "keep");
}

// ---------------------------------------------------------------------------------------------
// MakeDirectoryPath

TEST(MakeDirectoryPath, CreatesEveryMissingDirectoryBelowAnExistingOne) {
  TempDir dir;
  std::filesystem::create_directory(dir.At("a"));
  // The trailing separator is dropped first. Creating c then fails for want of its parent, the
  // recursive call makes b inside the existing a, and c is tried again.
  EXPECT_EQ(MakeDirectoryPath(Backslashes(dir.At("a/b/c/")).c_str()), 0);
  EXPECT_TRUE(IsDirectory(dir.At("a/b")));
  EXPECT_TRUE(IsDirectory(dir.At("a/b/c")));
  EXPECT_EQ(CountEntries(dir.At("a/b/c")), 0u);
  // A single entry beside nothing else shows that the backslashes separated directories and did
  // not end up inside a file name.
  EXPECT_EQ(CountEntries(dir.path()), 1u);
}

TEST(MakeDirectoryPath, CreatesARelativePathBelowTheWorkingDirectory) {
  TempDir dir;
  std::filesystem::create_directory(dir.At("a"));
  // Declared after `dir`, so it is destroyed before the temporary directory it was given.
  WorkingDirectory in(dir.path());
  EXPECT_EQ(MakeDirectoryPath("a\\b\\c\\"), 0);
  EXPECT_TRUE(IsDirectory(dir.At("a/b/c")));
  // Also when not even the first component exists.
  EXPECT_EQ(MakeDirectoryPath("x\\y\\z"), 0);
  EXPECT_TRUE(IsDirectory(dir.At("x/y/z")));
  // With an existing parent the first create call is enough, and the path is never split.
  EXPECT_EQ(MakeDirectoryPath("single"), 0);
  EXPECT_TRUE(IsDirectory(dir.At("single")));
}

TEST(MakeDirectoryPath, BothSeparatorsAndOneTrailingSeparatorAreAccepted) {
  TempDir dir;
  EXPECT_EQ(MakeDirectoryPath((dir.At("m") + "/n\\o/").c_str()), 0);
  EXPECT_TRUE(IsDirectory(dir.At("m/n/o")));
  EXPECT_EQ(MakeDirectoryPath((dir.At("p") + "\\q").c_str()), 0);
  EXPECT_TRUE(IsDirectory(dir.At("p/q")));
}

// An existing directory ends the work at the first create call with success, whichever separators
// are used and with or without one at the end. The file inside must survive.
TEST(MakeDirectoryPath, ExistingDirectorySucceedsAndStaysAsItIs) {
  TempDir dir;
  dir.Write("a/b/keep.txt", std::string("x"));
  EXPECT_EQ(MakeDirectoryPath(Backslashes(dir.At("a/b")).c_str()), 0);
  EXPECT_EQ(MakeDirectoryPath(Backslashes(dir.At("a/b/")).c_str()), 0);
  EXPECT_EQ(MakeDirectoryPath(dir.At("a/b/").c_str()), 0);
  EXPECT_EQ(MakeDirectoryPath(dir.path().c_str()), 0);
  EXPECT_EQ(dir.ReadText("a/b/keep.txt"), "x");
  EXPECT_EQ(CountEntries(dir.At("a/b")), 1u);
}

// MakeDirectoryPath does no case matching itself; it depends on the fs layer to resolve "stream"
// to "Stream". A second entry in the root would mean that a twin directory had been created.
TEST(MakeDirectoryPath, UsesAnExistingDirectoryOfAnotherLetterCase) {
  TempDir dir;
  std::filesystem::create_directory(dir.At("Stream"));
  EXPECT_EQ(MakeDirectoryPath(Backslashes(dir.At("stream/sub/deeper\\")).c_str()), 0);
  EXPECT_TRUE(IsDirectory(dir.At("Stream/sub/deeper")));
  EXPECT_EQ(CountEntries(dir.path()), 1u);
}

TEST(MakeDirectoryPath, PathBelowARegularFileFails) {
  TempDir dir;
  dir.Write("file", std::string("x"));
  // If the create call reports a missing path here, the recursion on "file" succeeds, because an
  // existing name counts as success. The result is still 1, since the second attempt has to report
  // Created.
  EXPECT_EQ(MakeDirectoryPath(Backslashes(dir.At("file/sub")).c_str()), 1);
  EXPECT_EQ(MakeDirectoryPath(Backslashes(dir.At("file/sub/deeper/")).c_str()), 1);
  EXPECT_EQ(dir.ReadText("file"), "x");
  EXPECT_EQ(CountEntries(dir.path()), 1u);
}

TEST(MakeDirectoryPath, ExistingRegularFileCountsAsAlreadyExisting) {
  // "Already exists" is success, and the home platform reports it for any existing name,
  // a file included.
  TempDir dir;
  dir.Write("file", std::string("x"));
  EXPECT_EQ(MakeDirectoryPath(Backslashes(dir.At("file")).c_str()), 0);
  EXPECT_EQ(dir.ReadText("file"), "x");
}

// Both are turned away before the last character is looked at, which an empty string does not
// have.
TEST(MakeDirectoryPath, EmptyPathFails) {
  EXPECT_EQ(MakeDirectoryPath(""), 1);
  EXPECT_EQ(MakeDirectoryPath(nullptr), 1);
}

TEST(MakeDirectoryPath, LoneSeparatorFails) {
  // One trailing separator is removed, which leaves an empty path.
  EXPECT_EQ(MakeDirectoryPath("\\"), 1);
  EXPECT_EQ(MakeDirectoryPath("/"), 1);
}

// ---------------------------------------------------------------------------------------------
// OpenFileCreatingPath

TEST(OpenFileCreatingPath, WritingModeCreatesTheMissingDirectories) {
  TempDir dir;
  std::FILE* stream = OpenFileCreatingPath(Backslashes(dir.At("stream/sub/boom.wav")).c_str(), "wb");
  ASSERT_NE(stream, nullptr);
  std::fputs("data", stream);
  // Closing flushes the buffered text, so it has to come before the file is read back.
  std::fclose(stream);
  EXPECT_EQ(dir.ReadText("stream/sub/boom.wav"), "data");
  EXPECT_EQ(CountEntries(dir.path()), 1u);
  EXPECT_EQ(CountEntries(dir.At("stream")), 1u);
}

TEST(OpenFileCreatingPath, RelativePathIsCreatedBelowTheWorkingDirectory) {
  TempDir dir;
  WorkingDirectory in(dir.path());
  std::FILE* stream = OpenFileCreatingPath("stream\\sub\\boom.wav", "wb");
  ASSERT_NE(stream, nullptr);
  std::fclose(stream);
  EXPECT_TRUE(dir.Exists("stream/sub/boom.wav"));

  // The directory part comes out empty, so MakeDirectoryPath, which would fail on an empty path,
  // is not called.
  std::FILE* plain = OpenFileCreatingPath("plain.bin", "wb");  // no directory part
  ASSERT_NE(plain, nullptr);
  std::fclose(plain);
  EXPECT_TRUE(dir.Exists("plain.bin"));
}

TEST(OpenFileCreatingPath, WritesIntoAnExistingDirectoryOfAnotherLetterCase) {
  TempDir dir;
  std::filesystem::create_directory(dir.At("Stream"));
  // Both steps have to resolve the letter case: making the directory must accept the existing one,
  // and the open must then land in it.
  std::FILE* stream = OpenFileCreatingPath(Backslashes(dir.At("stream/boom.wav")).c_str(), "wb");
  ASSERT_NE(stream, nullptr);
  std::fclose(stream);
  EXPECT_TRUE(dir.Exists("Stream/boom.wav"));
  EXPECT_EQ(CountEntries(dir.path()), 1u);
}

TEST(OpenFileCreatingPath, ReadingModeCreatesNoDirectory) {
  TempDir dir;
  std::FILE* stream = OpenFileCreatingPath(Backslashes(dir.At("stream/sub/boom.wav")).c_str(), "rb");
  EXPECT_EQ(stream, nullptr);
  // The last error is read through errno, as a caller would see it after a failed open.
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(CountEntries(dir.path()), 0u);
}

TEST(OpenFileCreatingPath, ReadsAnExistingFileNamedInAnotherLetterCase) {
  TempDir dir;
  dir.Write("Sounds/Boom.WAV", std::string("boom"));
  std::FILE* stream = OpenFileCreatingPath(Backslashes(dir.At("sounds/boom.wav")).c_str(), "rb");
  ASSERT_NE(stream, nullptr);
  char buffer[16] = {};
  // One byte less than the buffer is read, so the zero it was initialised with still ends the
  // string.
  EXPECT_EQ(std::fread(buffer, 1, sizeof buffer - 1, stream), 4u);
  EXPECT_STREQ(buffer, "boom");
  std::fclose(stream);
}

TEST(OpenFileCreatingPath, UpdateModeWritesAnExistingFileInPlace) {
  TempDir dir;
  dir.Write("a/file.bin", std::string("hello"));
  // The "+" in second place makes this a writing mode, so the directory step runs and finds "a"
  // already there. "r+" does not truncate, so two new characters replace "he" and "llo" stays.
  std::FILE* stream = OpenFileCreatingPath(Backslashes(dir.At("a/file.bin")).c_str(), "r+");
  ASSERT_NE(stream, nullptr);
  std::fputs("je", stream);
  std::fclose(stream);
  EXPECT_EQ(dir.ReadText("a/file.bin"), "jello");
}

// A stream mode with two separate expectations, because making the directories does not imply that
// the open succeeds. "r+" makes them and then fails on the missing file, while "a" fails because
// its directories were never made.
struct ModeCase {
  const char* mode;
  bool creates_directories;  // the mode counts as writing
  bool opens_missing_file;   // once the directories exist
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << "mode \"" << c.mode << '"'; }

class OpenFileCreatingPathMode : public ::testing::TestWithParam<ModeCase> {};

TEST_P(OpenFileCreatingPathMode, CreatesDirectoriesOnlyForWritingModes) {
  const ModeCase& c = GetParam();
  TempDir dir;
  std::FILE* stream = OpenFileCreatingPath(Backslashes(dir.At("new/sub/file.bin")).c_str(), c.mode);
  const int error = errno;  // before the checks, which may change it
  EXPECT_EQ(IsDirectory(dir.At("new/sub")), c.creates_directories);
  // Not even the first level, "new", may be left behind by a mode that does not count as writing.
  if (!c.creates_directories) {
    EXPECT_EQ(CountEntries(dir.path()), 0u);
  }
  EXPECT_EQ(stream != nullptr, c.opens_missing_file);
  if (stream != nullptr) {
    std::fclose(stream);
    EXPECT_TRUE(dir.Exists("new/sub/file.bin"));
  } else {
    // Both kinds of failure end in this code: the directories are missing, or they were made and
    // "r+" finds no file in them.
    EXPECT_EQ(error, ENOENT);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, OpenFileCreatingPathMode,
    ::testing::Values(ModeCase{"w", true, true}, ModeCase{"wb", true, true},
                      ModeCase{"w+", true, true}, ModeCase{"wb+", true, true},
                      // "r+" counts as writing: the directories are made, the open then fails.
                      ModeCase{"r+", true, false}, ModeCase{"r+b", true, false},
                      ModeCase{"a+", true, true},
                      // Only a mode that begins with "w" or has "+" second counts as writing.
                      ModeCase{"r", false, false}, ModeCase{"rb", false, false},
                      ModeCase{"rb+", false, false}, ModeCase{"a", false, false},
                      ModeCase{"ab", false, false}),
    [](const ::testing::TestParamInfo<ModeCase>& info) {
      // GoogleTest allows just letters, digits and underscores in these names, so "+" is spelled
      // out: "rb+" becomes "rbPlus" and "r+b" becomes "rPlusb", which keeps the two apart.
      std::string name;
      for (const char* p = info.param.mode; *p != '\0'; ++p) name += *p == '+' ? std::string("Plus") : std::string(1, *p);
      return name;
    });

TEST(OpenFileCreatingPath, FailsWithTheLastErrorSetWhenTheDirectoryCannotBeMade) {
  TempDir dir;
  dir.Write("file", std::string("x"));
  // Cleared so that a non-zero value afterwards must come from this call.
  errno = 0;
  // OpenFileCreatingPath ignores the result of MakeDirectoryPath, so the failure surfaces in the
  // open that follows, which returns null and sets the error.
  EXPECT_EQ(OpenFileCreatingPath(Backslashes(dir.At("file/sub/boom.wav")).c_str(), "wb"), nullptr);
  EXPECT_NE(errno, 0);
  EXPECT_EQ(dir.ReadText("file"), "x");
  EXPECT_EQ(CountEntries(dir.path()), 1u);
}

// A directory name of exactly `length` characters below `root` (no trailing separator), made of
// components short enough for the file system; nothing is created.
std::string DirectoryOfLength(const std::string& root, size_t length) {
  std::string name = root;
  // There must be room for a separator and one character. The check also keeps the unsigned
  // subtraction below from wrapping around when the root is longer than `length`.
  if (length < name.size() + 2) throw std::invalid_argument("root too long");
  while (length - name.size() > 101) name += "/" + std::string(99, 'd');
  // The loop leaves 2 to 101 characters, so this last component has 1 to 100. For a root of 20 and
  // a length of 254, the 234 missing characters shrink by 100 twice to 34, which gives a separator
  // and 33 letters.
  name += "/" + std::string(length - name.size() - 1, 'e');
  return name;
}

TEST(OpenFileCreatingPath, DirectoryPartMayFillItsBuffer) {
  TempDir dir;
  // The longest directory that fits: 255 characters with the separator, plus the terminator, fill
  // the 256 of the buffer exactly.
  const std::string directory = DirectoryOfLength(dir.path(), 254);  // + separator = 255
  const std::string path = Backslashes(directory + "/boom.wav");
  std::FILE* stream = OpenFileCreatingPath(path.c_str(), "wb");
  ASSERT_NE(stream, nullptr) << std::strerror(errno);
  std::fclose(stream);
  EXPECT_TRUE(std::filesystem::exists(directory + "/boom.wav"));
}

TEST(OpenFileCreatingPath, DirectoryPartThatDoesNotFitItsBufferIsRefused) {
  TempDir dir;
  // One character more than the buffer holds once the terminator is added, 257 against 256. The
  // length is measured before any directory is made, so the refusal leaves the disk untouched.
  const std::string directory = DirectoryOfLength(dir.path(), 255);  // + separator = 256
  const std::string path = Backslashes(directory + "/boom.wav");
  errno = 0;
  EXPECT_EQ(OpenFileCreatingPath(path.c_str(), "wb"), nullptr);
  EXPECT_EQ(errno, ENAMETOOLONG);
  EXPECT_EQ(CountEntries(dir.path()), 0u);  // no directory created, not even a cut one
}

TEST(OpenFileCreatingPath, NoPathOrModeOpensNothing) {
  TempDir dir;
  EXPECT_EQ(OpenFileCreatingPath(nullptr, "wb"), nullptr);
  // The mode is checked for null before its characters are read to decide whether it writes.
  EXPECT_EQ(OpenFileCreatingPath(dir.At("x.bin").c_str(), nullptr), nullptr);
  EXPECT_FALSE(dir.Exists("x.bin"));
}

}  // namespace
