// End-to-end tests of scripter: the built program runs in a fresh temporary directory; the
// tests check the files it leaves, its streams and its exit status. The reader's language is
// covered beside the reader's units; these tests are about the program as a user runs it.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tools/common/testing/banner.h"
#include "tools/common/testing/fixture.h"
#include "platform/testing/temp_dir.h"
#include "tools/common/testing/text_stream.h"

namespace {

const std::string kScripter = SCRIPTER_PATH;
const std::string kFailed = "Script file compilation failed.\n";

// The runtime's text for the error number `error`, as the reports give it.
std::string ErrorText(int error) { return std::strerror(error); }

std::string Banner(const RunResult& result, size_t lines = 3) {
  size_t end = 0;
  for (size_t i = 0; i < lines && end != std::string::npos; ++i) {
    end = result.out.find('\n', end);
    if (end != std::string::npos) ++end;
  }
  return result.out.substr(0, end);
}

// Runs scripter in `dir`; its streams as text.
RunResult RunScripter(const TempDir& dir, const std::vector<std::string>& args) {
  return RunTextIn(dir, kScripter, args);
}

TEST(ScripterStartup, NoArgumentsPrintsBannerAndHint) {
  TempDir dir;
  const RunResult result = RunScripter(dir, {});
  EXPECT_EQ(result.status, 0);
  EXPECT_TRUE(IsBanner(Banner(result))) << result.out;
  EXPECT_EQ(result.out.substr(Banner(result).size()), "Use '-help' to get help\n\n");
  EXPECT_EQ(CountEntries(dir.path()), 0u);
}

TEST(ScripterStartup, HelpListsTheOptions) {
  TempDir dir;
  const RunResult result = RunScripter(dir, {"-help", "-source", "a", "-bin", "b"});
  EXPECT_EQ(result.status, 0);
  EXPECT_TRUE(IsBanner(Banner(result))) << result.out;
  EXPECT_EQ(result.out.substr(Banner(result).size()),
            "  Syntax: " + kScripter + " option[s]\n"
            "          where option is one of the following:\n"
            " -help             prints this listing of options\n"
            " -source filename  specifies the input filename\n"
            " -bin filename     specifies the output filename\n"
            " -errors filename     specifies the error log filename\n"
            " -quiet            forces program to run quietly\n"
            "\n");
  EXPECT_EQ(CountEntries(dir.path()), 0u);
}

TEST(ScripterDriver, CompilesWithDefaultExtensionsAndCarriageReturns) {
  TempDir dir;
  dir.Write("a.bas", "x = 1 // one\nprint \"a\"\n");
  dir.Write("b.bin", "stale content that is longer than the result\n");
  const RunResult result = RunScripter(dir, {"-source", "a", "-bin", "b"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_TRUE(IsBanner(result.out)) << result.out;
  EXPECT_EQ(dir.ReadText("b.bin"), "X = 1\r\nPRINT \"A\"\r\n");
}

#ifndef _WIN32
// A compiler killed while it writes its output leaves no output, and an earlier one whole.
// The system kills it here (SIGXFSZ) once a file of the run reaches 32 KB; POSIX only.
TEST(ScripterDriver, KilledWhileWritingLeavesNoOutputAndAnEarlierOneWhole) {
  std::string script;
  for (int i = 0; i < 20000; ++i) script += "print \"line " + std::to_string(i) + "\"\n";
  for (const bool earlier : {false, true}) {
    SCOPED_TRACE(earlier ? "earlier output" : "no output");
    TempDir dir;
    dir.Write("a.bas", script);
    if (earlier) dir.Write("a.bin", "EARLIER\r\n");
    const RunResult result =
        RunProgramWithFileLimit(kScripter, {kScripter, "-source", "a", "-bin", "a"}, dir.path(),
                                64, AtFileLimit::Killed);
    EXPECT_EQ(result.status, -1);  // killed, not ended
    EXPECT_EQ(dir.Exists("a.bin"), earlier);
    if (earlier) {
      EXPECT_EQ(dir.ReadText("a.bin"), "EARLIER\r\n");
    }
  }
}
#endif

TEST(ScripterDriver, NameWithAnExtensionIsUsedAsItStands) {
  TempDir dir;
  dir.Write("a.txt", "y\n");
  const RunResult result =
      RunScripter(dir, {"-quiet", "-source", "a.txt", "-bin", "sub\\..\\out.res"});
#ifdef _WIN32
  // The system takes ".." off the name before it looks for "sub": the name is "out.res".
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(dir.ReadText("out.res"), "Y\r\n");
  std::filesystem::remove(dir.At("out.res"));
#else
  // "sub" does not exist, so the output cannot be created there.
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err,
            "Cannot open output file \"sub\\..\\out.res\": " + ErrorText(ENOENT) + "\n");
#endif
  const RunResult ok = RunScripter(dir, {"-quiet", "-source", "a.txt", "-bin", "out.res"});
  EXPECT_EQ(ok.status, 0) << ok.err;
  EXPECT_EQ(dir.ReadText("out.res"), "Y\r\n");
  EXPECT_EQ(CountEntries(dir.path()), 2u);
}

TEST(ScripterDriver, OnlyCommentsAndCommandsGiveAnEmptyFile) {
  TempDir dir;
  dir.Write("a.bas", "// nothing\n\n#define X 1\n/* more */\n");
  const RunResult result = RunScripter(dir, {"-quiet", "-source", "a", "-bin", "a"});
  EXPECT_EQ(result.status, 0) << result.err;
  ASSERT_TRUE(dir.Exists("a.bin"));
  EXPECT_EQ(dir.ReadText("a.bin"), "");
}

TEST(ScripterDriver, IncludesMacrosAndPrintAcrossFiles) {
  TempDir dir;
  dir.Write("game/main.bas", "#include \"defs\\ids.bas\"\n#print building\nshow ID_DOOR, MAXHP\n");
  dir.Write("game/defs/ids.bas", "#define ID_DOOR 17\n#define MaxHp 100\n");
  const RunResult result = RunScripter(dir, {"-quiet", "-source", "game/main", "-bin", "out"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "game\\main.bas(2): BUILDING\n");
  EXPECT_EQ(dir.ReadText("out.bin"), "SHOW 17, 100\r\n");
}

struct CompileCase {
  const char* name;
  Setup setup;
  std::vector<std::string> args;  // after "-quiet"; "{dir}" is the directory's absolute name
  std::string output;             // the resource file, relative to the directory
  std::string resource;           // what it holds
  std::string out;                // the whole standard output; "{dir}" as the tools show it
  std::string err = "";           // the whole standard error
};

void PrintTo(const CompileCase& c, std::ostream* os) { *os << c.name; }

class ScripterCompiles : public testing::TestWithParam<CompileCase> {};

TEST_P(ScripterCompiles, NamesAndIncludesAsTheHomePlatformTakesThem) {
  const CompileCase& c = GetParam();
  TempDir dir;
  c.setup(dir);
  std::vector<std::string> args = {"-quiet"};
  for (const std::string& arg : c.args) args.push_back(InDir(dir, arg));
  const RunResult result = RunScripter(dir, args);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, c.err);
  EXPECT_EQ(result.out, InDirAsShown(dir, c.out));
  EXPECT_EQ(dir.ReadText(c.output), c.resource);
}

// A file `name` holding `text`, in which "{dir}" is the directory's absolute name.
Setup ScriptInDir(const std::string& name, const std::string& text) {
  return [name, text](const TempDir& dir) { dir.Write(name, InDir(dir, text)); };
}

// "a.bas" including the file `file` (which holds "y") by the name `written` ("{dir}" in it is the
// directory's absolute name), compiled to "b.bin".
CompileCase Including(const char* name, const std::string& written, const std::string& file) {
  return {name,
          All({ScriptInDir("a.bas", "#include \"" + written + "\"\n"), TextFile(file, "y\n")}),
          {"-source", "a", "-bin", "b"},
          "b.bin",
          "Y\r\n",
          ""};
}

const std::string kLongestBase(251, 'n');  // 255 characters with ".bas"

INSTANTIATE_TEST_SUITE_P(
    Cases, ScripterCompiles,
    testing::Values(
        CompileCase{"SourceFoundInOtherCapitals", TextFile("A.BAS", "x\n"),
                    {"-source", "a", "-bin", "b"}, "b.bin", "X\r\n", ""},
        CompileCase{"AbsoluteNamesWithBackslashes",
                    All({TextFile("src/a.bas", "#print here\n"), Directory("res")}),
                    {"-source", "{dir}\\src\\a", "-bin", "{dir}\\res\\b"}, "res/b.bin", "",
                    "{dir}\\src\\a.bas(1): HERE\n"},
        CompileCase{"AbsoluteNamesWithSlashes",
                    All({TextFile("src/a.bas", "#print here\n"), Directory("res")}),
                    {"-source", "{dir}/src/a", "-bin", "{dir}/res/b"}, "res/b.bin", "",
                    "{dir}\\src\\a.bas(1): HERE\n"},
        CompileCase{"IncludeWithABackslash",
                    All({TextFile("a.bas", "#include \"sub\\x.bas\"\n"),
                         TextFile("sub/x.bas", "y\n#print in x\n")}),
                    {"-source", "a", "-bin", "b"}, "b.bin", "Y\r\n", "SUB\\X.BAS(2): IN X\n"},
        Including("IncludeWithASlash", "sub/x.bas", "sub/x.bas"),
        Including("IncludeFoundInOtherCapitals", "sub\\x.bas", "Sub/X.Bas"),
        Including("IncludeByItsAbsoluteName", "{dir}\\sub\\x.bas", "sub/x.bas"),
        Including("IncludeByItsAbsoluteNameWithSlashes", "{dir}/sub/x.bas", "sub/x.bas"),
        // Names of 244 to 255 characters compile; the location text keeps the end of the name.
        CompileCase{"LongestSourceName", TextFile(kLongestBase + ".bas", "x\n#print here\n"),
                    {"-source", kLongestBase, "-bin", "b"}, "b.bin", "X\r\n",
                    "..." + std::string(245, 'n') + ".bas(2): HERE\n"},
        // A byte 255 ends the file, and the reader says so where it meets it.
        CompileCase{"ByteTwoFiftyFiveEndsTheFile", TextFile("a.bas", "x\n\xffy\n"),
                    {"-source", "a", "-bin", "c"}, "c.bin", "X\r\n", "",
                    "a.bas(1): warning: byte 255 ends the file here.\n"}),
    [](const testing::TestParamInfo<CompileCase>& info) { return info.param.name; });

struct FailureCase {
  const char* name;
  std::vector<std::string> args;  // "{dir}" is the directory's absolute name
  std::string source;  // written as a.bas unless empty
  std::string err;     // the whole standard error; "{dir}" as the tools show it
  int status;
};

class ScripterFailures : public testing::TestWithParam<FailureCase> {};

// Every failed run ends with status 1 and leaves no output file, whatever it had written.
TEST_P(ScripterFailures, ReportAndLeaveNoOutput) {
  const FailureCase& c = GetParam();
  TempDir dir;
  if (!c.source.empty()) dir.Write("a.bas", c.source);
  dir.Write("keep.txt", "x");
  std::vector<std::string> args;
  for (const std::string& arg : c.args) args.push_back(InDir(dir, arg));
  const RunResult result = RunScripter(dir, args);
  EXPECT_EQ(result.status, c.status);
  EXPECT_EQ(result.err, InDirAsShown(dir, c.err));
  EXPECT_FALSE(dir.Exists("b.bin"));
  EXPECT_EQ(CountEntries(dir.path()), c.source.empty() ? 1u : 2u);
}

const std::string kLongName(252, 'n');

INSTANTIATE_TEST_SUITE_P(
    Cases, ScripterFailures,
    testing::Values(
        FailureCase{"NoSource", {"-bin", "b"}, "", "No input filename given\n" + kFailed, 1},
        FailureCase{"SourceValueIsAnOption", {"-source", "-bin", "b"}, "",
                    "No input filename given\n" + kFailed, 1},
        FailureCase{"NoBin", {"-source", "a"}, "x\n", "No output filename given\n" + kFailed, 1},
        FailureCase{"QuietHasNoFailureLine", {"-quiet", "-source", "a"}, "x\n",
                    "No output filename given\n", 1},
        FailureCase{"MissingInput", {"-source", "nope", "-bin", "b"}, "",
                    "Cannot open file 'nope.bas': " + ErrorText(ENOENT) +
                        "Error: Cannot open input file nope.bas (" + ErrorText(ENOENT) + ")\n" +
                        kFailed,
                    1},
        FailureCase{"MissingInputByItsAbsoluteName", {"-source", "{dir}\\nope", "-bin", "b"}, "",
                    "Cannot open file '{dir}\\nope.bas': " + ErrorText(ENOENT) +
                        "Error: Cannot open input file {dir}\\nope.bas (" + ErrorText(ENOENT) +
                        ")\n" + kFailed,
                    1},
#ifndef _WIN32
        // A directory of the POSIX file system by its absolute name.
        FailureCase{"InputIsADirectory", {"-source", "/tmp/.", "-bin", "b"}, "",
                    "Cannot open file '\\tmp\\.': " + ErrorText(EISDIR) +
                        "Error: Cannot open input file \\tmp\\. (" + ErrorText(EISDIR) + ")\n" +
                        kFailed,
                    1},
#endif
        FailureCase{"InputIsTheWorkingDirectory", {"-source", "{dir}/.", "-bin", "b"}, "",
                    "Cannot open file '{dir}\\.': " + ErrorText(EISDIR) +
                        "Error: Cannot open input file {dir}\\. (" + ErrorText(EISDIR) + ")\n" +
                        kFailed,
                    1},
        FailureCase{"FatalDiagnosticAfterLinesWereWritten",
                    {"-source", "a", "-bin", "b"},
                    "one\ntwo\n#include \"missing.bas\"\nthree\n",
                    "Cannot open file 'MISSING.BAS': " + ErrorText(ENOENT) +
                        "a.bas(3): can't open include file 'MISSING.BAS'.\n",
                    1},
        FailureCase{"FatalDiagnosticWhenQuiet",
                    {"-quiet", "-source", "a", "-bin", "b"},
                    "s = \"open\n",
                    "a.bas(1): end-of-line while in string constant.\n", 1},
        FailureCase{"OutputIsTheInput", {"-source", "a", "-bin", "a.bas"}, "x\n",
                    "Cannot open output file \"a.bas\": it is the input file\n" + kFailed, 1},
        FailureCase{"OutputIsTheInputByItsAbsoluteNameInCapitals",
                    {"-source", "a", "-bin", "{dir}\\A.BAS"}, "x\n",
                    "Cannot open output file \"{dir}\\A.BAS\": it is the input file\n" + kFailed,
                    1},
        FailureCase{"InputNameTooLong", {"-source", kLongName, "-bin", "b"}, "",
                    "input filename too long (at most 255 characters): \"" + kLongName +
                        "\"\n" + kFailed,
                    1}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST(ScripterDriver, OutputNamingTheInputLeavesItIntact) {
  TempDir dir;
  dir.Write("a.bas", "x\n");
  RunScripter(dir, {"-source", "a", "-bin", "./a.bas"});
  EXPECT_EQ(dir.ReadText("a.bas"), "x\n");
}

TEST(ScripterDriver, FatalDiagnosticRemovesAnEarlierOutput) {
  TempDir dir;
  dir.Write("a.bas", "x\n#define\n");
  dir.Write("b.bin", "X\r\n");
  const RunResult result = RunScripter(dir, {"-quiet", "-source", "a", "-bin", "b"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "a.bas(2): invalid macro name.\n");
  EXPECT_FALSE(dir.Exists("b.bin"));
}

TEST(ScripterDriver, QuietKeepsDiagnosticsAndPrintOutput) {
  TempDir dir;
  dir.Write("a.bas", "#print hello\n#if x\ny\n");
  const RunResult result = RunScripter(dir, {"-quiet", "-source", "a", "-bin", "b"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "a.bas(1): HELLO\n");
  EXPECT_EQ(result.err, "a.bas(2): warning: unknown parser command: #IF X\n");
  EXPECT_EQ(dir.ReadText("b.bin"), "Y\r\n");
}

// Files that are no scripts at all end in a diagnostic or in lines, never in a crash; and a
// failure leaves no output behind.
TEST(ScripterDriver, BinaryFilesAsScripts) {
  std::string every_byte;
  for (int i = 0; i < 256; ++i) every_byte += static_cast<char>(i);
  std::string high_bytes;
  for (int i = 128; i < 255; ++i) high_bytes += static_cast<char>(i);
  const std::vector<std::string> inputs = {
      every_byte, std::string("ab\0\0cd\n\xff\xff", 9), high_bytes + "\n" + high_bytes,
      std::string(70000, '\0'), "\x01\x02/*\x7f", "RIFF\x24\x08\0\0WAVEfmt \x10\0\0\0"};
  for (const std::string& input : inputs) {
    TempDir dir;
    dir.Write("a.bas", input);
    const RunResult result = RunScripter(dir, {"-quiet", "-source", "a", "-bin", "b"});
    EXPECT_TRUE(result.status == 0 || result.status == 1) << result.status;
    EXPECT_EQ(dir.Exists("b.bin"), result.status == 0) << result.err;
  }
  // Bytes 128 to 254 pass through to the output unchanged.
  TempDir dir;
  dir.Write("a.bas", high_bytes + "\n");
  const RunResult result = RunScripter(dir, {"-quiet", "-source", "a", "-bin", "b"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(dir.ReadText("b.bin"), high_bytes + "\r\n");
}

TEST(ScripterErrorLog, TakesTheDriversReportsButNotTheReaders) {
  TempDir dir;
  const RunResult result =
      RunScripter(dir, {"-quiet", "-source", "nope", "-bin", "b", "-errors", "log"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "Cannot open file 'nope.bas': " + ErrorText(ENOENT));
  EXPECT_EQ(TextOf(dir.ReadText("log.err")),
            "Error: Cannot open input file nope.bas (" + ErrorText(ENOENT) + ")\n");
}

struct RefusedLogCase {
  const char* name;
  Setup setup;  // beside "a.bas"
  std::string log;  // "{dir}" is the directory's absolute name
  std::string err;  // the whole standard error; "{dir}" as the tools show it
};

void PrintTo(const RefusedLogCase& c, std::ostream* os) { *os << c.name; }

class ScripterRefusedLog : public ::testing::TestWithParam<RefusedLogCase> {};

// A log that cannot be opened, or that would be the input or the output, ends the run with -1
// before anything is created or emptied.
TEST_P(ScripterRefusedLog, EndsWithMinusOneAndTouchesNothing) {
  const RefusedLogCase& c = GetParam();
  TempDir dir;
  dir.Write("a.bas", "x\n");
  c.setup(dir);
  const std::vector<std::string> before = Listing(dir);
  const auto contents = Contents(dir);
  const RunResult result =
      RunScripter(dir, {"-quiet", "-source", "a", "-bin", "b", "-errors", InDir(dir, c.log)});
  EXPECT_EQ(result.status, kExitStatusMinusOne);
  EXPECT_EQ(result.err, InDirAsShown(dir, c.err));
  EXPECT_EQ(Listing(dir), before);
  EXPECT_EQ(Contents(dir), contents);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, ScripterRefusedLog,
    testing::Values(
        RefusedLogCase{"MissingDirectory", [](const TempDir&) {}, "missing/log",
                       "Cannot open error log file: " + ErrorText(ENOENT) + "\n"},
        RefusedLogCase{"TheInput", [](const TempDir&) {}, "a.bas",
                       "Cannot open error log file \"a.bas\": it is the input file\n"},
        RefusedLogCase{"TheInputInCapitals", [](const TempDir&) {}, "A.BAS",
                       "Cannot open error log file \"A.BAS\": it is the input file\n"},
        RefusedLogCase{"TheInputByItsAbsoluteNameInCapitals", [](const TempDir&) {},
                       "{dir}\\A.Bas",
                       "Cannot open error log file \"{dir}\\A.Bas\": it is the input file\n"},
        RefusedLogCase{"TheExistingOutput", TextFile("b.bin", "X\r\n"), "./b.bin",
                       "Cannot open error log file \".\\b.bin\": it is the output file\n"},
        RefusedLogCase{"TheOutputToBeCreated", [](const TempDir&) {}, "b.bin",
                       "Cannot open error log file \"b.bin\": it is the output file\n"},
        RefusedLogCase{"TheExistingOutputThroughADirectory",
                       All({TextFile("b.bin", "X\r\n"), Directory("sub")}), "sub\\..\\b.bin",
                       "Cannot open error log file \"sub\\..\\b.bin\": it is the output file\n"}),
    [](const testing::TestParamInfo<RefusedLogCase>& info) { return info.param.name; });

#ifndef _WIN32
// A full disk, made here by /dev/full, has no stand-in on Windows (POSIX only).

struct FullLogCase {
  const char* name;
  std::string source;  // written as a.bas unless empty
  std::vector<std::string> args;  // "-errors full" follows
  std::string err;     // the whole standard error
  int status;
  bool output_left;
};

void PrintTo(const FullLogCase& c, std::ostream* os) { *os << c.name; }

class ScripterFullLog : public ::testing::TestWithParam<FullLogCase> {};

// The log "full.err" is a link to /dev/full: every report written to it is lost.
TEST_P(ScripterFullLog, LostReportsEndTheRunWithMinusOne) {
  const FullLogCase& c = GetParam();
  TempDir dir;
  if (!c.source.empty()) dir.Write("a.bas", c.source);
  Symlink("full.err", "/dev/full")(dir);
  std::vector<std::string> args = c.args;
  args.insert(args.end(), {"-errors", "full"});
  const RunResult result = RunScripter(dir, args);
  EXPECT_EQ(result.status, c.status);
  EXPECT_EQ(result.err, c.err);
  EXPECT_EQ(dir.Exists("b.bin"), c.output_left);
}

const std::string kLogLost = "Cannot write error log file: " + ErrorText(ENOSPC) + "\n";

INSTANTIATE_TEST_SUITE_P(
    Runs, ScripterFullLog,
    testing::Values(
        FullLogCase{"FailedCompile", "", {"-source", "nope", "-bin", "b"},
                    "Cannot open file 'nope.bas': " + ErrorText(ENOENT) + kLogLost,
                    kExitStatusMinusOne, false},
        FullLogCase{"QuietFailedCompile", "", {"-quiet", "-source", "nope", "-bin", "b"},
                    "Cannot open file 'nope.bas': " + ErrorText(ENOENT) + kLogLost,
                    kExitStatusMinusOne, false},
        FullLogCase{"NoOutputName", "x\n", {"-source", "a"}, kLogLost, kExitStatusMinusOne,
                    false},
        // Nothing was written to the log, so nothing is lost.
        FullLogCase{"SuccessfulCompile", "x\n", {"-source", "a", "-bin", "b"}, "", 0, true},
        FullLogCase{"FatalDiagnosticGoesToStandardError", "x\n#define\n",
                    {"-source", "a", "-bin", "b"}, "a.bas(2): invalid macro name.\n", 1,
                    false}),
    [](const testing::TestParamInfo<FullLogCase>& info) { return info.param.name; });

#endif  // !_WIN32

}  // namespace
