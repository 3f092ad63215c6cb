// End-to-end tests of replace: the built program runs in a fresh temporary directory over a
// tree built there; the tests check its report on standard error, its exit status and the
// files it leaves. The order of the report lines of one directory follows the system's
// listing order, so those lines are compared in any order; depth first is checked on its own.
//
// The matching itself is covered by the unit tests of ReplaceInBuffer, the failures that only
// a faulty file system shows by those of the walk; these tests are about the program as a
// user runs it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/fs/directory.h"
#include "platform/testing/temp_dir.h"
#include "tools/replace/testing/fake_files.h"

namespace {

const std::string kReplace = REPLACE_PATH;

const std::string kUsage =
    "Syntax: replace startdir oldstring newstring [w/n]\n"
    "        where [w] indicates 'single word only'\n"
    "        where [p] indicates 'single word and prefix only'\n"
    "        where [s] indicates 'single word and suffix only'\n"
    "        and   [a] indicates 'all occurrences'\n";
const std::string kWordLine = "   [single words only!]\n";
const std::string kAllLine = "   [all occurrences!]\n";
const std::string kPrefixLine = "   [single words and prefixes!]\n";
const std::string kSuffixLine = "   [single words and suffixes!]\n";

std::string Opening(const std::string& start, const std::string& mode_line,
                    const std::string& old_text = "foo", const std::string& new_text = "bar") {
  return "Replacing '" + old_text + "' by '" + new_text + "' starting at '" + start + "'...\n" +
         mode_line;
}

std::string Count(const std::string& path, int count) {
  return path + ": " + std::to_string(count) + " occurrences replaced.";
}

const std::string kSentence = "foo foobar xfoo _foo foo_ (foo)\n";

// Fixture steps.
using Setup = std::function<void(const TempDir&)>;

Setup File(const std::string& name, const std::string& text) {
  return [name, text](const TempDir& dir) { dir.Write(name, text); };
}
#ifndef _WIN32
Setup Symlink(const std::string& name, const std::string& target) {
  return [name, target](const TempDir& dir) {
    std::filesystem::create_symlink(target, dir.At(name));
  };
}
Setup Fifo(const std::string& name) {
  return [name](const TempDir& dir) { ASSERT_EQ(mkfifo(dir.At(name).c_str(), 0644), 0); };
}
#endif
Setup All(std::vector<Setup> steps) {
  return [steps](const TempDir& dir) {
    for (const Setup& step : steps) step(dir);
  };
}

// "$DIR" in an argument or an expected line stands for the run's directory, as the home
// platform names it: with "\" separators (and its drive letter on Windows).
std::string Expand(std::string text, const TempDir& dir) {
  std::string home = dir.path();
  std::replace(home.begin(), home.end(), '/', '\\');
  for (size_t at; (at = text.find("$DIR")) != std::string::npos;) text.replace(at, 4, home);
  return text;
}

// A stream the program wrote in the runtime's text mode, as it was written: on Windows every
// line feed reaches the file after a carriage return, which is taken off here (one missing
// is left in, so that the comparison shows it).
std::string AsWritten(std::string text) {
#ifdef _WIN32
  for (size_t at = 0; (at = text.find("\r\n", at)) != std::string::npos;) text.erase(at, 1);
#endif
  return text;
}

RunResult Replace(const TempDir& dir, std::vector<std::string> args) {
  for (std::string& arg : args) arg = Expand(arg, dir);
  args.insert(args.begin(), kReplace);
  RunResult result = RunProgram(kReplace, args, dir.path());
  result.out = AsWritten(result.out);
  result.err = AsWritten(result.err);
  return result;
}

// The report after its head, line by line in sorted order.
std::vector<std::string> LinesAfter(const std::string& report, const std::string& head) {
  if (report.compare(0, head.size(), head) != 0) return {"(report does not begin as expected)"};
  return SortedLines(report.substr(head.size()));
}

std::vector<std::string> Sorted(std::vector<std::string> lines) {
  std::sort(lines.begin(), lines.end());
  return lines;
}

// ---------------------------------------------------------------------------------------------
// Every message and exit status, with what the files hold afterwards.

struct RunCase {
  std::string name;
  Setup setup;
  std::vector<std::string> args;
  std::string head;                // the report's exact beginning
  std::vector<std::string> lines;  // the report's further lines, in any order
  int status;
  std::vector<std::pair<std::string, std::string>> files;  // contents afterwards
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

std::vector<RunCase> RunCases() {
  const Setup sentence = File("t/s.txt", kSentence);
  const std::vector<std::pair<std::string, std::string>> untouched = {{"t/s.txt", kSentence}};
  const std::string big_in = [] {
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "foo\r\n";
    return text;
  }();
  const std::string long_new(300, 'L');
  const std::string big_out = [&] {
    std::string text;
    for (int i = 0; i < 2000; ++i) text += long_new + "\r\n";
    return text;
  }();

  std::vector<RunCase> cases = {
      // The command line.
      {"NoArguments", sentence, {}, kUsage, {}, kExitStatusMinusOne, untouched},
      {"ThreeArguments", sentence, {"t", "foo", "bar"}, kUsage, {}, kExitStatusMinusOne,
       untouched},
      {"FiveArguments", sentence, {"t", "foo", "bar", "w", "w"}, kUsage, {},
       kExitStatusMinusOne, untouched},
      {"EmptyOldString", sentence, {"t", "", "bar", "a"}, kUsage, {}, kExitStatusMinusOne,
       untouched},

      // The four modes, chosen by the whole argument.
      {"ModeW", sentence, {"t", "foo", "bar", "w"}, Opening("t", kWordLine),
       {Count("t/s.txt", 2)}, 0, {{"t/s.txt", "bar foobar xfoo _foo foo_ (bar)\n"}}},
      {"ModeP", sentence, {"t", "foo", "bar", "p"}, Opening("t", kPrefixLine),
       {Count("t/s.txt", 4)}, 0, {{"t/s.txt", "bar barbar xfoo _foo bar_ (bar)\n"}}},
      {"ModeS", sentence, {"t", "foo", "bar", "s"}, Opening("t", kSuffixLine),
       {Count("t/s.txt", 4)}, 0, {{"t/s.txt", "bar foobar xbar _bar foo_ (bar)\n"}}},
      {"ModeA", sentence, {"t", "foo", "bar", "a"}, Opening("t", kAllLine),
       {Count("t/s.txt", 6)}, 0, {{"t/s.txt", "bar barbar xbar _bar bar_ (bar)\n"}}},
      {"CapitalAIsWordMode", sentence, {"t", "foo", "bar", "A"}, Opening("t", kWordLine),
       {Count("t/s.txt", 2)}, 0, {{"t/s.txt", "bar foobar xfoo _foo foo_ (bar)\n"}}},
      {"LongerModeArgumentIsWordMode", sentence, {"t", "foo", "bar", "all"},
       Opening("t", kWordLine), {Count("t/s.txt", 2)}, 0,
       {{"t/s.txt", "bar foobar xfoo _foo foo_ (bar)\n"}}},
      {"EmptyModeArgumentIsWordMode", sentence, {"t", "foo", "bar", ""}, Opening("t", kWordLine),
       {Count("t/s.txt", 2)}, 0, {{"t/s.txt", "bar foobar xfoo _foo foo_ (bar)\n"}}},

      // Directories that are left alone.
      {"StartDirectoryOld", File("old/a.txt", "foo"), {"old", "foo", "bar", "w"},
       Opening("old", kWordLine), {}, 0, {{"old/a.txt", "foo"}}},
      {"StartDirectoryEndingInOld", File("t/old/a.txt", "foo"), {"t\\old", "foo", "bar", "w"},
       Opening("t\\old", kWordLine), {}, 0, {{"t/old/a.txt", "foo"}}},
      {"DotDirectories",
       All({File("t/.git/a.txt", "foo"), File("t/.git/config", "foo"),
            File("t/.hidden.txt", "foo"), File("t/a.txt", "foo")}),
       {"t", "foo", "bar", "w"}, Opening("t", kWordLine),
       {Count("t/.hidden.txt", 1), Count("t/a.txt", 1)}, 0,
       {{"t/.git/a.txt", "foo"}, {"t/.git/config", "foo"}, {"t/.hidden.txt", "bar"},
        {"t/a.txt", "bar"}}},

      // The name filter.
      {"NameFilter",
       All({File("t/a.cpp", "foo"), File("t/a.h", "foo"), File("t/a.man", "foo"),
            File("t/a.bas", "foo"), File("t/a.htm", "foo"), File("t/a.html", "foo"),
            File("t/a.txt", "foo"), File("t/a.cc", "foo"), File("t/a.rc", "foo"),
            File("t/readme", "foo"), File("t/x.CPP", "foo"), File("t/a.c", "foo"),
            File("t/a.hpp", "foo"), File("t/a.txt.bak", "foo"), File("t/b.Txt", "foo")}),
       {"t", "foo", "bar", "w"}, Opening("t", kWordLine),
       {Count("t/a.cpp", 1), Count("t/a.h", 1), Count("t/a.man", 1), Count("t/a.bas", 1),
        Count("t/a.htm", 1), Count("t/a.html", 1), Count("t/a.txt", 1), Count("t/a.cc", 1),
        Count("t/a.rc", 1), Count("t/readme", 1)},
       0,
       {{"t/readme", "bar"}, {"t/a.html", "bar"}, {"t/x.CPP", "foo"}, {"t/a.c", "foo"},
        {"t/a.hpp", "foo"}, {"t/a.txt.bak", "foo"}, {"t/b.Txt", "foo"}}},
      {"ReadmeSkippedWhenTheStartIsDot", All({File("readme", "foo"), File("a.txt", "foo")}),
       {".", "foo", "bar", "w"}, Opening(".", kWordLine), {Count("./a.txt", 1)}, 0,
       {{"readme", "foo"}, {"a.txt", "bar"}}},
      {"ReadmeSkippedBelowADottedDirectory",
       All({File("t/v1.2/readme", "foo"), File("t/v1.2/a.txt", "foo"), File("t/v1/readme", "foo")}),
       {"t", "foo", "bar", "w"}, Opening("t", kWordLine),
       {Count("t/v1.2/a.txt", 1), Count("t/v1/readme", 1)}, 0,
       {{"t/v1.2/readme", "foo"}, {"t/v1/readme", "bar"}}},

      // An empty file is skipped without a message.
      {"EmptyFile", All({File("t/empty.txt", ""), File("t/a.txt", "foo")}),
       {"t", "foo", "bar", "w"}, Opening("t", kWordLine), {Count("t/a.txt", 1)}, 0,
       {{"t/empty.txt", ""}, {"t/a.txt", "bar"}}},

      // Results.
      {"EmptyResult", File("t/a.txt", "foo"), {"t", "foo", "", "a"},
       Opening("t", kAllLine, "foo", ""), {Count("t/a.txt", 1)}, 0, {{"t/a.txt", ""}}},
      {"NoOccurrence", File("t/a.txt", "foofoo food"), {"t", "foo", "bar", "w"},
       Opening("t", kWordLine), {}, 0, {{"t/a.txt", "foofoo food"}}},
      {"GrowthWithALongNewString", File("t/big.txt", big_in), {"t", "foo", long_new, "w"},
       Opening("t", kWordLine, "foo", long_new), {Count("t/big.txt", 2000)}, 0,
       {{"t/big.txt", big_out}}},
      {"ContentAfterAZeroByteIsKept", File("t/a.txt", std::string("foo\0foo", 7)),
       {"t", "foo", "bar", "a"}, Opening("t", kAllLine), {Count("t/a.txt", 1)}, 0,
       {{"t/a.txt", std::string("bar\0foo", 7)}}},

      // The start directory.
      {"StartMissing", sentence, {"nowhere", "foo", "bar", "w"}, Opening("nowhere", kWordLine),
       {"Unable to process directory 'nowhere': No such file or directory",
        "Unable to process directory 'nowhere': No such file or directory"},
       kExitStatusMinusOne, untouched},
      {"StartIsAFile", sentence, {"t/s.txt", "foo", "bar", "w"}, Opening("t/s.txt", kWordLine),
       {"Unable to process directory 't/s.txt': Not a directory",
        "Unable to process directory 't/s.txt': Not a directory"},
       kExitStatusMinusOne, untouched},
      {"StartWithATrailingSlash", sentence, {"t/", "foo", "bar", "w"}, Opening("t/", kWordLine),
       {Count("t//s.txt", 2)}, 0, {{"t/s.txt", "bar foobar xfoo _foo foo_ (bar)\n"}}},
      {"StartInHomeSpelling", File("Src/Sub/a.txt", "foo"), {"src\\sub", "foo", "bar", "w"},
       Opening("src\\sub", kWordLine), {Count("src\\sub/a.txt", 1)}, 0,
       {{"Src/Sub/a.txt", "bar"}}},
      {"StartAsAnAbsoluteHomeName", sentence, {"$DIR\\t", "foo", "bar", "w"},
       Opening("$DIR\\t", kWordLine), {Count("$DIR\\t/s.txt", 2)}, 0,
       {{"t/s.txt", "bar foobar xfoo _foo foo_ (bar)\n"}}},
      {"StartAsAnAbsoluteHomeNameInAnotherLetterCase", File("Src/Sub/a.txt", "foo"),
       {"$DIR\\SRC\\sub", "foo", "bar", "w"}, Opening("$DIR\\SRC\\sub", kWordLine),
       {Count("$DIR\\SRC\\sub/a.txt", 1)}, 0, {{"Src/Sub/a.txt", "bar"}}},
  };
#ifndef _WIN32
  // Cases only POSIX shows: links, FIFOs, names that differ in letter case only, names
  // holding a backslash.
  cases.insert(cases.end(), {
      {"OldDirectories",
       All({File("t/old/a.txt", "foo"), File("t/Old/a.txt", "foo"), File("t/older/a.txt", "foo"),
            File("t/sub/Oldies/deep/a.txt", "foo"), File("t/OLD/a.txt", "foo"),
            File("t/bold/a.txt", "foo")}),
       {"t", "foo", "bar", "w"}, Opening("t", kWordLine),
       {Count("t/OLD/a.txt", 1), Count("t/bold/a.txt", 1)}, 0,
       {{"t/old/a.txt", "foo"}, {"t/Old/a.txt", "foo"}, {"t/older/a.txt", "foo"},
        {"t/sub/Oldies/deep/a.txt", "foo"}, {"t/OLD/a.txt", "bar"}, {"t/bold/a.txt", "bar"}}},
      // What is not a regular file is skipped without a message.
      {"LinksAreNeverFollowed",
       All({File("outside.txt", "foo"), File("outdir/a.txt", "foo"), File("t/a.txt", "foo"),
            Symlink("t/link.txt", "../outside.txt"), Symlink("t/linkdir", "../outdir"),
            Symlink("t/loop", "."), Symlink("t/up", ".."), Symlink("t/dangling.txt", "missing")}),
       {"t", "foo", "bar", "w"}, Opening("t", kWordLine), {Count("t/a.txt", 1)}, 0,
       {{"outside.txt", "foo"}, {"outdir/a.txt", "foo"}, {"t/a.txt", "bar"}}},
      {"FifosAreNotOpened", All({File("t/a.txt", "foo"), Fifo("t/pipe.txt"), Fifo("t/pipe")}),
       {"t", "foo", "bar", "w"}, Opening("t", kWordLine), {Count("t/a.txt", 1)}, 0,
       {{"t/a.txt", "bar"}}},
      {"StartDirectoryGivenAsALink", All({File("real/a.txt", "foo"), Symlink("t", "real")}),
       {"t", "foo", "bar", "w"}, Opening("t", kWordLine), {Count("t/a.txt", 1)}, 0,
       {{"real/a.txt", "bar"}}},
      {"NamesDifferingInLetterCaseOnly",
       All({File("t/a.txt", "foo"), File("t/A.txt", "foo foo"), File("t/Sub/x.h", "foo"),
            File("t/sub/x.h", "foo")}),
       {"t", "foo", "bar", "w"}, Opening("t", kWordLine),
       {Count("t/a.txt", 1), Count("t/A.txt", 2), Count("t/Sub/x.h", 1), Count("t/sub/x.h", 1)},
       0, {{"t/a.txt", "bar"}, {"t/A.txt", "bar bar"}, {"t/Sub/x.h", "bar"}, {"t/sub/x.h", "bar"}}},
      {"NamesHoldingABackslashAreProcessedAsListed",
       All({File("t/back\\slash.h", "foo"), File("t/dir\\name/a.h", "foo"),
            File("t/back/slash.h", "foo foo"), File("t/dir/name/a.h", "foo foo")}),
       {"t", "foo", "bar", "w"}, Opening("t", kWordLine),
       {Count("t/back\\slash.h", 1), Count("t/dir\\name/a.h", 1), Count("t/back/slash.h", 2),
        Count("t/dir/name/a.h", 2)},
       0,
       {{"t/back\\slash.h", "bar"}, {"t/dir\\name/a.h", "bar"}, {"t/back/slash.h", "bar bar"},
        {"t/dir/name/a.h", "bar bar"}}},
  });
#else
  // The home platform's own names: letter case does not tell two names apart.
  cases.insert(cases.end(), {
      {"OldDirectories",
       All({File("t/old/a.txt", "foo"), File("t/Older/a.txt", "foo"),
            File("t/sub/Oldies/deep/a.txt", "foo"), File("t/OLDX/a.txt", "foo"),
            File("t/bold/a.txt", "foo")}),
       {"t", "foo", "bar", "w"}, Opening("t", kWordLine),
       {Count("t/OLDX/a.txt", 1), Count("t/bold/a.txt", 1)}, 0,
       {{"t/old/a.txt", "foo"}, {"t/Older/a.txt", "foo"}, {"t/sub/Oldies/deep/a.txt", "foo"},
        {"t/OLDX/a.txt", "bar"}, {"t/bold/a.txt", "bar"}}},
      {"StartInAnotherLetterCase", sentence, {"T", "foo", "bar", "w"}, Opening("T", kWordLine),
       {Count("T/s.txt", 2)}, 0, {{"t/s.txt", "bar foobar xfoo _foo foo_ (bar)\n"}}},
  });
#endif
  return cases;
}

class ReplaceEndToEnd : public ::testing::TestWithParam<RunCase> {};

TEST_P(ReplaceEndToEnd, ReportStatusAndFiles) {
  const RunCase& c = GetParam();
  TempDir dir;
  c.setup(dir);
  const RunResult result = Replace(dir, c.args);
  const std::string head = Expand(c.head, dir);
  std::vector<std::string> lines;
  for (const std::string& line : c.lines) lines.push_back(Expand(line, dir));
  EXPECT_EQ(result.status, c.status);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err.substr(0, head.size()), head);
  EXPECT_EQ(LinesAfter(result.err, head), Sorted(lines)) << result.err;
  for (const auto& [name, content] : c.files) {
    EXPECT_EQ(dir.ReadText(name), content) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, ReplaceEndToEnd, ::testing::ValuesIn(RunCases()),
                         [](const ::testing::TestParamInfo<RunCase>& info) {
                           return info.param.name;
                         });

// ---------------------------------------------------------------------------------------------
// The walk.

TEST(ReplaceEndToEndWalk, EachSubdirectoryIsWalkedWholeWhereItIsListed) {
  TempDir dir;
  for (const char* sub : {"t/a", "t/b", "t/a/inner"}) {
    for (const char* name : {"1.txt", "2.txt", "3.txt"}) {
      dir.Write(std::string(sub) + "/" + name, "foo");
    }
  }
  dir.Write("t/x.txt", "foo");
  dir.Write("t/y.txt", "foo");
  const RunResult result = Replace(dir, {"t", "foo", "bar", "w"});
  ASSERT_EQ(result.status, 0);
  std::vector<std::string> lines = LinesAfter(result.err, Opening("t", kWordLine));
  ASSERT_EQ(lines.size(), 11u) << result.err;
  // In the report's own order, the lines of one subtree stand together.
  std::vector<std::string> in_order;
  std::string rest = result.err.substr(Opening("t", kWordLine).size());
  for (size_t end; (end = rest.find('\n')) != std::string::npos; rest.erase(0, end + 1)) {
    in_order.push_back(rest.substr(0, end));
  }
  for (const std::string subtree : {"t/a/", "t/a/inner/", "t/b/"}) {
    std::vector<size_t> at;
    for (size_t i = 0; i < in_order.size(); ++i) {
      if (in_order[i].compare(0, subtree.size(), subtree) == 0) at.push_back(i);
    }
    ASSERT_FALSE(at.empty()) << subtree;
    EXPECT_EQ(at.back() - at.front() + 1, at.size()) << subtree << " interleaved:\n" << result.err;
  }
}

#ifndef _WIN32
// POSIX only: Windows holds no directory open, and its paths end at 260 characters.
TEST(ReplaceEndToEndWalk, DeeperThanTheDirectoriesHeldOpenAndBelowAStartInHomeSpelling) {
  // Each level holds a file and the next level: the deepest levels are beyond the number of
  // directories a walk holds open and are reached through their paths.
  TempDir dir;
  std::string level = "Src/Sub";
  std::vector<std::string> reported;
  std::string home = "src\\sub";
  for (int depth = 0; depth < fs::kHeldDirectoryLimit + 20; ++depth) {
    dir.Write(level + "/a.txt", "foo");
    reported.push_back(Count(home + "/a.txt", 1));
    level += "/d";
    home += "/d";
  }
  const RunResult result = Replace(dir, {"src\\sub", "foo", "bar", "w"});
  ASSERT_EQ(result.status, 0) << result.err.substr(0, 2000);
  EXPECT_EQ(LinesAfter(result.err, Opening("src\\sub", kWordLine)), Sorted(reported));
  level = "Src/Sub";
  for (int depth = 0; depth < fs::kHeldDirectoryLimit + 20; ++depth) {
    ASSERT_EQ(dir.ReadText(level + "/a.txt"), "bar") << level;
    // No temporary file left: a.txt and the next level, or a.txt alone at the bottom.
    ASSERT_EQ(CountEntries(dir.At(level)), depth + 1 < fs::kHeldDirectoryLimit + 20 ? 2u : 1u)
        << level;
    level += "/d";
  }
}
#endif

TEST(ReplaceEndToEndWalk, UnchangedFilesKeepTheirTimeStamp) {
  TempDir dir;
  dir.Write("t/none.txt", "nothing");
  dir.Write("t/old/a.txt", "foo");
  dir.Write("t/.git/a.txt", "foo");
  dir.Write("t/changed.txt", "foo");
  // Whole seconds: the Windows runtime reads time stamps back in seconds.
  const std::filesystem::file_time_type past = std::chrono::floor<std::chrono::seconds>(
      std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 400));
  for (const char* name : {"t/none.txt", "t/old/a.txt", "t/.git/a.txt", "t/changed.txt"}) {
    std::filesystem::last_write_time(dir.At(name), past);
  }
  const RunResult result = Replace(dir, {"t", "foo", "bar", "w"});
  ASSERT_EQ(result.status, 0) << result.err;
  for (const char* name : {"t/none.txt", "t/old/a.txt", "t/.git/a.txt"}) {
    EXPECT_EQ(std::filesystem::last_write_time(dir.At(name)), past) << name;
  }
  EXPECT_EQ(dir.ReadText("t/changed.txt"), "bar");
  EXPECT_NE(std::filesystem::last_write_time(dir.At("t/changed.txt")), past);
  // Nothing but the files themselves is left in the directories.
  EXPECT_EQ(CountEntries(dir.At("t")), 4u);
}

#ifndef _WIN32
TEST(ReplaceEndToEndWalk, RewrittenFilesKeepTheirMode) {
  TempDir dir;
  dir.Write("t/tool", "#!/bin/sh\necho foo\n");
  ASSERT_EQ(chmod(dir.At("t/tool").c_str(), 0750), 0);
  const RunResult result = Replace(dir, {"t", "foo", "bar", "w"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(dir.ReadText("t/tool"), "#!/bin/sh\necho bar\n");
  struct stat info;
  ASSERT_EQ(stat(dir.At("t/tool").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0750u);
  EXPECT_EQ(CountEntries(dir.At("t")), 1u);
}

TEST(ReplaceEndToEndWalk, LinksStayLinksAndAHardLinkKeepsTheOldContent) {
  TempDir dir;
  dir.Write("outside.txt", "foo");
  dir.Write("t/a.txt", "foo");
  std::filesystem::create_symlink("../outside.txt", dir.At("t/link.txt"));
  std::filesystem::create_hard_link(dir.At("t/a.txt"), dir.At("other-name.txt"));
  const RunResult result = Replace(dir, {"t", "foo", "bar", "w"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_TRUE(std::filesystem::is_symlink(dir.At("t/link.txt")));
  EXPECT_EQ(std::filesystem::read_symlink(dir.At("t/link.txt")), "../outside.txt");
  EXPECT_EQ(dir.ReadText("outside.txt"), "foo");
  EXPECT_EQ(dir.ReadText("t/a.txt"), "bar");
  EXPECT_EQ(dir.ReadText("other-name.txt"), "foo");
}

// ---------------------------------------------------------------------------------------------
// Failures that leave the original intact, for root too.

TEST(ReplaceEndToEndSafety, AWriteThatFailsLeavesTheOriginalAndTheWalkGoesOn) {
  // The file size limit (512-byte blocks) lets the small file be written, not the big one.
  TempDir dir;
  const std::string big = "foo\n" + std::string(5000, 'x') + "\n";
  dir.Write("t/big.txt", big);
  dir.Write("t/small.txt", "foo\n");
  const RunResult result = RunProgramWithFileLimit(
      kReplace, {kReplace, "t", "foo", "bar", "w"}, dir.path(), 2, AtFileLimit::WriteFails);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(LinesAfter(result.err, Opening("t", kWordLine)),
            Sorted({Count("t/big.txt", 1), "Cannot write to 't/big.txt': File too large",
                    Count("t/small.txt", 1)}))
      << result.err;
  EXPECT_EQ(dir.ReadText("t/big.txt"), big);
  EXPECT_EQ(dir.ReadText("t/small.txt"), "bar\n");
  EXPECT_EQ(CountEntries(dir.At("t")), 2u);  // no temporary file left behind
}

TEST(ReplaceEndToEndSafety, ATemporaryFileThatCannotBeCreatedLeavesTheOriginal) {
  // A file whose path is within the limit in a directory whose temporary file's path is not.
  TempDir dir;
  WorkingDirectory in(dir.path());
  std::string directory = "t";
  for (int i = 0; i < 16; ++i) directory += "/" + std::string(250, 'p');
  directory += "/" + std::string(62, 'q');
  ASSERT_EQ(directory.size(), 4080u);
  std::filesystem::create_directories(directory);
  const std::string file = directory + "/a.txt";
  { std::ofstream(file) << "foo"; }
  const RunResult result = Replace(dir, {"t", "foo", "bar", "w"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(LinesAfter(result.err, Opening("t", kWordLine)),
            Sorted({Count(file, 1),
                    "Unable to open file '" + file + "' for writing: File name too long"}));
  std::ifstream in_file(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in_file), {}), "foo");
  EXPECT_EQ(CountEntries(directory), 1u);
  // Deeper than the platform's limit from the temporary directory: removed from here.
  std::filesystem::remove_all("t");
}

// ---------------------------------------------------------------------------------------------
// The version information in its ELF section (the Windows build's version resource is read
// back by version_resource_test).

TEST(ReplaceEndToEndVersion, CarriesTheVersionBlock) {
  std::ifstream program(kReplace, std::ios::binary);
  const std::string image{std::istreambuf_iterator<char>(program), {}};
  for (const std::string entry :
       {"FileDescription=Zor recursive replacer", "ProductName=Zor recursive replacer",
        "InternalName=Zor recursive replacer", "Comments=Zor recursive replacer",
        "OriginalFilename=replace.exe", "FileVersion=0, 7, 1, 0", "ProductVersion=0, 7, 1, 0"}) {
    EXPECT_NE(image.find(entry + std::string(1, '\0')), std::string::npos) << entry;
  }
}
#endif

}  // namespace
