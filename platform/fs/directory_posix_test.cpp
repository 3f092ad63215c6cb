// The POSIX backend's listing: attribute words made from the entries' types, links never
// entered, names listed as they are, and the failures only POSIX can show.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/fs/directory.h"
#include "platform/fs/regular_file.h"
#include "platform/fs/testing/scratch.h"

namespace {

TEST(ListDirectory, EveryEntryWithItsAttributeWord) {
  using fs::kAttributeDirectory;
  using fs::kAttributeHidden;
  using fs::kAttributeLink;
  Scratch dir;
  dir.Write("t/file.txt", "x");
  dir.Write("t/.hidden.txt", "x");
  dir.Write("t/sub/inner", "x");
  std::filesystem::create_directories(dir.At("t/.git"));
  // A link's target is resolved from the link's own directory, so "sub" means t/sub.
  std::filesystem::create_directory_symlink("sub", dir.At("t/link-to-directory"));
  std::filesystem::create_symlink("file.txt", dir.At("t/link-to-file"));
  // Nothing stands behind this link. It still gets its bit, because the type is read from the link
  // itself and not from its target.
  std::filesystem::create_symlink("missing", dir.At("t/dangling"));
  std::filesystem::create_directory_symlink(".git", dir.At("t/.link"));
  ASSERT_EQ(mkfifo(dir.At("t/fifo").c_str(), 0600), 0);

  fs::ListResult result;
  const std::map<std::string, unsigned> listed = Listing(dir.At("t"), &result);
  EXPECT_EQ(result, fs::ListResult::Listed);
  // The whole map is compared, so a missing or an extra entry fails too. The bits are added
  // independently: "." carries 0x0010 | 0x0002 = 0x0012, and ".link" 0x0400 | 0x0002 = 0x0402,
  // without the directory bit although it points to a directory.
  const std::map<std::string, unsigned> expected = {
      {".", kAttributeDirectory | kAttributeHidden},
      {"..", kAttributeDirectory | kAttributeHidden},
      {"file.txt", 0},
      {".hidden.txt", kAttributeHidden},
      {"sub", kAttributeDirectory},
      {".git", kAttributeDirectory | kAttributeHidden},
      {"link-to-directory", kAttributeLink},
      {"link-to-file", kAttributeLink},
      {"dangling", kAttributeLink},
      {".link", kAttributeLink | kAttributeHidden},
      {"fifo", 0},
  };
  EXPECT_EQ(listed, expected);
}

TEST(ListDirectory, NamesHoldingABackslashAreListedAndEnteredAsTheyAre) {
  Scratch dir;
  dir.Write("t/back\\slash.h", "x");
  dir.Write("t/dir\\name/inner.h", "x");
  // A decoy: t/dir/name is where the listing would end up if the backslash in "dir\name" were
  // taken for a separator. Open tries the path as written first and asks NativePath only after a
  // miss, so inner.h must be found and elsewhere.h must not.
  dir.Write("t/dir/name/elsewhere.h", "x");
  fs::ListResult result;
  const std::map<std::string, unsigned> listed = Listing(dir.At("t"), &result);
  EXPECT_EQ(listed.count("back\\slash.h"), 1u);
  EXPECT_EQ(listed.count("dir\\name"), 1u);
  const std::map<std::string, unsigned> inner = Listing(dir.At("t/dir\\name"), &result);
  EXPECT_EQ(result, fs::ListResult::Listed);
  EXPECT_EQ(inner.count("inner.h"), 1u);
  EXPECT_EQ(inner.count("elsewhere.h"), 0u);
}

TEST(ListDirectory, ALinkGivenAsThePathIsFollowed) {
  Scratch dir;
  dir.Write("real/a.txt", "x");
  std::filesystem::create_directory_symlink("real", dir.At("link"));
  fs::ListResult result;
  const std::map<std::string, unsigned> listed = Listing(dir.At("link"), &result);
  EXPECT_EQ(result, fs::ListResult::Listed);
  EXPECT_EQ(listed.count("a.txt"), 1u);
}

TEST(ListDirectory, WhatCannotBeEnteredHere) {
  Scratch dir;
  dir.Write("file.txt", "x");
  std::filesystem::create_symlink("file.txt", dir.At("link-to-file"));
  // Each row fails at a different step. Below a file, the path lookup itself gives ENOTDIR. The
  // link is followed to a regular file, for which WhyNotOpened sets ENOTDIR itself. The
  // 5000-character name is too long for the system, an error on which Open does not try the
  // NativePath spelling, and the failing stat leaves ENAMETOOLONG.
  const std::vector<std::pair<std::string, int>> cases = {
      {dir.At("file.txt/below"), ENOTDIR},
      {dir.At("link-to-file"), ENOTDIR},
      {dir.At(std::string(5000, 'n')), ENAMETOOLONG},
  };
  for (const auto& [path, error] : cases) {
    errno = 0;
    fs::ListResult result;
    EXPECT_TRUE(Listing(path, &result).empty());
    // The path is cut to 80 characters to keep the long name out of the failure message.
    EXPECT_EQ(result, fs::ListResult::CannotEnter) << path.substr(0, 80);
    EXPECT_EQ(errno, error) << path.substr(0, 80);
  }
}

TEST(ListDirectory, ADirectoryThatCannotBeReadIsCannotList) {
  // Without a free file descriptor the directory can be entered but not read (for root too).
  Scratch dir;
  dir.Write("t/a.txt", "x");
  struct rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
  // again without privileges.
  struct rlimit none = saved;
  none.rlim_cur = 0;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
  // The stale entry shows that a failed listing empties the caller's vector rather than leaving it
  // alone.
  std::vector<fs::DirectoryEntry> entries = {{"stale", 0}};
  errno = 0;
  // opendir fails with EMFILE, but stat and faccessat need no descriptor. WhyNotOpened therefore
  // finds a directory that may be searched, and puts the error of the failed open back as the last
  // error.
  const fs::ListResult result = fs::ListDirectory(dir.At("t").c_str(), &entries);
  // Saved at once, because later calls may change errno. The limit is restored before the checks,
  // so that a failing one does not leave the process without descriptors.
  const int error = errno;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
  EXPECT_EQ(result, fs::ListResult::CannotList);
  EXPECT_EQ(error, EMFILE);
  EXPECT_TRUE(entries.empty());
}

TEST(ListDirectory, ADirectoryThatMayNotBeSearchedCannotBeEntered) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  Scratch dir;
  dir.Write("t/a.txt", "x");
  // Readable but not searchable: opendir succeeds, and the search check on the open directory then
  // turns it down before an entry is read.
  ASSERT_EQ(chmod(dir.At("t").c_str(), 0600), 0);
  fs::ListResult result;
  errno = 0;
  EXPECT_TRUE(Listing(dir.At("t"), &result).empty());
  EXPECT_EQ(result, fs::ListResult::CannotEnter);
  EXPECT_EQ(errno, EACCES);
  // Searchable but not readable: entered, not listed.
  ASSERT_EQ(chmod(dir.At("t").c_str(), 0300), 0);
  // Now opendir itself fails, while the search check in WhyNotOpened passes. The error number is
  // EACCES in both halves, so only the result tells the two cases apart.
  EXPECT_TRUE(Listing(dir.At("t"), &result).empty());
  EXPECT_EQ(result, fs::ListResult::CannotList);
  EXPECT_EQ(errno, EACCES);
  // Gives the owner read access back, without which the directory's contents could not be listed
  // for removal.
  chmod(dir.At("t").c_str(), 0700);
}

TEST(Directory, EntryTypesTellRegularFilesFromEverythingElse) {
  Scratch dir;
  dir.Write("t/file.txt", "x");
  dir.Write("t/sub/inner", "x");
  std::filesystem::create_symlink("file.txt", dir.At("t/link"));
  ASSERT_EQ(mkfifo(dir.At("t/fifo").c_str(), 0600), 0);
  // Opened directly, since the map that Listing returns holds attribute words but no types.
  fs::Directory directory;
  std::vector<fs::DirectoryEntry> entries;
  ASSERT_EQ(directory.Open(dir.At("t").c_str(), &entries), fs::ListResult::Listed);
  std::map<std::string, fs::EntryType> types;
  for (const fs::DirectoryEntry& entry : entries) types[entry.name] = entry.type;
  // "link" points to a regular file and is still Other: a link is never looked through. The same
  // holds on a file system that reports no type, where Describe asks with AT_SYMLINK_NOFOLLOW.
  const std::map<std::string, fs::EntryType> expected = {
      {".", fs::EntryType::Other},    {"..", fs::EntryType::Other},
      {"file.txt", fs::EntryType::Regular}, {"sub", fs::EntryType::Other},
      {"link", fs::EntryType::Other}, {"fifo", fs::EntryType::Other},
  };
  EXPECT_EQ(types, expected);
}

TEST(Directory, BeyondTheHeldLimitEntriesAreReachedThroughThePath) {
  Scratch dir;
  dir.Write("t/a.txt", "content");
  // Directory cannot be copied or moved, so the vector holds pointers. Each object must stay
  // alive, because its destructor would give its descriptor back.
  std::vector<std::unique_ptr<fs::Directory>> open;
  int held = 0;
  // 266 objects are opened: the first 256 keep their descriptors and the last ten report -1. The
  // exact count holds only while no other Directory in the process is open, as the counter is
  // shared by all of them. An object past the limit still needs a descriptor while it is being
  // listed.
  for (int i = 0; i < fs::kHeldDirectoryLimit + 10; ++i) {
    open.push_back(std::make_unique<fs::Directory>());
    std::vector<fs::DirectoryEntry> entries;
    ASSERT_EQ(open.back()->Open(dir.At("t").c_str(), &entries), fs::ListResult::Listed);
    if (open.back()->descriptor() >= 0) ++held;
  }
  EXPECT_EQ(held, fs::kHeldDirectoryLimit);
  EXPECT_LT(open.back()->descriptor(), 0);
  fs::DirectoryEntry entry;
  entry.name = "a.txt";
  // The first object reaches the file through its descriptor and the last through its path; both
  // must find the same 7 bytes of "content". The entry was made by hand, so its type is Unknown.
  for (const fs::Directory* directory : {open.front().get(), open.back().get()}) {
    std::unique_ptr<fs::ReadableFile> file;
    ASSERT_EQ(fs::OpenEntry(*directory, entry, &file), fs::OpenResult::Opened);
    EXPECT_EQ(file->Size(), 7);
  }
  // Closing one lets the next one hold its descriptor again.
  open.front()->Close();
  std::vector<fs::DirectoryEntry> entries;
  fs::Directory again;
  ASSERT_EQ(again.Open(dir.At("t").c_str(), &entries), fs::ListResult::Listed);
  // The close took the count from 256 to 255, which leaves room for this one. The ten opened past
  // the limit do not gain a descriptor by it.
  EXPECT_GE(again.descriptor(), 0);
}

}  // namespace
