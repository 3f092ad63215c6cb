/*
 * Runs the start-up and shut-down of a tool inside the test process and checks what they return,
 * print and leave on disk. A typical test builds an argument vector, wraps it in a context, runs
 * ToolStartup with both standard streams captured, and then looks at the action, the texts, the
 * report stream and a temporary directory. When an error log was opened, the report stream buffers
 * its text, so ToolShutdown has to run before the log file is read. QuietMode is a global that
 * outlives a test, which is why several tests first set it to the opposite of what they expect.
 */
#include "tools/common/startup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/common/testing/args.h"
#include "tools/common/testing/banner.h"
#include "platform/testing/captured_descriptor.h"
#include "tools/common/testing/fixture.h"
#include "platform/testing/temp_dir.h"
#include "tools/common/testing/text_stream.h"
#include "tools/common/tool_context.h"

namespace {

// Has to equal the hint of ToolStartup character for character, because the end of the captured
// output is compared with it.
const char kHintText[] = "Use '-help' to get help\n\n";

// A run context as a driver prepares it: zeroed, count and vector stored, report on stderr.
ToolContext MakeContext(Args& args) {
  ToolContext context{};
  context.argc = args.argc();
  // The vector is held by pointer, so the arguments have to outlive the context.
  context.argv = args.argv();
  context.report = stderr;
  return context;
}

// Printing argv[0] shows that the context reaches the printer; the text goes to standard output,
// as a real help text does.
void PrintTestHelp(const ToolContext* context) {
  std::fprintf(stdout, "Help for %s\n", context->argv[0]);
}

// The clash tests below rest on these extensions: "in" stands for the input in.wav and "out" for
// the output out.bin. ToolStartup does not read the failure line.
const ToolDescription kTestTool = {PrintTestHelp, ".wav", ".bin", "Test compilation failed.\n"};

// What one call of ToolStartup returned and printed.
struct StartupRun {
  StartupAction action = StartupAction::Compile;
  std::string out;
  std::string err;
};

StartupRun RunStartup(ToolContext* context, const ToolDescription& tool = kTestTool) {
  StartupRun run;
  // Both captures are local to this function, so the caller's assertions run after they are gone
  // and failure messages are not swallowed.
  CapturedDescriptor out(STDOUT_FILENO, stdout);
  CapturedDescriptor err(STDERR_FILENO, stderr);
  run.action = ToolStartup(context, tool);
  run.err = err.Finish();
  run.out = out.Finish();
  return run;
}

// True when `text` is the banner followed by exactly `rest`.
bool IsBannerThen(const std::string& text, const std::string& rest) {
  // The size is compared first because the subtraction would wrap around for a shorter text. The
  // tail is split off and what is left must be a banner by itself: with the 14 characters of "Help
  // for tool\n" as `rest`, the banner is all but the last 14.
  return text.size() >= rest.size() && text.substr(text.size() - rest.size()) == rest &&
         IsBanner(text.substr(0, text.size() - rest.size()));
}

// An absolute name of exactly `length` characters below `root`, made of components short
// enough for the file system, whose directories exist; its last component has no dot.
std::string NameOfLength(const std::string& root, size_t length) {
  std::string name = root;
  // There must be room for a slash and one character. A smaller length would also make the
  // unsigned subtractions below wrap around.
  if (length < name.size() + 2) throw std::invalid_argument("root too long");
  while (length - name.size() > 201) name += "/" + std::string(199, 'd');
  // Only the directories are made. The last component is left out, so a file of that name exists
  // only once a test or the tool creates it.
  std::filesystem::create_directories(name);
  // The loop adds 200 characters at a time and leaves 2 to 201 for this part. With a root of 20
  // characters and a length of 507, 487 remain, then 287, then 87: a slash and 86 letters. A
  // component has at most 200 characters, so a four-character extension still fits the usual limit
  // of 255.
  name += "/" + std::string(length - name.size() - 1, 'l');
  return name;
}

// ---------------------------------------------------------------------------------------------
// Paths that end the run with status 0

TEST(ToolStartup, NoArgumentsPrintsBannerAndHintAndEndsWithZero) {
  // The program name alone makes a count of 1, below the 2 that ToolStartup asks for.
  Args args{"tool"};
  ToolContext context = MakeContext(args);
  const StartupRun run = RunStartup(&context);
  EXPECT_EQ(run.action, StartupAction::EndWithZero);
  EXPECT_TRUE(IsBannerThen(run.out, kHintText)) << run.out;
  EXPECT_EQ(run.err, "");
}

TEST(ToolStartup, ZeroCountAlsoPrintsBannerAndHint) {
  // The count stays 0 from the zeroed context and the vector holds just its terminating null, so
  // the hint has to be chosen before any argument is read.
  char* no_arguments[] = {nullptr};
  ToolContext context{};
  context.report = stderr;
  context.argv = no_arguments;
  const StartupRun run = RunStartup(&context);
  EXPECT_EQ(run.action, StartupAction::EndWithZero);
  EXPECT_TRUE(IsBannerThen(run.out, kHintText)) << run.out;
}

struct HelpCase {
  const char* name;
  // The whole vector, program name included.
  std::vector<std::string> args;
  // Whether the banner comes before the help text; false in the rows that contain "-quiet".
  bool banner;
};

void PrintTo(const HelpCase& c, std::ostream* os) { *os << c.name; }

class ToolStartupHelp : public ::testing::TestWithParam<HelpCase> {};

TEST_P(ToolStartupHelp, PrintsTheHelpAndEndsWithZero) {
  Args args(GetParam().args);
  ToolContext context = MakeContext(args);
  const StartupRun run = RunStartup(&context);
  EXPECT_EQ(run.action, StartupAction::EndWithZero);
  const std::string help = "Help for tool\n";
  // ToolStartup settles "-quiet" before it looks for "-help", so the banner is left out wherever
  // the two stand on the command line.
  if (GetParam().banner) {
    EXPECT_TRUE(IsBannerThen(run.out, help)) << run.out;
  } else {
    EXPECT_EQ(run.out, help);
  }
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(context.report, stderr);
}

// In the last row "-help" stands where the value of "-source" belongs and still counts, since a
// flag is matched at any place after the program name. The function at the end turns `name` into a
// part of the test name, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Placements, ToolStartupHelp,
    ::testing::Values(HelpCase{"Alone", {"tool", "-help"}, true},
                      HelpCase{"Last", {"tool", "-source", "in", "-help"}, true},
                      HelpCase{"WithQuietTheHelpAlone", {"tool", "-help", "-quiet"}, false},
                      HelpCase{"AsAnotherOptionsValue", {"tool", "-quiet", "-source", "-help"},
                               false}),
    [](const ::testing::TestParamInfo<HelpCase>& info) { return info.param.name; });

TEST(ToolStartup, HelpEndsTheRunBeforeTheErrorLogIsOpened) {
  TempDir dir;
  // Without "-help" these arguments would create log.err in the directory; the count of entries
  // below shows that the help comes first.
  Args args{"tool", "-errors", dir.At("log"), "-help", "-quiet"};
  ToolContext context = MakeContext(args);
  const StartupRun run = RunStartup(&context);
  EXPECT_EQ(run.action, StartupAction::EndWithZero);
  EXPECT_EQ(run.out, "Help for tool\n");
  EXPECT_EQ(CountEntries(dir.path()), 0u);
  EXPECT_EQ(context.report, stderr);
}

TEST(ToolStartup, HelpWithoutAHelpPrinterStillEndsWithZero) {
  Args args{"tool", "-help", "-quiet"};
  ToolContext context = MakeContext(args);
  // The printer is null, and ToolStartup checks it before the call. The run still ends there and
  // does not go on to compile.
  const StartupRun run = RunStartup(&context, {nullptr, ".wav", ".bin", ""});
  EXPECT_EQ(run.action, StartupAction::EndWithZero);
  EXPECT_EQ(run.out, "");
}

// ---------------------------------------------------------------------------------------------
// Paths that go on, or end with status -1

TEST(PrintBanner, PrintsThreeLinesEndedByCarriageReturnAndLineFeed) {
  CapturedDescriptor out(STDOUT_FILENO, stdout);
  PrintBanner();
  const std::string text = out.Finish();
  EXPECT_TRUE(IsBanner(text)) << text;
}

TEST(ToolStartup, PrintsTheBannerAndReportsOnStandardErrorWithoutErrorLog) {
  Args args{"tool", "-source", "in"};
  ToolContext context = MakeContext(args);
  // Starts at 1 so that the 0 expected below proves an assignment: a run without "-quiet" must
  // also clear what an earlier one left.
  QuietMode = 1;
  StartupRun run = RunStartup(&context);
  EXPECT_EQ(run.action, StartupAction::Compile);
  EXPECT_EQ(QuietMode, 0);
  EXPECT_TRUE(IsBanner(run.out)) << run.out;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(context.report, stderr);
  // With the report at standard error there is no log to close, and the shut-down returns 0.
  EXPECT_EQ(ToolShutdown(&context), 0);
}

TEST(ToolStartup, QuietAsTheOnlyArgumentGoesOnWithoutBanner) {
  // Two arguments are enough to get past the hint. That no "-source" is given does not matter to
  // the start-up, which goes on to Compile.
  Args args{"tool", "-quiet"};
  ToolContext context = MakeContext(args);
  QuietMode = 0;
  StartupRun run = RunStartup(&context);
  EXPECT_EQ(run.action, StartupAction::Compile);
  EXPECT_EQ(QuietMode, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(context.report, stderr);
  ToolShutdown(&context);
}

TEST(ToolStartup, QuietStandingAsAnotherOptionsValueMakesTheRunQuiet) {
  // The same argument makes the run quiet and leaves "-bin" without a value, because a value may
  // not begin with a dash.
  Args args{"tool", "-bin", "-quiet"};
  ToolContext context = MakeContext(args);
  QuietMode = 0;
  StartupRun run = RunStartup(&context);
  EXPECT_EQ(run.action, StartupAction::Compile);
  EXPECT_EQ(QuietMode, 1);
  EXPECT_EQ(run.out, "");
  ToolShutdown(&context);
}

TEST(ToolStartup, QuietAsTheErrorLogsValueLeavesTheLogAbsent) {
  TempDir dir;
  // A log opened by mistake would have a relative name and land in the working directory, so the
  // run is moved into the empty directory that is counted below.
  WorkingDirectory in(dir.path());
  Args args{"tool", "-errors", "-quiet"};
  ToolContext context = MakeContext(args);
  QuietMode = 0;
  StartupRun run = RunStartup(&context);
  EXPECT_EQ(run.action, StartupAction::Compile);
  EXPECT_EQ(QuietMode, 1);
  EXPECT_EQ(context.report, stderr);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(CountEntries(dir.path()), 0u);
  ToolShutdown(&context);
}

TEST(ToolStartup, MisspelledFlagsAreNotTheFlags) {
  Args args{"tool", "-Quiet", "-HELP", "-Help"};
  ToolContext context = MakeContext(args);
  StartupRun run = RunStartup(&context);  // returns: no help, not quiet
  EXPECT_EQ(run.action, StartupAction::Compile);
  EXPECT_EQ(QuietMode, 0);
  EXPECT_TRUE(IsBanner(run.out)) << run.out;
  ToolShutdown(&context);
}

TEST(ToolStartup, ErrorLogWithoutAValueIsAbsent) {
  TempDir dir;
  WorkingDirectory in(dir.path());
  // Standing last, "-errors" has no value. ToolStartup treats that as no log at all and not as an
  // error.
  Args args{"tool", "-quiet", "-errors"};
  ToolContext context = MakeContext(args);
  StartupRun run = RunStartup(&context);
  EXPECT_EQ(run.action, StartupAction::Compile);
  EXPECT_EQ(context.report, stderr);
  EXPECT_EQ(CountEntries(dir.path()), 0u);
}

TEST(ToolStartup, ErrorLogBecomesTheReportStream) {
  TempDir dir;
  Args args{"tool", "-quiet", "-errors", dir.At("run")};
  ToolContext context = MakeContext(args);
  StartupRun run = RunStartup(&context);
  ASSERT_EQ(run.action, StartupAction::Compile);
  ASSERT_NE(context.report, nullptr);
  EXPECT_NE(context.report, stderr);
  // The file is there as soon as it is opened, before any report is written.
  EXPECT_TRUE(dir.Exists("run.err"));

  // This capture begins after the start-up, so it holds only what is written from here on:
  // nothing, as the report goes to the log and a successful shut-down is silent.
  CapturedDescriptor err(STDERR_FILENO, stderr);
  std::fprintf(context.report, "No input filename given\n");
  EXPECT_EQ(ToolShutdown(&context), 0);
  EXPECT_EQ(err.Finish(), "");
  EXPECT_EQ(context.report, stderr);
  // Read only after ToolShutdown, since until then the text may still sit in the stream's buffer.
  EXPECT_EQ(TextOf(dir.ReadText("run.err")), "No input filename given\n");
  EXPECT_FALSE(dir.Exists("run"));
}

TEST(ToolStartup, ErrorLogReplacesEarlierContent) {
  TempDir dir;
  // Longer than the new report, so a log opened without being emptied would keep a visible tail.
  dir.Write("run.err", std::string("an earlier, longer report\n"));
  Args args{"tool", "-quiet", "-errors", dir.At("run")};
  ToolContext context = MakeContext(args);
  ASSERT_EQ(RunStartup(&context).action, StartupAction::Compile);
  std::fprintf(context.report, "new\n");
  ToolShutdown(&context);
  EXPECT_EQ(TextOf(dir.ReadText("run.err")), "new\n");
}

struct LogNameCase {
  const char* value;  // the value of -errors, relative to the working directory
  const char* file;   // the file that receives the log
};

void PrintTo(const LogNameCase& c, std::ostream* os) { *os << "-errors " << c.value; }

class ErrorLogName : public ::testing::TestWithParam<LogNameCase> {};

TEST_P(ErrorLogName, FollowsTheDefaultExtensionRule) {
  TempDir dir;
  // Opening a log creates the file but not its directory, so the rows that lead into "a" need it
  // beforehand.
  std::filesystem::create_directory(dir.At("a"));
  WorkingDirectory in(dir.path());
  Args args{"tool", "-quiet", "-errors", GetParam().value};
  ToolContext context = MakeContext(args);
  StartupRun run = RunStartup(&context);
  // Fatal, and it shows the captured message, because without an opened log the report below would
  // go to standard error and no file could be read.
  ASSERT_EQ(run.action, StartupAction::Compile) << run.err;
  std::fprintf(context.report, "report\n");
  ToolShutdown(&context);
  EXPECT_EQ(TextOf(dir.ReadText(GetParam().file)), "report\n");
}

INSTANTIATE_TEST_SUITE_P(DocumentedExamples, ErrorLogName,
                         ::testing::Values(LogNameCase{"log", "log.err"},
                                           LogNameCase{"log.txt", "log.txt"},
                                           // a/b becomes a\b.err: the file b.err in a
                                           LogNameCase{"a/b", "a/b.err"},
                                           LogNameCase{"a\\b", "a/b.err"},
                                           LogNameCase{"a/b.log", "a/b.log"}));

TEST(ToolStartup, UnopenableErrorLogReturnsOneAndReportsOnStandardError) {
  TempDir dir;
  // The directory "missing" does not exist, so the open itself fails, with ENOENT. Neither
  // "-source" nor "-bin" is given, so no clash can be reported instead.
  Args args{"tool", "-quiet", "-errors", dir.At("missing/log")};
  ToolContext context = MakeContext(args);
  StartupRun run = RunStartup(&context);
  EXPECT_EQ(run.action, StartupAction::EndWithMinusOne);
  EXPECT_EQ(run.err, std::string("Cannot open error log file: ") + std::strerror(ENOENT) + "\n");
  EXPECT_EQ(run.out, "");
  // ToolStartup sets the report to standard error before it looks for the log and changes it only
  // after a successful open, so a failed start-up leaves a usable stream.
  EXPECT_EQ(context.report, stderr);
  EXPECT_EQ(CountEntries(dir.path()), 0u);
}

TEST(ToolStartup, UnopenableErrorLogIsReportedAfterTheBannerUnlessQuiet) {
  TempDir dir;
  std::filesystem::create_directory(dir.At("log.err"));  // a directory cannot be the log
  Args args{"tool", "-errors", dir.At("log")};
  ToolContext context = MakeContext(args);
  StartupRun run = RunStartup(&context);
  EXPECT_EQ(run.action, StartupAction::EndWithMinusOne);
  // The banner is printed before the log is opened and therefore appears even when the run ends
  // here.
  EXPECT_TRUE(IsBanner(run.out)) << run.out;
  EXPECT_EQ(run.err, std::string("Cannot open error log file: ") + std::strerror(EISDIR) + "\n");
  EXPECT_EQ(context.report, stderr);
}

TEST(ToolStartup, ErrorLogNameMayFillItsBuffer) {
  TempDir dir;
  const std::string name = NameOfLength(dir.path(), 507);  // + ".err" = 511 characters
  Args args{"tool", "-quiet", "-errors", name};
  ToolContext context = MakeContext(args);
  StartupRun run = RunStartup(&context);
  ASSERT_EQ(run.action, StartupAction::Compile) << run.err;
  std::fprintf(context.report, "report\n");
  ToolShutdown(&context);
  // The file must exist under its full name of 511 characters, which fills the buffer of 512
  // together with the terminator.
  EXPECT_TRUE(std::filesystem::exists(name + ".err"));
}

TEST(ToolStartup, ErrorLogNameThatDoesNotFitWithItsExtensionIsRefused) {
  TempDir dir;
  const std::string name = NameOfLength(dir.path(), 508);  // + ".err" = 512 characters
  // NameOfLength has already created this directory. A file under a shortened name would show up
  // in it.
  const std::string parent = std::filesystem::path(name).parent_path().string();
  Args args{"tool", "-quiet", "-errors", name};
  ToolContext context = MakeContext(args);
  StartupRun run = RunStartup(&context);
  EXPECT_EQ(run.action, StartupAction::EndWithMinusOne);
  EXPECT_EQ(context.report, stderr);
  const std::string prefix = "Cannot open error log file: ";
  // Requires some reason between the prefix and the line feed without fixing its wording, and
  // keeps the substr and back calls below within the text.
  ASSERT_GT(run.err.size(), prefix.size() + 1) << run.err;
  EXPECT_EQ(run.err.substr(0, prefix.size()), prefix);
  EXPECT_EQ(run.err.back(), '\n');
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
  EXPECT_EQ(CountEntries(parent), 0u);  // neither cut nor opened under another name
}

TEST(ToolStartup, ErrorLogNameWithItsOwnExtensionMayFillItsBuffer) {
  TempDir dir;
  // The name brings its own extension, so no ".err" is added: 507 + 4 + 1 for the terminator =
  // 512, which just fits.
  const std::string fits = NameOfLength(dir.path(), 507) + ".txt";  // 511 characters
  Args args{"tool", "-quiet", "-errors", fits};
  ToolContext context = MakeContext(args);
  ASSERT_EQ(RunStartup(&context).action, StartupAction::Compile);
  ToolShutdown(&context);
  EXPECT_TRUE(std::filesystem::exists(fits));

  // One character more makes 513 with the terminator and is refused, although nothing would be
  // added to the name.
  const std::string too_long = NameOfLength(dir.path(), 508) + ".txt";  // 512 characters
  Args refused{"tool", "-quiet", "-errors", too_long};
  ToolContext refused_context = MakeContext(refused);
  EXPECT_EQ(RunStartup(&refused_context).action, StartupAction::EndWithMinusOne);
  EXPECT_FALSE(std::filesystem::exists(too_long));
  EXPECT_EQ(refused_context.report, stderr);
}

// ---------------------------------------------------------------------------------------------
// An error log that names the input or the output file

struct ClashCase {
  const char* name;
  std::vector<std::string> files;  // written in the working directory, each holding its name
  std::vector<std::string> args;   // after the program name; "{dir}" is the directory
  std::string err;                 // "" when the log is opened; "{dir}" as the tools show it
};

void PrintTo(const ClashCase& c, std::ostream* os) { *os << c.name; }

class ErrorLogClash : public ::testing::TestWithParam<ClashCase> {};

// A refused log leaves every file as it was and creates none; an accepted one is created.
TEST_P(ErrorLogClash, RefusesTheInputAndTheOutputOnly) {
  const ClashCase& c = GetParam();
  TempDir dir;
  // For the row that reaches the input through "sub/../in.wav". It adds one to the entry counts
  // below.
  std::filesystem::create_directory(dir.At("sub"));
  // Each file holds its own name as content, so the last loop can tell whether one was emptied or
  // overwritten.
  for (const std::string& file : c.files) dir.Write(file, file);
  WorkingDirectory in(dir.path());
  std::vector<std::string> list = {"tool", "-quiet"};
  for (const std::string& arg : c.args) list.push_back(InDir(dir, arg));
  Args args(list);
  ToolContext context = MakeContext(args);
  const StartupRun run = RunStartup(&context);
  EXPECT_EQ(run.err, InDirAsShown(dir, c.err));
  if (c.err.empty()) {
    EXPECT_EQ(run.action, StartupAction::Compile);
    EXPECT_NE(context.report, stderr);
    ToolShutdown(&context);
    // In the row AnotherFile that makes 2 + 2 = 4: in.wav, out.bin, "sub" and the new in.err.
    EXPECT_EQ(CountEntries(dir.path()), c.files.size() + 2);  // "sub" and the log
  } else {
    EXPECT_EQ(run.action, StartupAction::EndWithMinusOne);
    EXPECT_EQ(context.report, stderr);
    // One more than the files, for "sub" alone: a refused log must not have been created.
    EXPECT_EQ(CountEntries(dir.path()), c.files.size() + 1);
  }
  // Holds for both outcomes; a log that was wrongly opened for writing would have emptied the
  // input or the output.
  for (const std::string& file : c.files) EXPECT_EQ(dir.ReadText(file), file);
}

// Begins with the quote that closes the file name, so a row joins the opening words, the name and
// this ending.
const char kIsInput[] = "\": it is the input file\n";
const char kIsOutput[] = "\": it is the output file\n";

// "./in.wav" becomes ".\in.wav", which differs from "in.wav" as text, so fs::NameTheSameFile has
// to find the match. In MissingInputByName there is no file to compare and the equal names decide.
// InputWithTheLogsExtension has "in.err" on both sides, once as typed and once as "in" with ".err"
// added. In AnotherFile the log "in" becomes in.err, which is neither in.wav nor out.bin, so it is
// opened.
INSTANTIATE_TEST_SUITE_P(
    Names, ErrorLogClash,
    ::testing::Values(
        ClashCase{"InputByName", {"in.wav"}, {"-source", "in", "-errors", "in.wav"},
                  std::string("Cannot open error log file \"in.wav") + kIsInput},
        ClashCase{"InputInAnotherSpelling", {"in.wav"}, {"-source", "in", "-errors", "./in.wav"},
                  std::string("Cannot open error log file \".\\in.wav") + kIsInput},
        ClashCase{"InputInOtherCapitals", {"in.wav"}, {"-source", "in", "-errors", "IN.WAV"},
                  std::string("Cannot open error log file \"IN.WAV") + kIsInput},
        // By absolute names: with a drive letter on Windows.
        ClashCase{"InputByItsAbsoluteNameInCapitals", {"in.wav"},
                  {"-source", "in", "-errors", "{dir}\\IN.WAV"},
                  std::string("Cannot open error log file \"{dir}\\IN.WAV") + kIsInput},
        ClashCase{"OutputToBeCreatedByAbsoluteNames", {"in.wav"},
                  {"-source", "{dir}/in", "-bin", "{dir}\\out", "-errors", "{dir}/out.bin"},
                  std::string("Cannot open error log file \"{dir}\\out.bin") + kIsOutput},
        ClashCase{"InputThroughADirectory", {"in.wav"},
                  {"-source", "in", "-errors", "sub/../in.wav"},
                  std::string("Cannot open error log file \"sub\\..\\in.wav") + kIsInput},
        ClashCase{"MissingInputByName", {}, {"-source", "in", "-errors", "in.wav"},
                  std::string("Cannot open error log file \"in.wav") + kIsInput},
        ClashCase{"InputWithTheLogsExtension", {"in.err"}, {"-source", "in.err", "-errors", "in"},
                  std::string("Cannot open error log file \"in.err") + kIsInput},
        ClashCase{"ExistingOutput", {"in.wav", "out.bin"},
                  {"-source", "in", "-bin", "out", "-errors", "./out.bin"},
                  std::string("Cannot open error log file \".\\out.bin") + kIsOutput},
        ClashCase{"OutputToBeCreated", {"in.wav"},
                  {"-source", "in", "-bin", "out", "-errors", "out.bin"},
                  std::string("Cannot open error log file \"out.bin") + kIsOutput},
        ClashCase{"OutputWithTheLogsExtension", {"in.wav"},
                  {"-source", "in", "-bin", "run.err", "-errors", "run"},
                  std::string("Cannot open error log file \"run.err") + kIsOutput},
        ClashCase{"AnotherFile", {"in.wav", "out.bin"},
                  {"-source", "in", "-bin", "out", "-errors", "in"}, ""},
        ClashCase{"NoInputOrOutputGiven", {"in.wav"}, {"-errors", "log"}, ""}),
    [](const ::testing::TestParamInfo<ClashCase>& info) { return info.param.name; });

// A link to the input, of each kind that the platform has, is the input.
TEST(ErrorLogClash, ALinkToTheInputIsTheInput) {
  using MakeLink = void (*)(const std::filesystem::path& target, const std::filesystem::path& link);
  // Holds one entry on Windows and two elsewhere. The lambdas capture nothing, which lets them
  // convert to the plain function pointer.
  const struct {
    const char* kind;
    MakeLink make;
  } links[] = {
    {"hard link", [](const auto& target, const auto& link) {
       // A hard link is a second name of equal standing for the same file, so no resolving of
       // paths can reveal it; only the identity of the file does.
       std::filesystem::create_hard_link(target, link);
     }},
#ifndef _WIN32
    // Symbolic links need a privilege on Windows that a user's run does not have.
    {"symbolic link", [](const auto& target, const auto& link) {
       std::filesystem::create_symlink(target, link);
     }},
#endif
  };
  for (const auto& link : links) {
    // Adds the kind of link to any failure message, as both kinds run through the same assertions.
    SCOPED_TRACE(link.kind);
    // A new directory for each kind, so that link.err does not exist yet when the link is made.
    TempDir dir;
    dir.Write("in.wav", std::string("sound"));
    link.make(dir.At("in.wav"), dir.At("link.err"));
    // The names become in.wav and link.err. They are different as text, so the match has to come
    // from the existing files.
    Args args{"tool", "-quiet", "-source", dir.At("in"), "-errors", dir.At("link")};
    ToolContext context = MakeContext(args);
    const StartupRun run = RunStartup(&context);
    EXPECT_EQ(run.action, StartupAction::EndWithMinusOne);
    EXPECT_EQ(run.err, "Cannot open error log file \"" + HomeName(dir.At("link.err")) +
                           "\": it is the input file\n");
    // Opening the log with "w" through the link would have emptied the input.
    EXPECT_EQ(dir.ReadText("in.wav"), "sound");
  }
}

TEST(ErrorLogClash, AnInputNameTooLongForItsBufferIsLeftToTheCompilation) {
  TempDir dir;
  // With the terminator the input name needs 257 characters, one more than kFileNameCapacity.
  // ErrorLogClash therefore skips the "-source" role and compares nothing.
  const std::string name = NameOfLength(dir.path(), 252);  // 256 characters with ".wav"
  // The log has the very name the input would get. It ends in ".wav", so no ".err" is added, and
  // it fits the larger buffer of the error log.
  Args args{"tool", "-quiet", "-source", name, "-errors", name + ".wav"};
  ToolContext context = MakeContext(args);
  const StartupRun run = RunStartup(&context);
  EXPECT_EQ(run.action, StartupAction::Compile) << run.err;
  ToolShutdown(&context);
  // The file that exists now is the log; the test wrote no input.
  EXPECT_TRUE(std::filesystem::exists(name + ".wav"));
}

// ---------------------------------------------------------------------------------------------
// ToolShutdown

TEST(ToolShutdown, WithoutErrorLogLeavesStandardErrorOpen) {
  Args args{"tool", "-quiet"};
  ToolContext context = MakeContext(args);
  EXPECT_EQ(ToolShutdown(&context), 0);
  EXPECT_EQ(context.report, stderr);
  // ToolShutdown closes only a log of its own. Closing standard error would lose every later
  // message of the process.
  EXPECT_TRUE(IsOpenDescriptor(STDERR_FILENO));
  EXPECT_GE(std::fputs("", stderr), 0);
}

#ifndef _WIN32
// A full disk, made here by /dev/full, has no stand-in on Windows: these cases are POSIX only.

// Writes to a log that is a link to /dev/full fail with ENOSPC once the stream writes through.
struct FullLog {
  // Members are initialized in the order of declaration: the arguments need the directory and the
  // context needs the arguments, so the order must stay.
  TempDir dir;
  Args args{"tool", "-quiet", "-errors", dir.At("full")};
  ToolContext context = MakeContext(args);
  // "full" gets the default extension, so the link has to be called full.err for ToolStartup to
  // open it.
  FullLog() { std::filesystem::create_symlink("/dev/full", dir.At("full.err")); }
};

TEST(ToolShutdown, ReportsAnErrorLogThatCannotBeWritten) {
  FullLog log;
  ASSERT_EQ(RunStartup(&log.context).action, StartupAction::Compile);
  // The text is short enough to wait in the stream's buffer. The write then fails in the flush of
  // ToolShutdown, which is where ENOSPC comes from.
  std::fprintf(log.context.report, "No input filename given\n");
  CapturedDescriptor err(STDERR_FILENO, stderr);
  EXPECT_EQ(ToolShutdown(&log.context), 1);
  EXPECT_EQ(err.Finish(),
            std::string("Cannot write error log file: ") + std::strerror(ENOSPC) + "\n");
  // The report is pointed back at standard error on the failing path too, so the closed log is not
  // used again.
  EXPECT_EQ(log.context.report, stderr);
}

TEST(ToolShutdown, ReportsAWriteThatFailedLongBeforeTheEnd) {
  FullLog log;
  ASSERT_EQ(RunStartup(&log.context).action, StartupAction::Compile);
  // More than the stream's buffer: the write fails inside this call, the stream drops what it
  // held, and the error number may be gone by the end of the run.
  std::fprintf(log.context.report, "%s\n", std::string(200000, 'r').c_str());
  // Stands for other calls that change errno during a long run. ToolShutdown then has to learn of
  // the loss from the stream's error flag, which stays set.
  errno = 0;
  CapturedDescriptor err(STDERR_FILENO, stderr);
  EXPECT_EQ(ToolShutdown(&log.context), 1);
  const std::string text = err.Finish();
  // Only the beginning is compared: the error number was cleared, so the reason may be a general
  // one, EIO if nothing better is known.
  EXPECT_EQ(text.rfind("Cannot write error log file: ", 0), 0u) << text;
  // One line even though both the flush and the close can fail.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

TEST(ToolShutdown, AnUnwritableLogThatReceivedNothingLosesNothing) {
  FullLog log;
  ASSERT_EQ(RunStartup(&log.context).action, StartupAction::Compile);
  CapturedDescriptor err(STDERR_FILENO, stderr);
  // Nothing was written, so the flush has nothing to send and the error flag is clear. The result
  // is 0, because a failure is reported only when text is lost.
  EXPECT_EQ(ToolShutdown(&log.context), 0);
  EXPECT_EQ(err.Finish(), "");
}

#endif  // !_WIN32

TEST(ToolShutdown, OnAZeroedContextPointsTheReportAtStandardError) {
  // The report is null here. ToolShutdown returns before it flushes or closes, which matters
  // because fflush on a null stream would flush all open output streams and fclose on one is
  // undefined.
  ToolContext context{};
  EXPECT_EQ(ToolShutdown(&context), 0);
  EXPECT_EQ(context.report, stderr);
  EXPECT_TRUE(IsOpenDescriptor(STDERR_FILENO));
}

}  // namespace
