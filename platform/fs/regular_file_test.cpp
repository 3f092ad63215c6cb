// Regular files as both backends give them: opening only what is a regular file, and
// replacing a file's content through a temporary file beside it. What only one backend
// keeps or refuses is in regular_file_posix_test.cpp and regular_file_win32_test.cpp.
#include "platform/fs/regular_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/fs/testing/scratch.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/fs/win32_error.h"
#else
#include <sys/stat.h>
#endif

namespace {

// ---------------------------------------------------------------------------------------------
// OpenRegularFile

TEST(OpenRegularFile, OpensARegularFileUnderItsHomeName) {
  Scratch dir;
  dir.Write("Src/A.txt", "content");
  // Three spellings of one file: as written, with other case and a backslash, and as a home name
  // with other case. Each must reach the same content, also where the file system tells upper from
  // lower case.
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
  // Any non-null value does, as it is only compared: the refusal has to set it to nullptr.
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
  // Here the folder is missing and not just the file. Both cases have to give ENOENT, although
  // Windows has separate error codes for them.
  EXPECT_EQ(fs::OpenRegularFile(dir.At("missing/a.txt").c_str(), &stream),
            fs::OpenResult::Failed);
  EXPECT_EQ(errno, ENOENT);
}

// ---------------------------------------------------------------------------------------------
// ReplaceFileContent

TEST(ReplaceFileContent, NewContentAndNothingElseLeft) {
  Scratch dir;
  // The old content has 11 bytes and the new one 3, so writing over the start without shortening
  // the file would leave a tail behind.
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
  // Checked apart from the content, so that an empty file is told from a file that was removed.
  EXPECT_TRUE(dir.Exists("a.txt"));
  EXPECT_EQ(dir.Read("a.txt"), "");
}

TEST(ReplaceFileContent, HomeNameWithBackslashes) {
  Scratch dir;
  dir.Write("Src/a.txt", "old");
  for (const std::string& home : {dir.At("src\\a.txt"), dir.Home("Src/a.txt")}) {
    ASSERT_EQ(fs::ReplaceFileContent(home.c_str(), "new", 3), fs::ReplaceResult::Replaced);
    EXPECT_EQ(dir.Read("Src/a.txt"), "new");
    // The file keeps the name it was made with, whatever spelling the replacement was asked for.
    EXPECT_EQ(dir.Names("Src"), std::vector<std::string>{"a.txt"});
  }
}

TEST(ReplaceFileContent, AMissingFileIsNotCreated) {
  Scratch dir;
  errno = 0;
  // A replacement needs an original. The same result covers a missing one, and errno tells the
  // reason. The count of 0 shows that no temporary file stays behind either.
  EXPECT_EQ(fs::ReplaceFileContent(dir.At("missing.txt").c_str(), "new", 3),
            fs::ReplaceResult::CannotCreate);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(dir.CountEntries(), 0u);
}

// What the hook sees while a replacement is in flight.
struct InFlight {
  // The path exactly as the hook was given it.
  std::string temporary;
  std::vector<std::string> names;
  // Filled by the one test that sets its own hook. WatchTemporaryFileIn leaves it empty.
  std::string original;
  std::string content;
};
// At namespace scope, because the hooks are lambdas without captures and can reach only variables
// that are not local.
InFlight seen;
// Points to the running test's own Scratch and is read only inside the hooks. A test therefore has
// to take its hook away before its Scratch ends.
const Scratch* seen_in = nullptr;

// Records in `seen` what the temporary file in `dir`'s "t" holds and which names "t" has while
// a replacement is in flight.
void WatchTemporaryFileIn(const Scratch& dir) {
  // Forgets what an earlier test saw, so that a hook that is not called leaves empty names and not
  // old ones that happen to fit.
  seen = InFlight();
  seen_in = &dir;
  fs::SetReplaceHook([](const char* temporary) {
    seen.temporary = temporary;
    seen.names = seen_in->Names("t");
    seen.content = Slurp(temporary);
  });
}

TEST(ReplaceFileContent, TheNewContentIsInATemporaryFileBesideTheOriginalFirst) {
  Scratch dir;
  dir.Write("t/a.txt", "old");
  seen = InFlight();
  seen_in = &dir;
  fs::SetReplaceHook([](const char* temporary) {
    seen.temporary = temporary;
    seen.names = seen_in->Names("t");
    // Read while the new content is already in the temporary file, which shows that the original
    // stays untouched until the whole content is ready.
    seen.original = seen_in->Read("t/a.txt");
    seen.content = Slurp(temporary);
  });
  const fs::ReplaceResult result = fs::ReplaceFileContent(dir.At("t/a.txt").c_str(), "new", 3);
  // Taken away before the first assertion, since a failing one returns at once and would leave a
  // hook behind that uses a Scratch that is gone.
  fs::SetReplaceHook(nullptr);
  ASSERT_EQ(result, fs::ReplaceResult::Replaced);
  // Ends the test here if the count is wrong, so that the two indices below are valid.
  ASSERT_EQ(seen.names.size(), 2u);
  // The prefix has 9 characters and the whole name 15, which leaves 6 that may differ from one
  // temporary file to the next. The dot puts the name before "a.txt" in byte order.
  EXPECT_EQ(seen.names[0].compare(0, 9, ".replace-"), 0) << seen.names[0];
  EXPECT_EQ(seen.names[0].size(), 15u);
  EXPECT_EQ(seen.names[1], "a.txt");
  EXPECT_EQ(seen.temporary, dir.At("t/" + seen.names[0]));
  EXPECT_EQ(seen.original, "old");
  EXPECT_EQ(seen.content, "new");
  EXPECT_EQ(dir.Names("t"), std::vector<std::string>{"a.txt"});
  EXPECT_EQ(dir.Read("t/a.txt"), "new");
}

// ---------------------------------------------------------------------------------------------
// WriteFileThroughTemporary

// Makes the file `name` read-only (true) or writable again.
void SetReadOnly(const std::string& name, bool read_only) {
#ifdef _WIN32
  ASSERT_TRUE(SetFileAttributesA(name.c_str(),
                                 read_only ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL));
#else
  ASSERT_EQ(chmod(name.c_str(), read_only ? 0444 : 0644), 0);
#endif
}

// The reason a failure of the backend gives for the errno value `error`, which stands for the
// Win32 error `code` on that backend.
std::string ReasonFor(int error, unsigned long code) {
#ifdef _WIN32
  (void)error;
  return fs::Win32ErrorText(code);
#else
  (void)code;
  return std::strerror(error);
#endif
}

TEST(WriteFileThroughTemporary, CreatesOrReplacesTheWholeFileThroughATemporaryFileBesideIt) {
  struct Case {
    const char* label;
    const char* before;  // nullptr: no file
    std::string content;
  };
  const Case cases[] = {
      {"new file", nullptr, "new"},
      {"new empty file", nullptr, ""},
      {"shorter content", "old content", "new"},
      {"longer content", "old", std::string(70000, 'n')},
      {"emptied", "old", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Scratch dir;
    // Needed for the cases without a file before, where nothing else makes the folder.
    dir.MakeDirectory("t");
    // A null pointer means that no file is there, which is different from an empty file.
    if (c.before != nullptr) dir.Write("t/a.txt", c.before);
    WatchTemporaryFileIn(dir);
    const fs::WriteResult result = fs::WriteFileThroughTemporary(
        dir.At("t/a.txt").c_str(), c.content.data(), c.content.size());
    fs::SetReplaceHook(nullptr);
    ASSERT_TRUE(result.written()) << result.reason;
    // Success is also told by the other members: an error of 0 and an empty reason.
    EXPECT_EQ(result.error, 0);
    EXPECT_EQ(result.reason, "");
    EXPECT_EQ(dir.Read("t/a.txt"), c.content);
    EXPECT_EQ(dir.Names("t"), std::vector<std::string>{"a.txt"});
    // The temporary file had all of the content, under a short name of its own.
    ASSERT_FALSE(seen.names.empty());
    EXPECT_EQ(seen.names[0].compare(0, 9, ".replace-"), 0) << seen.names[0];
    EXPECT_EQ(seen.names[0].size(), 15u);
    EXPECT_EQ(seen.temporary, dir.At("t/" + seen.names[0]));
    EXPECT_EQ(seen.content, c.content);
  }
}

TEST(WriteFileThroughTemporary, AHomeNameWritesTheFileItNames) {
  Scratch dir;
  dir.Write("Src/a.txt", "old");
  const fs::WriteResult replaced =
      fs::WriteFileThroughTemporary(dir.At("src\\a.txt").c_str(), "new", 3);
  ASSERT_TRUE(replaced.written()) << replaced.reason;
  EXPECT_EQ(dir.Read("Src/a.txt"), "new");
  // The file does not exist yet, so only its folder can be looked up. The new file must get the
  // last part of the name and lie in that same "Src".
  const fs::WriteResult made = fs::WriteFileThroughTemporary(dir.Home("Src/b.txt").c_str(), "b", 1);
  ASSERT_TRUE(made.written()) << made.reason;
  EXPECT_EQ(dir.Names("Src"), (std::vector<std::string>{"a.txt", "b.txt"}));
  EXPECT_EQ(dir.Read("Src/b.txt"), "b");
}

TEST(WriteFileThroughTemporary, ARefusalLeavesTheFileAsItWasNoTemporaryFileAndSaysWhy) {
  struct Case {
    const char* label;
    const char* name;
    // Where the write has to stop. A read-only file has a step of its own, so a caller can tell it
    // from a file that could not be created.
    fs::WriteStep step;
    int error;
    unsigned long code;  // the Win32 error behind it
  };
#ifdef _WIN32
  // The two systems give different errno values for writing to a name that is a directory, so the
  // expectation differs by platform.
  constexpr int kDirectoryError = EACCES;
  constexpr unsigned long kMissingFolder = ERROR_PATH_NOT_FOUND;
#else
  constexpr int kDirectoryError = EISDIR;
  // ReasonFor ignores the code on this side, so its value does not matter here.
  constexpr unsigned long kMissingFolder = 0;
#endif
  const Case cases[] = {
      {"missing folder", "t/missing/a.txt", fs::WriteStep::Create, ENOENT, kMissingFolder},
      {"directory", "t/folder", fs::WriteStep::Create, kDirectoryError, 5},
      {"read-only file", "t/locked.txt", fs::WriteStep::ReadOnly, EACCES, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Scratch dir;
    // Makes "t" as well. The folder and the locked file are there in each case, so that one list
    // of expected names fits all three.
    dir.MakeDirectory("t/folder");
    dir.Write("t/locked.txt", "kept");
    SetReadOnly(dir.At("t/locked.txt"), true);
    errno = 0;
    const fs::WriteResult result = fs::WriteFileThroughTemporary(dir.At(c.name).c_str(), "new", 3);
    // Copied at once, since the calls that follow may change errno.
    const int error = errno;
    // Made writable again before the checks, because Windows does not delete a file that is
    // read-only.
    SetReadOnly(dir.At("t/locked.txt"), false);
    EXPECT_FALSE(result.written());
    EXPECT_EQ(result.step, c.step);
    EXPECT_EQ(result.error, c.error);
    EXPECT_EQ(error, c.error) << "errno is set as well";
    EXPECT_EQ(result.reason, ReasonFor(c.error, c.code));
    // The list would also show a temporary file or a newly made "missing" folder.
    EXPECT_EQ(dir.Names("t"), (std::vector<std::string>{"folder", "locked.txt"}));
    EXPECT_EQ(dir.Read("t/locked.txt"), "kept");
    EXPECT_EQ(dir.CountEntries("t/folder"), 0u);
  }
}

// ---------------------------------------------------------------------------------------------
// OpenEntry and ReplaceEntryContent: the entries of a directory held open, or only named

// The directory `path` held open by a listing (`held`) or only named, with its listed entries.
void OpenOrName(fs::Directory* directory, const std::string& path, bool held,
                std::vector<fs::DirectoryEntry>* entries) {
  // Stays empty when the directory is only named, since nothing is listed then, so EntryNamed
  // falls back to an entry that has a name alone.
  entries->clear();
  if (held) {
    ASSERT_EQ(directory->Open(path.c_str(), entries), fs::ListResult::Listed) << path;
  } else {
    // Gives the path without listing it, so there is no result to check here. A wrong path would
    // show only when an entry is used.
    directory->Name(path);
  }
}

// The entry `name` as listed, or as a caller that lists nothing names it.
fs::DirectoryEntry EntryNamed(const std::vector<fs::DirectoryEntry>& entries,
                              const std::string& name) {
  for (const fs::DirectoryEntry& entry : entries) {
    if (entry.name == name) return entry;
  }
  // Reached when the directory was not listed, and also for a name that the listing does not have,
  // such as "missing.txt". The entry then carries nothing but its name.
  fs::DirectoryEntry entry;
  entry.name = name;
  return entry;
}

// Reads as many bytes as Size promises, in as many calls as it takes, and then checks that nothing
// follows them.
std::string ReadWhole(fs::ReadableFile* file) {
  const long long size = file->Size();
  EXPECT_GE(size, 0);
  // A negative size is taken as 0, because converting -1 to size_t would ask for a string of the
  // greatest possible length.
  std::string content(static_cast<size_t>(size < 0 ? 0 : size), '\0');
  size_t done = 0;
  while (done < content.size()) {
    const long long count = file->Read(&content[done], content.size() - done);
    // Stops at an error or an early end, where otherwise the loop would never finish. A read may
    // return fewer bytes than asked for, so `done` moves on by what really came.
    if (count <= 0) break;
    done += static_cast<size_t>(count);
  }
  // Cuts off the part that was not filled, so that a short read is compared by its real bytes and
  // not with zeros added.
  content.resize(done);
  char more = 0;
  EXPECT_EQ(file->Read(&more, 1), 0) << "more than its size";
  return content;
}

// One entry and what opening it must give. An error of 0 means that errno is not checked.
struct EntryCase {
  const char* name;
  fs::OpenResult result;
  const char* content;  // when opened
  int error;            // when failed
};

TEST(OpenEntry, OpensWhatOpenRegularFileOpensWhetherTheDirectoryIsHeldOrNamed) {
  Scratch dir;
  dir.Write("Src/Sub/a.txt", "content");
  dir.Write("Src/Sub/empty.txt", "");
  dir.MakeDirectory("Src/Sub/directory.txt");
  const EntryCase cases[] = {
      {"a.txt", fs::OpenResult::Opened, "content", 0},
      {"empty.txt", fs::OpenResult::Opened, "", 0},
      {"directory.txt", fs::OpenResult::NotRegular, "", 0},
      {"missing.txt", fs::OpenResult::Failed, "", ENOENT},
  };
  // The home spelling needs the platform's lookups once, for the directory itself.
  for (const std::string& path : {dir.At("Src/Sub"), dir.At("src\\SUB")}) {
    // Two spellings, each held and named, make four rounds, and the same four cases have to come
    // out alike in all of them.
    for (const bool held : {true, false}) {
      SCOPED_TRACE(path + (held ? " held" : " named"));
      fs::Directory directory;
      std::vector<fs::DirectoryEntry> entries;
      OpenOrName(&directory, path, held, &entries);
      for (const EntryCase& c : cases) {
        std::unique_ptr<fs::ReadableFile> file;
        errno = 0;
        EXPECT_EQ(fs::OpenEntry(directory, EntryNamed(entries, c.name), &file), c.result)
            << c.name;
        // The pointer is set exactly when the result is Opened, so a caller may test either.
        EXPECT_EQ(file != nullptr, c.result == fs::OpenResult::Opened) << c.name;
        if (file != nullptr) {
          EXPECT_EQ(ReadWhole(file.get()), c.content) << c.name;
        }
        if (c.error != 0) {
          EXPECT_EQ(errno, c.error) << c.name;
        }
      }
    }
  }
}

TEST(ReplaceEntryContent, NewContentThroughATemporaryFileBesideItWhetherHeldOrNamed) {
  for (const bool held : {true, false}) {
    SCOPED_TRACE(held ? "held" : "named");
    Scratch dir;
    dir.Write("t/a.txt", "old");
    fs::Directory directory;
    std::vector<fs::DirectoryEntry> entries;
    // When the directory is held, the listing is made before the replacement. When it is only
    // named, `entries` stays empty, and the replacement works from the names alone.
    OpenOrName(&directory, dir.At("t"), held, &entries);
    WatchTemporaryFileIn(dir);
    const fs::ReplaceResult result =
        fs::ReplaceEntryContent(directory, "a.txt", nullptr, "new", 3);
    fs::SetReplaceHook(nullptr);
    ASSERT_EQ(result, fs::ReplaceResult::Replaced);
    ASSERT_EQ(seen.names.size(), 2u);
    // The hook is told the temporary file's whole name, as for ReplaceFileContent.
    EXPECT_EQ(seen.temporary, dir.At("t/" + seen.names[0]));
    EXPECT_EQ(seen.content, "new");
    EXPECT_EQ(dir.Names("t"), std::vector<std::string>{"a.txt"});
    EXPECT_EQ(dir.Read("t/a.txt"), "new");

    // The same Directory is used a second time, so a finished replacement must leave it usable.
    // errno is cleared so that an older value cannot pass for this call's.
    errno = 0;
    EXPECT_EQ(fs::ReplaceEntryContent(directory, "missing.txt", nullptr, "new", 3),
              fs::ReplaceResult::CannotCreate);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(dir.Names("t"), std::vector<std::string>{"a.txt"});
  }
}

// ---------------------------------------------------------------------------------------------
// HeldOutput (what a signal writes out: regular_file_posix_test.cpp)

TEST(HeldOutput, HoldsUntilFlushedOrFullAndKeepsTheOrder) {
  Scratch dir;
  const std::string name = dir.At("out.txt");
  // Binary mode keeps Windows from turning each newline into two characters, which would spoil the
  // comparison with the exact bytes.
  std::FILE* stream = std::fopen(name.c_str(), "wb");
  ASSERT_NE(stream, nullptr);
  std::string expected;
  {
    // The block makes the output end before the stream is closed. Its end still writes to the
    // stream, so the stream has to outlive it.
    fs::HeldOutput output(stream);
    output.Write("one\n", 4);
    output.Write("two\n", 4);
    EXPECT_EQ(output.held(), 8u);
    EXPECT_EQ(Slurp(name), "");
    output.Flush();
    expected = "one\ntwo\n";
    // The stream is still open here, so Flush must bring the bytes to the file itself and not just
    // into the stdio buffer.
    EXPECT_EQ(Slurp(name), expected);
    EXPECT_EQ(output.held(), 0u);

    // What does not fit any more is preceded by what is held; what never fits goes at once.
    const std::string piece(fs::HeldOutput::kCapacity / 2 + 1, 'p');
    // The piece is one byte more than half the capacity, so one fits and two do not: with a
    // capacity of 4096 it would be 2049 bytes, and two make 4098. The file is therefore unchanged
    // after this first one.
    output.Write(piece.data(), piece.size());
    EXPECT_EQ(Slurp(name), expected);
    // The second piece does not fit beside the first, so the first is written out and the second
    // is held in its place. That is why one piece is added to the expected text and not two.
    output.Write(piece.data(), piece.size());
    expected += piece;
    EXPECT_EQ(Slurp(name), expected);
    const std::string huge(fs::HeldOutput::kCapacity + 1, 'h');
    // One byte more than the capacity can never be held. The piece still held has to go out before
    // it to keep the order, and nothing is held afterwards.
    output.Write(huge.data(), huge.size());
    expected += piece + huge;
    EXPECT_EQ(Slurp(name), expected);
    EXPECT_EQ(output.held(), 0u);
    output.Write("last\n", 5);
  }
  // The end writes what is still held.
  expected += "last\n";
  EXPECT_EQ(Slurp(name), expected);
  // The stream is still open after the output has ended, so whoever opened it has to close it.
  std::fclose(stream);
}

}  // namespace
