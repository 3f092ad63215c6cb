#include "platform/fs/regular_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/common/testing/temp_dir.h"

namespace {

std::string ReadAll(std::FILE* stream) {
  std::string text;
  char buffer[256];
  size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, stream)) > 0) text.append(buffer, count);
  return text;
}

struct stat Lstat(const std::string& path) {
  struct stat info = {};
  EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
  return info;
}

// ---------------------------------------------------------------------------------------------
// OpenRegularFile

TEST(OpenRegularFile, OpensARegularFileUnderItsHomeName) {
  TempDir dir;
  dir.Write("Src/A.txt", std::string("content"));
  for (const std::string& name : {dir.At("Src/A.txt"), dir.At("src\\a.TXT")}) {
    std::FILE* stream = nullptr;
    ASSERT_EQ(fs::OpenRegularFile(name.c_str(), &stream), fs::OpenResult::Opened) << name;
    EXPECT_EQ(ReadAll(stream), "content");
    std::fclose(stream);
  }
}

TEST(OpenRegularFile, AnythingButARegularFileIsNotOpened) {
  TempDir dir;
  dir.Write("file.txt", std::string("x"));
  std::filesystem::create_directories(dir.At("directory.txt"));
  std::filesystem::create_symlink("file.txt", dir.At("link-to-file.txt"));
  std::filesystem::create_directory_symlink("directory.txt", dir.At("link-to-directory.txt"));
  std::filesystem::create_symlink("missing", dir.At("dangling.txt"));
  std::filesystem::create_symlink("/dev/null", dir.At("device.txt"));
  // A FIFO without a writer: opening it for reading would wait for ever.
  ASSERT_EQ(mkfifo(dir.At("fifo.txt").c_str(), 0600), 0);
  for (const char* name : {"directory.txt", "link-to-file.txt", "link-to-directory.txt",
                           "dangling.txt", "device.txt", "fifo.txt"}) {
    std::FILE* stream = reinterpret_cast<std::FILE*>(1);
    EXPECT_EQ(fs::OpenRegularFile(dir.At(name).c_str(), &stream), fs::OpenResult::NotRegular)
        << name;
    EXPECT_EQ(stream, nullptr);
  }
  std::FILE* stream = nullptr;
  EXPECT_EQ(fs::OpenRegularFile("/dev/null", &stream), fs::OpenResult::NotRegular);
}

TEST(OpenRegularFile, MissingFileFailsWithTheLastErrorSet) {
  TempDir dir;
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

TEST(ReplaceFileContent, NewContentWithThePermissionBitsKeptAndNothingElseLeft) {
  for (const mode_t mode : {0644u, 0600u, 0755u, 0620u, 0640u | S_ISGID}) {
    SCOPED_TRACE(mode);
    TempDir dir;
    dir.Write("t/a.txt", std::string("old content"));
    ASSERT_EQ(chmod(dir.At("t/a.txt").c_str(), mode), 0);
    ASSERT_EQ(fs::ReplaceFileContent(dir.At("t/a.txt").c_str(), "new", 3),
              fs::ReplaceResult::Replaced);
    EXPECT_EQ(dir.ReadText("t/a.txt"), "new");
    EXPECT_EQ(Lstat(dir.At("t/a.txt")).st_mode & 07777, mode);
    EXPECT_EQ(CountEntries(dir.At("t")), 1u);
  }
}

TEST(ReplaceFileContent, EmptyContentLeavesAnEmptyFile) {
  TempDir dir;
  dir.Write("a.txt", std::string("old"));
  ASSERT_EQ(fs::ReplaceFileContent(dir.At("a.txt").c_str(), "", 0), fs::ReplaceResult::Replaced);
  EXPECT_TRUE(dir.Exists("a.txt"));
  EXPECT_EQ(dir.ReadText("a.txt"), "");
}

TEST(ReplaceFileContent, TheFileGetsANewInodeAndAHardLinkKeepsTheOldContent) {
  TempDir dir;
  dir.Write("a.txt", std::string("old"));
  ASSERT_EQ(link(dir.At("a.txt").c_str(), dir.At("b.txt").c_str()), 0);
  const ino_t before = Lstat(dir.At("a.txt")).st_ino;
  ASSERT_EQ(fs::ReplaceFileContent(dir.At("a.txt").c_str(), "new", 3),
            fs::ReplaceResult::Replaced);
  EXPECT_NE(Lstat(dir.At("a.txt")).st_ino, before);
  EXPECT_EQ(dir.ReadText("a.txt"), "new");
  EXPECT_EQ(dir.ReadText("b.txt"), "old");
}

TEST(ReplaceFileContent, KeepsTheOwnerWhereTheSystemAllowsIt) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a file away";
  TempDir dir;
  dir.Write("a.txt", std::string("old"));
  ASSERT_EQ(chown(dir.At("a.txt").c_str(), 65534, 65534), 0);
  ASSERT_EQ(fs::ReplaceFileContent(dir.At("a.txt").c_str(), "new", 3),
            fs::ReplaceResult::Replaced);
  EXPECT_EQ(Lstat(dir.At("a.txt")).st_uid, 65534u);
  EXPECT_EQ(Lstat(dir.At("a.txt")).st_gid, 65534u);
}

TEST(ReplaceFileContent, HomeNameWithBackslashes) {
  TempDir dir;
  dir.Write("Src/a.txt", std::string("old"));
  const std::string home = dir.At("src\\a.txt");
  ASSERT_EQ(fs::ReplaceFileContent(home.c_str(), "new", 3), fs::ReplaceResult::Replaced);
  EXPECT_EQ(dir.ReadText("Src/a.txt"), "new");
  EXPECT_EQ(CountEntries(dir.At("Src")), 1u);
}

// Runs `replace` with the process's `resource` limit lowered to `value`, then restores it.
template <typename Replace>
fs::ReplaceResult WithLimit(int resource, rlim_t value, Replace replace, int* error) {
  struct rlimit saved;
  EXPECT_EQ(getrlimit(resource, &saved), 0);
  struct rlimit lowered = saved;
  lowered.rlim_cur = value;
  EXPECT_EQ(setrlimit(resource, &lowered), 0);
  errno = 0;
  const fs::ReplaceResult result = replace();
  *error = errno;
  EXPECT_EQ(setrlimit(resource, &saved), 0);
  return result;
}

TEST(ReplaceFileContent, AWriteThatFailsLeavesTheOriginalAndNoTemporaryFile) {
  // A file size limit makes writing fail for root as well.
  TempDir dir;
  const std::string original(3000, 'o');
  dir.Write("t/a.txt", original);
  const ino_t inode = Lstat(dir.At("t/a.txt")).st_ino;
  const std::string longer(5000, 'n');
  void (*saved_handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  int error = 0;
  const std::string name = dir.At("t/a.txt");
  const fs::ReplaceResult result = WithLimit(
      RLIMIT_FSIZE, 4096,
      [&] { return fs::ReplaceFileContent(name.c_str(), longer.data(), longer.size()); }, &error);
  std::signal(SIGXFSZ, saved_handler);
  EXPECT_EQ(result, fs::ReplaceResult::CannotWrite);
  EXPECT_EQ(error, EFBIG);
  EXPECT_EQ(dir.ReadText("t/a.txt"), original);
  EXPECT_EQ(Lstat(dir.At("t/a.txt")).st_ino, inode);
  EXPECT_EQ(CountEntries(dir.At("t")), 1u);
}

TEST(ReplaceFileContent, ATemporaryFileThatCannotBeCreatedLeavesTheOriginal) {
  // Without a free file descriptor no temporary file can be made (for root too).
  TempDir dir;
  dir.Write("t/a.txt", std::string("old"));
  int error = 0;
  const fs::ReplaceResult result = WithLimit(
      RLIMIT_NOFILE, 0, [&] { return fs::ReplaceFileContent(dir.At("t/a.txt").c_str(), "new", 3); },
      &error);
  EXPECT_EQ(result, fs::ReplaceResult::CannotCreate);
  EXPECT_EQ(error, EMFILE);
  EXPECT_EQ(dir.ReadText("t/a.txt"), "old");
  EXPECT_EQ(CountEntries(dir.At("t")), 1u);
}

TEST(ReplaceFileContent, AFileThatMayNotBeWrittenIsNotReplaced) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  TempDir dir;
  dir.Write("t/a.txt", std::string("old"));
  ASSERT_EQ(chmod(dir.At("t/a.txt").c_str(), 0444), 0);
  errno = 0;
  EXPECT_EQ(fs::ReplaceFileContent(dir.At("t/a.txt").c_str(), "new", 3),
            fs::ReplaceResult::CannotCreate);
  EXPECT_EQ(errno, EACCES);
  EXPECT_EQ(dir.ReadText("t/a.txt"), "old");
  // A writable file in a directory that may not be written: no temporary file.
  ASSERT_EQ(chmod(dir.At("t/a.txt").c_str(), 0644), 0);
  ASSERT_EQ(chmod(dir.At("t").c_str(), 0555), 0);
  EXPECT_EQ(fs::ReplaceFileContent(dir.At("t/a.txt").c_str(), "new", 3),
            fs::ReplaceResult::CannotCreate);
  EXPECT_EQ(errno, EACCES);
  EXPECT_EQ(dir.ReadText("t/a.txt"), "old");
  chmod(dir.At("t").c_str(), 0755);
}

TEST(ReplaceFileContent, AMissingFileIsNotCreated) {
  TempDir dir;
  errno = 0;
  EXPECT_EQ(fs::ReplaceFileContent(dir.At("missing.txt").c_str(), "new", 3),
            fs::ReplaceResult::CannotCreate);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(CountEntries(dir.path()), 0u);
}

}  // namespace
