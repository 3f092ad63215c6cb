// The POSIX backend's regular files: links, FIFOs and devices never opened, permission bits
// and owner kept, failures that only resource limits and permissions show, names holding a
// backslash, and the temporary file removed when a signal ends the process.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/fs/regular_file.h"
#include "platform/fs/testing/scratch.h"

namespace {

// Looks at the entry itself and does not follow a final link. The structure starts zeroed, and a
// failed lstat is reported without ending the test, so the caller then compares against zeros and
// not against uninitialized memory.
struct stat Lstat(const std::string& path) {
  struct stat info = {};
  EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
  return info;
}

// ---------------------------------------------------------------------------------------------
// OpenRegularFile

TEST(OpenRegularFile, AnythingButARegularFileIsNotOpened) {
  Scratch dir;
  dir.Write("file.txt", "x");
  std::filesystem::create_directories(dir.At("directory.txt"));
  // A relative target is resolved from the directory the link is in, so "file.txt" means the file
  // written above and the link does lead to a regular file. It must be refused all the same.
  std::filesystem::create_symlink("file.txt", dir.At("link-to-file.txt"));
  std::filesystem::create_directory_symlink("directory.txt", dir.At("link-to-directory.txt"));
  std::filesystem::create_symlink("missing", dir.At("dangling.txt"));
  std::filesystem::create_symlink("/dev/null", dir.At("device.txt"));
  // A FIFO without a writer: opening it for reading would wait for ever.
  ASSERT_EQ(mkfifo(dir.At("fifo.txt").c_str(), 0600), 0);
  for (const char* name : {"directory.txt", "link-to-file.txt", "link-to-directory.txt",
                           "dangling.txt", "device.txt", "fifo.txt"}) {
    // Starts as a non-null pointer that is never dereferenced, so that the check for nullptr below
    // shows that a refusal clears the caller's stream and does not merely leave it alone.
    std::FILE* stream = reinterpret_cast<std::FILE*>(1);
    EXPECT_EQ(fs::OpenRegularFile(dir.At(name).c_str(), &stream), fs::OpenResult::NotRegular)
        << name;
    EXPECT_EQ(stream, nullptr);
  }
  // Here the device is named directly, so the refusal cannot come from the link that leads to it
  // in the loop above.
  std::FILE* stream = nullptr;
  EXPECT_EQ(fs::OpenRegularFile("/dev/null", &stream), fs::OpenResult::NotRegular);
}

TEST(OpenEntry, AnythingButARegularFileIsNotOpenedAlsoWhenItChangedSinceTheListing) {
  Scratch dir;
  dir.Write("t/file.txt", "x");
  dir.Write("t/becomes-fifo.txt", "x");
  dir.Write("t/becomes-link.txt", "x");
  std::filesystem::create_symlink("file.txt", dir.At("t/link-to-file.txt"));
  std::filesystem::create_symlink("/dev/null", dir.At("t/device.txt"));
  ASSERT_EQ(mkfifo(dir.At("t/fifo.txt").c_str(), 0600), 0);
  // The listing is taken before two of the files are swapped, so `entries` goes on describing what
  // these names were and not what they have become.
  fs::Directory directory;
  std::vector<fs::DirectoryEntry> entries;
  ASSERT_EQ(directory.Open(dir.At("t").c_str(), &entries), fs::ListResult::Listed);
  // A non-negative descriptor shows that the listing left the directory held open, which is the
  // state the replaced entries have to be opened in.
  ASSERT_GE(directory.descriptor(), 0);
  // Listed as regular files, then replaced: what is open is looked at before it is used, and
  // a FIFO without a writer must not be waited for.
  std::filesystem::remove(dir.At("t/becomes-fifo.txt"));
  ASSERT_EQ(mkfifo(dir.At("t/becomes-fifo.txt").c_str(), 0600), 0);
  std::filesystem::remove(dir.At("t/becomes-link.txt"));
  std::filesystem::create_symlink("file.txt", dir.At("t/becomes-link.txt"));
  for (const fs::DirectoryEntry& entry : entries) {
    // file.txt is still a regular file and would be opened. The two dot names are skipped in case
    // the listing contains them, since they are not among the entries made here.
    if (entry.name == "." || entry.name == ".." || entry.name == "file.txt") continue;
    std::unique_ptr<fs::ReadableFile> file;
    EXPECT_EQ(fs::OpenEntry(directory, entry, &file), fs::OpenResult::NotRegular) << entry.name;
    EXPECT_EQ(file, nullptr);
  }
}

// A backslash is an ordinary character in a POSIX file name, so both files can exist: one entry of
// "t" with the backslash in its name, and slash.h in the folder "back". The differing contents
// tell which of them was opened.
TEST(OpenRegularFile, ANameHoldingABackslashIsOpenedAsListed) {
  Scratch dir;
  dir.Write("t/back\\slash.h", "as listed");
  dir.Write("t/back/slash.h", "translated");
  std::FILE* stream = nullptr;
  ASSERT_EQ(fs::OpenRegularFile(dir.At("t/back\\slash.h").c_str(), &stream),
            fs::OpenResult::Opened);
  EXPECT_EQ(ReadStream(stream), "as listed");
  std::fclose(stream);
}

// ---------------------------------------------------------------------------------------------
// ReplaceFileContent, and ReplaceEntryContent after reading the entry

// Replaces the content of `name` by "new" as a walk does: an entry of its directory held open,
// opened for reading and closed, whose permission bits and owner come from that open.
fs::ReplaceResult ReplaceAsRead(const std::string& name) {
  // Splits at the last slash: "/x/t/a.txt" gives the directory "/x/t" and the entry "a.txt". The
  // name has to contain a slash for the first part to be a directory.
  const size_t slash = name.find_last_of('/');
  fs::Directory directory;
  std::vector<fs::DirectoryEntry> entries;
  EXPECT_EQ(directory.Open(name.substr(0, slash).c_str(), &entries), fs::ListResult::Listed);
  // Only the name is filled in, and the other members keep their defaults, so the listing's own
  // record of the file is not used.
  fs::DirectoryEntry entry;
  entry.name = name.substr(slash + 1);
  std::unique_ptr<fs::ReadableFile> file;
  EXPECT_EQ(fs::OpenEntry(directory, entry, &file), fs::OpenResult::Opened);
  // Reports some result other than Replaced, so that the caller's assertion fails instead of a
  // null file being used below.
  if (file == nullptr) return fs::ReplaceResult::CannotCreate;
  // Closes the file but keeps the object, because the replacement still takes it as an argument.
  file->Close();
  return fs::ReplaceEntryContent(directory, entry.name, file.get(), "new", 3);
}

// Has the same signature as ReplaceAsRead, so that the tests can loop over both ways as function
// pointers and hold them to the same expectations.
fs::ReplaceResult ReplaceByName(const std::string& name) {
  return fs::ReplaceFileContent(name.c_str(), "new", 3);
}

TEST(ReplaceFileContent, NewContentWithThePermissionBitsKeptAndNothingElseLeft) {
  for (const auto replace : {ReplaceByName, ReplaceAsRead}) {
    // The last mode is 0640 with the set-group-ID bit, 02640, which lies outside the nine
    // permission bits. The trace prints modes in decimal, so 0644 appears as 420.
    for (const mode_t mode : {0644u, 0600u, 0755u, 0620u, 0640u | S_ISGID}) {
      SCOPED_TRACE(std::to_string(mode) + (replace == ReplaceAsRead ? " as read" : ""));
      // A fresh directory for each mode, so that the count of entries at the end sees what this
      // one replacement left.
      Scratch dir;
      dir.Write("t/a.txt", "old content");
      ASSERT_EQ(chmod(dir.At("t/a.txt").c_str(), mode), 0);
      ASSERT_EQ(replace(dir.At("t/a.txt")), fs::ReplaceResult::Replaced);
      EXPECT_EQ(dir.Read("t/a.txt"), "new");
      // The mask drops the file type and keeps the permission bits with set-user-ID, set-group-ID
      // and sticky: 0100644 becomes 0644, and 02640 stays whole.
      EXPECT_EQ(Lstat(dir.At("t/a.txt")).st_mode & 07777, mode);
      EXPECT_EQ(CountEntries(dir.At("t")), 1u);
    }
  }
}

TEST(ReplaceFileContent, TheFileGetsANewInodeAndAHardLinkKeepsTheOldContent) {
  Scratch dir;
  dir.Write("a.txt", "old");
  // Gives the same inode a second name. Writing into the file in place would change what both
  // names show, while renaming a new file over a.txt leaves b.txt with the old inode.
  ASSERT_EQ(link(dir.At("a.txt").c_str(), dir.At("b.txt").c_str()), 0);
  // The link b.txt keeps the old inode in use, so its number cannot be given to the new file, and
  // comparing the numbers is reliable.
  const ino_t before = Lstat(dir.At("a.txt")).st_ino;
  ASSERT_EQ(fs::ReplaceFileContent(dir.At("a.txt").c_str(), "new", 3),
            fs::ReplaceResult::Replaced);
  EXPECT_NE(Lstat(dir.At("a.txt")).st_ino, before);
  EXPECT_EQ(dir.Read("a.txt"), "new");
  EXPECT_EQ(dir.Read("b.txt"), "old");
}

TEST(ReplaceFileContent, KeepsTheOwnerWhereTheSystemAllowsIt) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a file away";
  for (const auto replace : {ReplaceByName, ReplaceAsRead}) {
    Scratch dir;
    dir.Write("t/a.txt", "old");
    // The ID differs from root's 0. A file newly made by this process would belong to user 0, so
    // the checks below pass only if the owner is carried over.
    ASSERT_EQ(chown(dir.At("t/a.txt").c_str(), 65534, 65534), 0);
    ASSERT_EQ(replace(dir.At("t/a.txt")), fs::ReplaceResult::Replaced);
    EXPECT_EQ(Lstat(dir.At("t/a.txt")).st_uid, 65534u);
    EXPECT_EQ(Lstat(dir.At("t/a.txt")).st_gid, 65534u);
  }
}

TEST(ReplaceFileContent, ANameHoldingABackslashIsReplacedAsListed) {
  Scratch dir;
  dir.Write("t/back\\slash.h", "as listed");
  dir.Write("t/back/slash.h", "translated");
  ASSERT_EQ(fs::ReplaceFileContent(dir.At("t/back\\slash.h").c_str(), "new", 3),
            fs::ReplaceResult::Replaced);
  EXPECT_EQ(dir.Read("t/back\\slash.h"), "new");
  EXPECT_EQ(dir.Read("t/back/slash.h"), "translated");
  // The folder and the file with the backslash are the only names left, so neither a temporary
  // file nor a file under another spelling was added to "t".
  EXPECT_EQ(dir.Names("t"), (std::vector<std::string>{"back", "back\\slash.h"}));
}

// Runs `replace` with the process's `resource` limit lowered to `value`, then restores it.
template <typename Replace>
fs::ReplaceResult WithLimit(int resource, rlim_t value, Replace replace, int* error) {
  struct rlimit saved;
  EXPECT_EQ(getrlimit(resource, &saved), 0);
  struct rlimit lowered = saved;
  // Only the soft limit is lowered. The hard limit stays, so a process without privileges may
  // raise the soft one again afterwards.
  lowered.rlim_cur = value;
  EXPECT_EQ(setrlimit(resource, &lowered), 0);
  // Cleared first and copied straight after the call, before the second setrlimit or a test macro
  // can change it.
  errno = 0;
  const fs::ReplaceResult result = replace();
  *error = errno;
  EXPECT_EQ(setrlimit(resource, &saved), 0);
  return result;
}

TEST(ReplaceFileContent, AWriteThatFailsLeavesTheOriginalAndNoTemporaryFile) {
  // A file size limit makes writing fail for root as well.
  Scratch dir;
  // 3000 bytes are below the limit of 4096 and the 5000 below are above it, so the new content
  // cannot be written whole. A partly written original would differ in both length and letter.
  const std::string original(3000, 'o');
  dir.Write("t/a.txt", original);
  const ino_t inode = Lstat(dir.At("t/a.txt")).st_ino;
  const std::string longer(5000, 'n');
  // By default SIGXFSZ ends the process when a write passes the file size limit. With the signal
  // ignored, the write fails with EFBIG instead, which is what the test needs to see.
  void (*saved_handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  int error = 0;
  const std::string name = dir.At("t/a.txt");
  const fs::ReplaceResult result = WithLimit(
      RLIMIT_FSIZE, 4096,
      [&] { return fs::ReplaceFileContent(name.c_str(), longer.data(), longer.size()); }, &error);
  std::signal(SIGXFSZ, saved_handler);
  EXPECT_EQ(result, fs::ReplaceResult::CannotWrite);
  EXPECT_EQ(error, EFBIG);
  EXPECT_EQ(dir.Read("t/a.txt"), original);
  // The same inode shows that the original was never exchanged, not even for a file with equal
  // content.
  EXPECT_EQ(Lstat(dir.At("t/a.txt")).st_ino, inode);
  EXPECT_EQ(CountEntries(dir.At("t")), 1u);
}

TEST(ReplaceFileContent, ATemporaryFileThatCannotBeCreatedLeavesTheOriginal) {
  // Without a free file descriptor no temporary file can be made (for root too).
  Scratch dir;
  dir.Write("t/a.txt", "old");
  int error = 0;
  // A new descriptor must be below the soft limit, so with a limit of 0 none can be given out,
  // while those already open go on working. WithLimit restores the limit before the checks below,
  // which have to open the file.
  const fs::ReplaceResult result = WithLimit(
      RLIMIT_NOFILE, 0, [&] { return fs::ReplaceFileContent(dir.At("t/a.txt").c_str(), "new", 3); },
      &error);
  EXPECT_EQ(result, fs::ReplaceResult::CannotCreate);
  EXPECT_EQ(error, EMFILE);
  EXPECT_EQ(dir.Read("t/a.txt"), "old");
  EXPECT_EQ(CountEntries(dir.At("t")), 1u);
}

TEST(ReplaceFileContent, AFileThatMayNotBeWrittenIsNotReplaced) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  Scratch dir;
  dir.Write("t/a.txt", "old");
  // Renaming over a file needs write permission on its directory only, so the missing permission
  // on the file itself would not stop a rename. The refusal has to come from looking at the file.
  ASSERT_EQ(chmod(dir.At("t/a.txt").c_str(), 0444), 0);
  errno = 0;
  EXPECT_EQ(fs::ReplaceFileContent(dir.At("t/a.txt").c_str(), "new", 3),
            fs::ReplaceResult::CannotCreate);
  EXPECT_EQ(errno, EACCES);
  EXPECT_EQ(dir.Read("t/a.txt"), "old");
  // A writable file in a directory that may not be written: no temporary file.
  ASSERT_EQ(chmod(dir.At("t/a.txt").c_str(), 0644), 0);
  ASSERT_EQ(chmod(dir.At("t").c_str(), 0555), 0);
  EXPECT_EQ(fs::ReplaceFileContent(dir.At("t/a.txt").c_str(), "new", 3),
            fs::ReplaceResult::CannotCreate);
  EXPECT_EQ(errno, EACCES);
  EXPECT_EQ(dir.Read("t/a.txt"), "old");
  // Removing a.txt needs write permission on its directory, so "t" has to become writable again
  // before the scratch files can be cleared away.
  chmod(dir.At("t").c_str(), 0755);
}

TEST(WriteFileThroughTemporary, AWriteThatFailsLeavesTheFileAsItWasAndNoTemporaryFile) {
  // A file size limit makes writing fail for root as well.
  for (const bool exists : {true, false}) {
    SCOPED_TRACE(exists ? "replaced" : "new");
    Scratch dir;
    const std::string original(3000, 'o');
    if (exists) dir.Write("t/a.txt", original);
    // Needed when there is no a.txt, as nothing else has made "t" then.
    dir.MakeDirectory("t");
    const std::string longer(5000, 'n');
    void (*saved_handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    // The limit is lowered here and not through WithLimit, which returns a ReplaceResult. A
    // WriteResult carries its own error, so errno need not be saved before the limit is restored.
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    struct rlimit lowered = saved;
    lowered.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lowered), 0);
    const fs::WriteResult result =
        fs::WriteFileThroughTemporary(dir.At("t/a.txt").c_str(), longer.data(), longer.size());
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
    std::signal(SIGXFSZ, saved_handler);
    // The step tells where it stopped: the temporary file could be created, and writing its 5000
    // bytes past the limit of 4096 failed.
    EXPECT_EQ(result.step, fs::WriteStep::Write);
    EXPECT_EQ(result.error, EFBIG);
    EXPECT_EQ(result.reason, std::strerror(EFBIG));
    // With a file before, just that file remains. Without one the directory is empty, so a failed
    // write leaves no partial a.txt either.
    EXPECT_EQ(dir.Names("t"),
              exists ? std::vector<std::string>{"a.txt"} : std::vector<std::string>{});
    if (exists) {
      EXPECT_EQ(dir.Read("t/a.txt"), original);
    }
  }
}

TEST(WriteFileThroughTemporary, AFileOfTheLongestNameIsWrittenThroughAShortTemporaryName) {
  Scratch dir;
  // 251 letters and the 4 of ".lpj" make 255, the usual limit for one name, so a temporary name
  // made by adding to this one would be too long.
  const std::string name = "t/" + std::string(251, 'n') + ".lpj";  // 255 characters
  dir.Write(name, "old");
  // The first round replaces the file written above, the second the file that the first round put
  // there.
  for (const char* content : {"new", "newer"}) {
    const fs::WriteResult result =
        fs::WriteFileThroughTemporary(dir.At(name).c_str(), content, std::strlen(content));
    ASSERT_TRUE(result.written()) << result.reason;
    EXPECT_EQ(dir.Read(name), content);
  }
  EXPECT_EQ(dir.CountEntries("t"), 1u);
}

TEST(WriteFileThroughTemporary, KeepsTheModeOfAFileAndWritesThroughALink) {
  Scratch dir;
  dir.Write("t/a.txt", "old");
  ASSERT_EQ(chmod(dir.At("t/a.txt").c_str(), 0640), 0);
  std::filesystem::create_symlink("a.txt", dir.At("t/link.txt"));
  const fs::WriteResult result =
      fs::WriteFileThroughTemporary(dir.At("t/link.txt").c_str(), "new", 3);
  ASSERT_TRUE(result.written()) << result.reason;
  // Renaming the temporary file over the name as given would have turned the link into a regular
  // file and left a.txt with its old content.
  EXPECT_TRUE(std::filesystem::is_symlink(dir.At("t/link.txt")));
  EXPECT_EQ(dir.Read("t/a.txt"), "new");
  EXPECT_EQ(Lstat(dir.At("t/a.txt")).st_mode & 07777, 0640u);
  EXPECT_EQ(dir.CountEntries("t"), 2u);
  // A new file gets what the umask leaves of 0666.
  const mode_t mask = umask(022);
  ASSERT_TRUE(fs::WriteFileThroughTemporary(dir.At("t/b.txt").c_str(), "b", 1).written());
  umask(mask);
  EXPECT_EQ(Lstat(dir.At("t/b.txt")).st_mode & 07777, 0644u);
}

// Replaces the content of `name` in a child process whose hook raises `number` while the
// temporary file exists: by its name, or (`held`) as an entry of its directory held open.
// Returns the child's wait status.
int ReplaceInterruptedBy(int number, const std::string& name, bool held = false) {
  // The hook is a lambda without captures and so cannot hold the number itself. It is stored
  // before the fork, which gives the child a copy.
  static int raised;
  raised = number;
  const pid_t child = fork();
  if (child == 0) {
    // Set in the child only, so the parent's later replacements do not raise the signal.
    fs::SetReplaceHook([](const char*) { raise(raised); });
    if (held) {
      const size_t slash = name.find_last_of('/');
      fs::Directory directory;
      std::vector<fs::DirectoryEntry> entries;
      if (directory.Open(name.substr(0, slash).c_str(), &entries) != fs::ListResult::Listed ||
          directory.descriptor() < 0) {
        // An ordinary exit makes WIFSIGNALED false in the caller, so a failed preparation is not
        // taken for a process ended by the signal.
        _exit(3);
      }
      // No file opened for reading is passed here, unlike in ReplaceAsRead.
      fs::ReplaceEntryContent(directory, name.substr(slash + 1), nullptr, "new", 3);
    } else {
      fs::ReplaceFileContent(name.c_str(), "new", 3);
    }
    // _exit runs no exit handlers and flushes no stdio buffers, which the child has as copies of
    // the test process's own.
    _exit(0);  // only when the signal did not end the process
  }
  int status = 0;
  EXPECT_EQ(waitpid(child, &status, 0), child);
  return status;
}

TEST(ReplaceFileContent, ASignalEndingTheProcessRemovesTheTemporaryFile) {
  for (const bool held : {false, true}) {
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
      SCOPED_TRACE(std::string(strsignal(number)) + (held ? ", held directory" : ""));
      Scratch dir;
      dir.Write("t/a.txt", "old");
      const int status = ReplaceInterruptedBy(number, dir.At("t/a.txt"), held);
      // The process must really end by the signal and not exit by itself after cleaning up, so
      // that whoever waits for it learns the cause.
      EXPECT_TRUE(WIFSIGNALED(status)) << status;
      EXPECT_EQ(WTERMSIG(status), number);
      EXPECT_EQ(dir.Names("t"), std::vector<std::string>{"a.txt"});
      EXPECT_EQ(dir.Read("t/a.txt"), "old");
    }
  }
}

TEST(ReplaceFileContent, AfterAReplacementASignalRemovesNothing) {
  // The record of the temporary file ends with its rename: a later signal must not remove
  // whatever has that name by then.
  Scratch dir;
  dir.Write("t/a.txt", "old");
  // Static, because the hook below has no captures through which it could reach a local variable.
  static std::string temporary;
  fs::SetReplaceHook([](const char* name) { temporary = name; });
  ASSERT_EQ(fs::ReplaceFileContent(dir.At("t/a.txt").c_str(), "new", 3),
            fs::ReplaceResult::Replaced);
  fs::SetReplaceHook(nullptr);
  ASSERT_FALSE(temporary.empty());
  // Takes the part after the last slash and puts a new file under the very name that the temporary
  // file had before its rename.
  dir.Write("t/" + temporary.substr(temporary.find_last_of('/') + 1), "someone else's");
  // The replacement ran in this process, so the child starts with a copy of whatever that left in
  // memory, including any signal handling. That makes its end the same test without ending the
  // test program.
  const pid_t child = fork();
  if (child == 0) {
    raise(SIGTERM);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(Slurp(temporary), "someone else's");
  EXPECT_EQ(dir.Read("t/a.txt"), "new");
}

// ---------------------------------------------------------------------------------------------
// HeldOutput

TEST(HeldOutput, ASignalEndingTheProcessWritesOutWhatIsHeldOnce) {
  for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(number));
    Scratch dir;
    const std::string name = dir.At("out.txt");
    static int raised;
    raised = number;
    const pid_t child = fork();
    if (child == 0) {
      std::FILE* stream = std::fopen(name.c_str(), "w");
      if (stream == nullptr) _exit(3);
      // Without a stdio buffer, bytes given to the stream go to the file at once. Whatever is
      // missing from the file at the end was therefore missed by HeldOutput and not left in the
      // stream.
      std::setvbuf(stream, nullptr, _IONBF, 0);
      fs::HeldOutput output(stream);
      output.Write("written\n", 8);
      output.Flush();
      // The first line has been flushed by now, while these two pieces, 14 bytes together, are
      // still held when the signal comes.
      output.Write("held 1\n", 7);
      output.Write("held 2\n", 7);
      raise(raised);
      _exit(0);  // only when the signal did not end the process
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), number);
    // Writing the buffer out again from its start would repeat "written", and handling the held
    // part twice would repeat the other two lines. The exact text rules out both, and a changed
    // order too.
    EXPECT_EQ(Slurp(name), "written\nheld 1\nheld 2\n");
  }
}

}  // namespace
