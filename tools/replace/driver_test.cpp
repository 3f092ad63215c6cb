/*
 * Calls RunReplace in the test's own process on real files in a temporary directory, while
 * FaultyFiles makes chosen paths fail. Each test enters that directory first, so that the relative
 * start "t" resolves there, then compares status, report and file contents.
 */
#include "tools/replace/driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/temp_dir.h"
#include "tools/replace/testing/fake_files.h"

namespace {

struct Outcome {
  int status;
  std::string report;
};

Outcome RunWith(std::vector<std::string> args, fs::FileServices* files) {
  args.insert(args.begin(), "replace");
  std::vector<char*> argv;
  // The pointers are taken only after the program's name is inserted, since inserting moves the
  // strings. Four arguments give a count of 5; the closing null is not counted.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  CapturedStream report;
  const int status = RunReplace(static_cast<int>(args.size()), argv.data(), report.stream(), files);
  return {status, report.Text()};
}

const std::string kOpening =
    "Replacing 'foo' by 'bar' starting at 't'...\n   [single words only!]\n";

// The main step reports the start directory again with the last error, which is the one of
// the failure: for a listing that could not be read, the listing's own error.
TEST(RunReplace, StartDirectoryThatCannotBeProcessedEndsWithMinusOne) {
  TempDir dir;
  dir.Write("t/a.txt", std::string("foo"));
  WorkingDirectory in(dir.path());
  FaultyFiles files;
  files.faults["t"] = Fault::CannotList;
  Outcome outcome = RunWith({"t", "foo", "bar", "w"}, &files);
  EXPECT_EQ(outcome.status, -1);
  EXPECT_EQ(outcome.report, kOpening + "Unable to read directory 't'\n" +
                                "Unable to process directory 't': Too many open files\n");

  // The first run changed no file, so the same tree serves again with another fault for "t".
  files.faults["t"] = Fault::CannotEnter;
  outcome = RunWith({"t", "foo", "bar", "w"}, &files);
  EXPECT_EQ(outcome.status, -1);
  EXPECT_EQ(outcome.report, kOpening + "Unable to process directory 't': Permission denied\n" +
                                "Unable to process directory 't': Permission denied\n");
  EXPECT_EQ(dir.ReadText("t/a.txt"), "foo");
}

TEST(RunReplace, AFailureBelowTheStartEndsWithOneAfterTheWholeWalk) {
  TempDir dir;
  dir.Write("t/a.txt", std::string("foo"));
  dir.Write("t/sub/b.txt", std::string("foo"));
  WorkingDirectory in(dir.path());
  FaultyFiles files;
  // The count line is reported even though the write then fails, so a.txt has two lines in the
  // report yet keeps "foo".
  files.faults["t/a.txt"] = Fault::CannotWrite;
  const Outcome outcome = RunWith({"t", "foo", "bar", "w"}, &files);
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.report.substr(0, kOpening.size()), kOpening);
  // Sorted on both sides, because the order in which a directory is listed is not fixed.
  EXPECT_EQ(SortedLines(outcome.report.substr(kOpening.size())),
            SortedLines("t/a.txt: 1 occurrences replaced.\n"
                        "Cannot write to 't/a.txt': No space left on device\n"
                        "t/sub/b.txt: 1 occurrences replaced.\n"));
  EXPECT_EQ(dir.ReadText("t/a.txt"), "foo");
  EXPECT_EQ(dir.ReadText("t/sub/b.txt"), "bar");
}

}  // namespace
