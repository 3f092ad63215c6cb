/*
 * Tests the walk at three levels: the two name rules as plain functions, the order of calls over
 * trees listed in memory, and the handling of failures over real files in a temporary directory.
 * Most tests build a file service and a captured report stream, join them with RunOver, run the
 * walk and then compare the logged calls, the report text and the failure count. Since ordinary
 * report lines are held back, a test has to call FlushReport before it reads them; after a failure
 * they are already written.
 */
#include "tools/replace/walk.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/testing/temp_dir.h"
#include "tools/replace/testing/fake_files.h"

// Under AddressSanitizer an allocation that cannot succeed must fail as it does without it,
// returning null, so that the walk's own answer to it can be seen.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }

namespace {

// Sets up a run that replaces "foo" with "bar". The run keeps bare pointers to `files` and
// `report`, so both must outlive it.
ReplaceRun RunOver(fs::FileServices* files, std::FILE* report,
                   MatchMode mode = MatchMode::Word) {
  ReplaceRun run;
  run.report = report;
  run.old_text = "foo";
  run.new_text = "bar";
  run.mode = mode;
  run.files = files;
  return run;
}

// ---------------------------------------------------------------------------------------------
// Directory names that are skipped, file names that are picked.

TEST(IsSkippedDirectory, LastComponentBeginningWithOldOrOld) {
  // Only the exact spellings "Old" and "old" count, and only at the start of the last component.
  // In "a/old\\b" the backslash is the last separator, which leaves "b" to be judged; "t/" and ""
  // leave nothing, and "ol" is too short.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"old", true},         {"Old", true},          {"older", true},
      {"Oldies", true},      {"OLD", false},         {"oLd", false},
      {"bold", false},       {"t/old", true},        {"t\\old", true},
      {"old/t", false},      {"old\\t", false},      {"t/sub/Old_1", true},
      {"t/", false},         {"", false},            {"ol", false},
      {"a\\b/old.d", true},  {"a/old\\b", false},    {"./old", true},
  };
  for (const auto& [path, skipped] : cases) {
    EXPECT_EQ(IsSkippedDirectory(path), skipped) << path;
  }
}

TEST(IsPickedFile, EndingsOfTheWholePathOrNoDotAnywhere) {
  // A dot anywhere rules out the "no dot" case, even one in a directory name, as in "t.d/readme"
  // or "./readme". "t/x." has a dot but none of the endings. "t/.h" is picked because its ending
  // may be the whole name.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"t/a.cpp", true},      {"t/a.h", true},         {"t/a.man", true},
      {"t/a.bas", true},      {"t/a.htm", true},       {"t/a.html", true},
      {"t/a.txt", true},      {"t/a.cc", true},        {"t/a.rc", true},
      {"t/readme", true},     {"t/Makefile", true},    {"t\\sub/readme", true},
      {"t/x.CPP", false},     {"t/a.Txt", false},      {"t/a.c", false},
      {"t/a.hpp", false},     {"t/a.txt.bak", false},  {"t/a.wav", false},
      {"./readme", false},    {"t.d/readme", false},   {"../t/readme", false},
      {"t/.h", true},         {"t/x.", false},         {"t/x.rcx", false},
      // The ending is that of the whole path, not of a name.
      {"t/src.h", true},      {"t/notes.txt/readme", false},
  };
  for (const auto& [path, picked] : cases) {
    EXPECT_EQ(IsPickedFile(path), picked) << path;
  }
}

// ---------------------------------------------------------------------------------------------
// The walk's order and what it enters, over a tree listed in memory.

TEST(ProcessDirectory, EntersPlainDirectoriesAtOnceAndHandsEverythingElseToTheFileStep) {
  using fs::kAttributeDirectory;
  using fs::kAttributeHidden;
  using fs::kAttributeLink;
  ListedTree tree;
  // The order of the entries is part of the test, since the walk must follow it. The attribute
  // values vary so that only an exact directory attribute leads to a listing.
  tree.listings["t"] = {
      {"a.txt", 0},
      {"sub", kAttributeDirectory},
      {"b.txt", kAttributeHidden},
      {".", kAttributeDirectory},  // even without the hidden bit
      {"..", kAttributeDirectory},
      {".git", kAttributeDirectory | kAttributeHidden},  // not entered, and not picked
      {"flagged", kAttributeDirectory | 0x0001},         // a further bit: the file step
      {"link", kAttributeDirectory | kAttributeLink},
      {"plain", kAttributeDirectory},
  };
  tree.listings["t/sub"] = {{"c.txt", 0}, {"deeper", kAttributeDirectory}, {"e.h", 0}};
  tree.listings["t/sub/deeper"] = {{"d", 0}};
  CapturedStream report;
  ReplaceRun run = RunOver(&tree, report.stream());

  EXPECT_EQ(ProcessDirectory(&run, "t"), 0);
  // "sub" is finished, "deeper" included, before "b.txt" is opened. "flagged" and "link" are
  // opened rather than listed, although both carry the directory attribute. ".git" appears in
  // neither form: its extra bit sends it to ProcessFile, where the dot in "t/.git" without a known
  // ending keeps it from being picked.
  const std::vector<std::string> expected = {
      "list t",           "open t/a.txt",          "list t/sub",
      "open t/sub/c.txt", "list t/sub/deeper",     "open t/sub/deeper/d",
      "open t/sub/e.h",   "open t/b.txt",          "open t/flagged",
      "open t/link",      "list t/plain",
  };
  EXPECT_EQ(tree.calls, expected);
  FlushReport(&run);
  // ListedTree answers each opening with NotRegular, which the walk passes over silently.
  EXPECT_EQ(report.Text(), "");
  EXPECT_EQ(run.failures, 0);
}

TEST(ProcessDirectory, OldDirectoriesAreNeitherListedNorReported) {
  ListedTree tree;
  // "OLD" is the counterexample: it is listed, which shows that the other two were skipped for
  // their names. It has no listing of its own and so comes back empty.
  tree.listings["t"] = {{"old", fs::kAttributeDirectory},
                        {"Older", fs::kAttributeDirectory},
                        {"OLD", fs::kAttributeDirectory}};
  CapturedStream report;
  ReplaceRun run = RunOver(&tree, report.stream());
  EXPECT_EQ(ProcessDirectory(&run, "t"), 0);
  EXPECT_EQ(tree.calls, (std::vector<std::string>{"list t", "list t/OLD"}));

  tree.calls.clear();
  // The rule applies to the starting directory too, and with a backslash as separator. The empty
  // log shows that the skip happens before any service is called.
  EXPECT_EQ(ProcessDirectory(&run, "src\\old"), 0);
  EXPECT_TRUE(tree.calls.empty());
  FlushReport(&run);
  EXPECT_EQ(report.Text(), "");
}

TEST(ProcessDirectory, JoinsWithASlashWhateverTheStartLooksLike) {
  ListedTree tree;
  // The tree keeps only a pointer to this vector, so it must stay alive through the walks.
  const std::vector<fs::DirectoryEntry> one_file = {{"a.txt", 0}};
  tree.any_path = &one_file;
  CapturedStream report;
  ReplaceRun run = RunOver(&tree, report.stream());
  for (const char* start : {"t/", "t\\sub", "/abs", "."}) {
    ProcessDirectory(&run, start);
  }
  // The walk adds its "/" without looking at how the start ends, hence the double slash in
  // "t//a.txt" and the mixed separators in "t\\sub/a.txt".
  EXPECT_EQ(tree.calls, (std::vector<std::string>{
                            "list t/", "open t//a.txt", "list t\\sub", "open t\\sub/a.txt",
                            "list /abs", "open /abs/a.txt", "list .", "open ./a.txt"}));
}

TEST(ProcessDirectory, RefusesPathsBeyondTheLimitWithAReport) {
  // Every directory holds a subdirectory with a 200-character name and two files: the
  // directory at depth 21 and the long-named file at depth 20 are beyond 4095 characters.
  const std::string long_directory(200, 'd');
  const std::string long_file = "g" + std::string(100, 'f');
  const std::vector<fs::DirectoryEntry> listing = {
      {long_directory, fs::kAttributeDirectory}, {"f", 0}, {long_file, 0}};
  ListedTree tree;
  // Each directory lists the same entries, itself included by name, so the tree has no bottom and
  // only the path limit ends the recursion.
  tree.any_path = &listing;
  CapturedStream report;
  ReplaceRun run = RunOver(&tree, report.stream());

  // The result is 0 because the start itself was walked; the refusals far below show only in the
  // report and the count.
  EXPECT_EQ(ProcessDirectory(&run, "s"), 0);
  std::string depth20 = "s";
  for (int i = 0; i < 20; ++i) depth20 += "/" + long_directory;
  const std::string refused_directory = depth20 + "/" + long_directory;
  const std::string refused_file = depth20 + "/" + long_file;
  // The start has 1 character and each level adds 201, a slash and 200 letters: 1 + 20 * 201 =
  // 4021, still within 4095. One more level gives 4222, and the 101-character file name with its
  // slash gives 4123. These checks fail first if the names are ever changed so that the limit
  // falls elsewhere.
  ASSERT_EQ(depth20.size(), 4021u);
  ASSERT_EQ(refused_directory.size(), 4222u);
  ASSERT_EQ(refused_file.size(), 4123u);
  const std::string too_long = std::string("': ") + std::strerror(ENAMETOOLONG) + "\n";
  // The directory comes before the long file in the listing and so in the report. No flush is
  // needed, because both lines are failures.
  EXPECT_EQ(report.Text(), "Unable to process directory '" + refused_directory + too_long +
                               "Unable to open file '" + refused_file + too_long);
  EXPECT_EQ(run.failures, 2);
  size_t lists = 0, opens = 0;
  for (const std::string& call : tree.calls) {
    // Both prefixes, "list " and "open ", have five characters; what remains is the path the
    // service was given. No "write" can occur, since nothing opens as a regular file.
    ASSERT_LE(call.size() - 5, kPathLimit) << "a service saw an overlong path";
    (call.compare(0, 5, "list ") == 0 ? lists : opens) += 1;
  }
  EXPECT_EQ(lists, 21u);          // depths 0 to 20
  EXPECT_EQ(opens, 21u + 20u);    // "f" at every depth, the long name down to depth 19
}

// ---------------------------------------------------------------------------------------------
// Every failure of a file or directory: its report, the file left as it was, the walk going
// on with the next entry.

struct FaultCase {
  // Also becomes the last part of the test's name, so it must be unique in the list and made of
  // letters, digits and underscores only.
  std::string name;
  std::string path;  // of the entry that fails
  Fault fault;
  // For the rewriting faults this includes the count line, which the walk reports before it tries
  // to write.
  std::string report;  // the failure's own lines
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FaultCase. Without it, a failing case would be printed as raw bytes.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class ProcessFaults : public ::testing::TestWithParam<FaultCase> {};

// Three files hold one occurrence each. One path gets a fault, and the other files must still be
// changed, wherever the system's listing order puts them relative to the failing one.
TEST_P(ProcessFaults, ReportedWhereItHappensAndTheWalkGoesOn) {
  const FaultCase& c = GetParam();
  TempDir dir;
  dir.Write("t/a.txt", std::string("foo"));
  dir.Write("t/sub/c.txt", std::string("foo"));
  dir.Write("t/witness.txt", std::string("foo"));
  // The walk starts from the relative path "t", so the fault keys and expected messages do not
  // depend on where the temporary directory lies.
  WorkingDirectory in(dir.path());
  FaultyFiles files;
  files.faults[c.path] = c.fault;
  CapturedStream report;
  ReplaceRun run = RunOver(&files, report.stream());

  EXPECT_EQ(ProcessDirectory(&run, "t"), 0);
  EXPECT_EQ(run.failures, 1);
  // The witness is changed in each case. A fault on "t/sub" costs only the line for "c.txt", which
  // lies below it, and a fault on "t/a.txt" costs only that file's success line; where the
  // rewriting fails, its count line comes from `c.report` instead.
  std::string expected = c.report + "t/witness.txt: 1 occurrences replaced.\n";
  if (c.path != "t/sub") expected += "t/sub/c.txt: 1 occurrences replaced.\n";
  if (c.path != "t/a.txt") expected += "t/a.txt: 1 occurrences replaced.\n";
  FlushReport(&run);
  // Both sides are sorted because a real directory may list its entries in any order.
  EXPECT_EQ(SortedLines(report.Text()), SortedLines(expected));
  // What failed is as it was; the rest is done.
  EXPECT_EQ(dir.ReadText("t/a.txt"), c.path == "t/a.txt" ? "foo" : "bar");
  EXPECT_EQ(dir.ReadText("t/sub/c.txt"), c.path == "t/sub" ? "foo" : "bar");
  EXPECT_EQ(dir.ReadText("t/witness.txt"), "bar");
  // The entries are "a.txt", "sub" and "witness.txt". A temporary file left behind by a rewrite
  // would make a fourth.
  EXPECT_EQ(CountEntries(dir.At("t")), 3u);
}

// Each case pairs one fault with the exact text expected for it, so the wording of the reports is
// fixed here. The message for a directory that cannot be listed has no error text, so the EMFILE
// set by the service does not show.
INSTANTIATE_TEST_SUITE_P(
    EveryFailure, ProcessFaults,
    ::testing::ValuesIn(std::vector<FaultCase>{
        {"SubdirectoryCannotBeEntered", "t/sub", Fault::CannotEnter,
         "Unable to process directory 't/sub': Permission denied\n"},
        {"SubdirectoryCannotBeListed", "t/sub", Fault::CannotList,
         "Unable to read directory 't/sub'\n"},
        {"FileCannotBeOpened", "t/a.txt", Fault::OpenFails,
         "Unable to open file 't/a.txt': Permission denied\n"},
#ifndef _WIN32
        {"LengthCannotBeFound", "t/a.txt", Fault::SeekFails,
         "Cannot read from 't/a.txt': Illegal seek\n"},
        {"ReadFails", "t/a.txt", Fault::ReadFails,
         "Cannot read from 't/a.txt': Input/output error\n"},
        {"FileShorterThanItsLength", "t/a.txt", Fault::ShortRead,
         "Cannot read from 't/a.txt': No data available\n"},
        {"LengthBeyondAnyCapacity", "t/a.txt", Fault::TooLargeToHold,
         "Cannot allocate memory for file 't/a.txt'\n"},
        {"NoMemoryForTheFile", "t/a.txt", Fault::NoMemory,
         "Cannot allocate memory for file 't/a.txt'\n"},
#endif
        {"TemporaryFileCannotBeCreated", "t/a.txt", Fault::CannotCreate,
         "t/a.txt: 1 occurrences replaced.\n"
         "Unable to open file 't/a.txt' for writing: Read-only file system\n"},
        {"ContentCannotBeWritten", "t/a.txt", Fault::CannotWrite,
         "t/a.txt: 1 occurrences replaced.\nCannot write to 't/a.txt': No space left on device\n"},
    }),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

// Here the fault lies on the start itself, so the two kinds of failure can be told apart by the
// result, 1 or -1; for a subdirectory the walk drops that value.
TEST(ProcessDirectory, StartThatCannotBeEnteredOrListed) {
  TempDir dir;
  dir.Write("t/a.txt", std::string("foo"));
  WorkingDirectory in(dir.path());
  for (const auto& [fault, result, text] :
       {std::tuple{Fault::CannotEnter, 1, "Unable to process directory 't': Permission denied\n"},
        std::tuple{Fault::CannotList, -1, "Unable to read directory 't'\n"}}) {
    FaultyFiles files;
    files.faults["t"] = fault;
    CapturedStream report;
    ReplaceRun run = RunOver(&files, report.stream());
    EXPECT_EQ(ProcessDirectory(&run, "t"), result);
    // Can be read without FlushReport, because a failure line is written at once.
    EXPECT_EQ(report.Text(), text);
    EXPECT_EQ(run.failures, 1);
    // Nothing follows the failed listing, so no entry was opened.
    EXPECT_EQ(files.calls, std::vector<std::string>{"list t"});
  }
  EXPECT_EQ(dir.ReadText("t/a.txt"), "foo");
}

// With no faults set, FaultyFiles works on the real files and serves only as a log of calls.
TEST(ProcessFile, NoChangeNoWriteAndAnEmptyFileIsNotEvenSearched) {
  TempDir dir;
  dir.Write("t/none.txt", std::string("nothing to do"));
  dir.Write("t/empty.txt", std::string());
  dir.Write("t/foo.txt", std::string("foofoo"));  // no whole word
  WorkingDirectory in(dir.path());
  FaultyFiles files;
  CapturedStream report;
  ReplaceRun run = RunOver(&files, report.stream());
  for (const char* path : {"t/none.txt", "t/empty.txt", "t/foo.txt"}) {
    EXPECT_EQ(ProcessFile(&run, path), 0) << path;
  }
  // The absence of any "write" is the point: a count of 0 returns before the rewriting step. In
  // "foofoo" neither "foo" stands as a whole word, so Word mode finds nothing.
  EXPECT_EQ(files.calls, (std::vector<std::string>{"open t/none.txt", "open t/empty.txt",
                                                   "open t/foo.txt"}));
  FlushReport(&run);
  EXPECT_EQ(report.Text(), "");
  EXPECT_EQ(run.failures, 0);
}

// An empty result differs from an empty file. The walk checks for a null buffer only before it
// replaces, so content that shrinks to nothing is still written, with length 0.
TEST(ProcessFile, EmptyResultIsWrittenWithTheCountLineOnly) {
  TempDir dir;
  dir.Write("t/a.txt", std::string("foo"));
  WorkingDirectory in(dir.path());
  FaultyFiles files;
  CapturedStream report;
  ReplaceRun run = RunOver(&files, report.stream(), MatchMode::All);
  run.new_text = "";
  EXPECT_EQ(ProcessFile(&run, "t/a.txt"), 0);
  FlushReport(&run);
  EXPECT_EQ(report.Text(), "t/a.txt: 1 occurrences replaced.\n");
  EXPECT_TRUE(dir.Exists("t/a.txt"));
  EXPECT_EQ(dir.ReadText("t/a.txt"), "");
  EXPECT_EQ(run.failures, 0);
}

// ---------------------------------------------------------------------------------------------
// Report lines held back and written in pieces.

TEST(Report, LinesAreHeldUntilAFailureTheLimitOrAFlushAndKeepTheirOrder) {
  // Needed only to fill in the run; Report does not call the file services.
  ListedTree tree;
  CapturedStream report;
  ReplaceRun run = RunOver(&tree, report.stream());
  errno = EACCES;
  Report(&run, false, "one %d\n", 1);
  Report(&run, false, "two\n");
  EXPECT_EQ(errno, EACCES);  // for whoever reports the last error next
  EXPECT_EQ(report.Text(), "");
  // The failure line sends out the two held lines ahead of itself, so the order of the calls is
  // kept.
  Report(&run, true, "failed: %s\n", "x");
  std::string expected = "one 1\ntwo\nfailed: x\n";
  EXPECT_EQ(report.Text(), expected);

  // A line longer than any formatting buffer comes out whole.
  const std::string path(5000, 'p');
  // 5000 characters do not fit the fixed line buffer, so this takes the path that formats twice.
  // The line is still below the limit for held bytes and therefore waits for the flush.
  Report(&run, false, "%s: %lld occurrences replaced.\n", path.c_str(), 3LL);
  EXPECT_EQ(report.Text(), expected);
  FlushReport(&run);
  expected += path + ": 3 occurrences replaced.\n";
  EXPECT_EQ(report.Text(), expected);

  // Lines of 100 bytes: held until they reach the limit, then written together.
  const std::string line = std::string(99, 'l') + "\n";
  size_t held = 0;
  // Nothing is held at this point, so the count starts at 0. The loop adds 163 lines, 16300 bytes,
  // and stops because one more would make 16400, past the limit of 16384.
  while (held + line.size() < kHeldReportBytes) {
    Report(&run, false, "%s", line.c_str());
    held += line.size();
  }
  EXPECT_EQ(report.Text(), expected);
  // The 164th line crosses the limit, and all the held lines go out together, this one included.
  Report(&run, false, "%s", line.c_str());
  // Appends one line for each 100 bytes counted, 164 in all. `held` is a multiple of the line
  // size, so the unsigned count ends exactly at 0 and cannot wrap.
  for (held += line.size(); held > 0; held -= line.size()) expected += line;
  EXPECT_EQ(report.Text(), expected);
  EXPECT_EQ(run.held->held(), 0u);
}

}  // namespace
