#include "tools/common/startup.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <regex>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/common/testing/temp_dir.h"
#include "tools/common/tool_context.h"

namespace {

// The three banner lines, each ended by "\r\n"; the third line's text is free.
const char kBannerPattern[] =
    "Zor framework tool 0\\.7\\.0 \\(RELEASE\\)\r\n"
    " \\(compiled [A-Z][a-z][a-z] [ 0-9][0-9] [0-9]{4} at [0-9]{2}:[0-9]{2}:[0-9]{2}\\)\r\n"
    "[^\r\n]*\r\n";

const char kHintText[] = "Use '-help' to get help\n\n";

// An argument vector over owned strings, argument 0 included.
class Args {
 public:
  Args(std::initializer_list<std::string> args) : strings_(args) {
    for (std::string& s : strings_) pointers_.push_back(s.data());
    pointers_.push_back(nullptr);
  }
  int argc() const { return static_cast<int>(strings_.size()); }
  char** argv() { return pointers_.data(); }

 private:
  std::vector<std::string> strings_;
  std::vector<char*> pointers_;
};

// A run context as a driver prepares it: zeroed, count and vector stored, report on stderr.
ToolContext MakeContext(Args& args) {
  ToolContext context{};
  context.argc = args.argc();
  context.argv = args.argv();
  context.report = stderr;
  return context;
}

void PrintTestHelp(const ToolContext* context) {
  std::fprintf(stdout, "Help for %s\n", context->argv[0]);
}

// Sends everything written to a descriptor (and its stream) into a temporary file while the
// object lives; Finish() restores the descriptor and returns what was written.
class Capture {
 public:
  Capture(int fd, std::FILE* stream) : fd_(fd), stream_(stream) {
    std::fflush(stream_);
    saved_ = dup(fd_);
    file_ = std::tmpfile();
    if (saved_ < 0 || file_ == nullptr) throw std::runtime_error("cannot capture");
    dup2(fileno(file_), fd_);
  }
  ~Capture() { Finish(); }
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  std::string Finish() {
    if (file_ == nullptr) return text_;
    std::fflush(stream_);
    dup2(saved_, fd_);
    close(saved_);
    std::rewind(file_);
    char buffer[512];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file_)) > 0) text_.append(buffer, count);
    std::fclose(file_);
    file_ = nullptr;
    return text_;
  }

 private:
  int fd_;
  std::FILE* stream_;
  int saved_ = -1;
  std::FILE* file_ = nullptr;
  std::string text_;
};

// What one call of ToolStartup returned and printed.
struct StartupRun {
  int result = -1;
  std::string out;
  std::string err;
};

StartupRun RunStartup(ToolContext* context) {
  StartupRun run;
  Capture out(STDOUT_FILENO, stdout);
  Capture err(STDERR_FILENO, stderr);
  run.result = ToolStartup(context, PrintTestHelp);
  run.err = err.Finish();
  run.out = out.Finish();
  return run;
}

bool IsBanner(const std::string& text) {
  return std::regex_match(text, std::regex(kBannerPattern, std::regex::extended));
}

// An absolute name of exactly `length` characters below `root`, made of components short
// enough for the file system, whose directories exist; its last component has no dot.
std::string NameOfLength(const std::string& root, size_t length) {
  std::string name = root;
  if (length < name.size() + 2) throw std::invalid_argument("root too long");
  while (length - name.size() > 201) name += "/" + std::string(199, 'd');
  std::filesystem::create_directories(name);
  name += "/" + std::string(length - name.size() - 1, 'l');
  return name;
}

// ---------------------------------------------------------------------------------------------
// Paths that end the process

// In the death-test statement standard output is sent to standard error, which the death
// test's pattern is matched against, so the banner and help text can be checked.
void StartupWithStdoutOnStderr(std::initializer_list<std::string> list,
                               HelpPrinter print_help = PrintTestHelp) {
  std::fflush(stdout);
  dup2(STDERR_FILENO, STDOUT_FILENO);
  Args args(list);
  ToolContext context = MakeContext(args);
  ToolStartup(&context, print_help);
}

// The same with an argument count of 0 and a vector that holds no argument at all.
void StartupWithoutArgumentZero() {
  std::fflush(stdout);
  dup2(STDERR_FILENO, STDOUT_FILENO);
  char* no_arguments[] = {nullptr};
  ToolContext context{};
  context.report = stderr;
  context.argv = no_arguments;
  ToolStartup(&context, PrintTestHelp);
}

TEST(ToolStartupDeathTest, NoArgumentsPrintsBannerAndHintAndExitsWithZero) {
  EXPECT_EXIT(StartupWithStdoutOnStderr({"tool"}), ::testing::ExitedWithCode(0),
              std::string("^") + kBannerPattern + kHintText + "$");
}

TEST(ToolStartupDeathTest, ZeroCountAlsoPrintsBannerAndHint) {
  EXPECT_EXIT(StartupWithoutArgumentZero(), ::testing::ExitedWithCode(0),
              std::string("^") + kBannerPattern + kHintText + "$");
}

TEST(ToolStartupDeathTest, HelpPrintsBannerAndHelpAndExitsWithZero) {
  EXPECT_EXIT(StartupWithStdoutOnStderr({"tool", "-help"}), ::testing::ExitedWithCode(0),
              std::string("^") + kBannerPattern + "Help for tool\n$");
}

TEST(ToolStartupDeathTest, HelpAsTheLastArgumentAlsoCounts) {
  EXPECT_EXIT(StartupWithStdoutOnStderr({"tool", "-source", "in", "-help"}),
              ::testing::ExitedWithCode(0), std::string("^") + kBannerPattern + "Help for tool\n$");
}

TEST(ToolStartupDeathTest, HelpWithQuietPrintsTheHelpAlone) {
  EXPECT_EXIT(StartupWithStdoutOnStderr({"tool", "-help", "-quiet"}), ::testing::ExitedWithCode(0),
              "^Help for tool\n$");
}

TEST(ToolStartupDeathTest, HelpStandingAsAnotherOptionsValueStillCounts) {
  EXPECT_EXIT(StartupWithStdoutOnStderr({"tool", "-quiet", "-source", "-help"}),
              ::testing::ExitedWithCode(0), "^Help for tool\n$");
}

TEST(ToolStartupDeathTest, HelpEndsTheRunBeforeTheErrorLogIsOpened) {
  // The child must see this test's directory: run it as a fork, whatever style was asked for.
  const std::string style = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, "fast");
  TempDir dir;
  const std::string log = dir.At("log");
  EXPECT_EXIT(StartupWithStdoutOnStderr({"tool", "-errors", log, "-help", "-quiet"}),
              ::testing::ExitedWithCode(0), "^Help for tool\n$");
  EXPECT_FALSE(dir.Exists("log.err"));
  EXPECT_FALSE(dir.Exists("log"));
  GTEST_FLAG_SET(death_test_style, style);
}

TEST(ToolStartupDeathTest, HelpWithoutAHelpPrinterStillExitsWithZero) {
  EXPECT_EXIT(StartupWithStdoutOnStderr({"tool", "-help", "-quiet"}, nullptr),
              ::testing::ExitedWithCode(0), "^$");
}

// ---------------------------------------------------------------------------------------------
// Paths that return

TEST(PrintBanner, PrintsThreeLinesEndedByCarriageReturnAndLineFeed) {
  Capture out(STDOUT_FILENO, stdout);
  PrintBanner();
  const std::string text = out.Finish();
  EXPECT_TRUE(IsBanner(text)) << text;
}

TEST(ToolStartup, PrintsTheBannerAndReportsOnStandardErrorWithoutErrorLog) {
  Args args{"tool", "-source", "in"};
  ToolContext context = MakeContext(args);
  QuietMode = 1;
  StartupRun run = RunStartup(&context);
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(QuietMode, 0);
  EXPECT_TRUE(IsBanner(run.out)) << run.out;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(context.report, stderr);
  EXPECT_EQ(ToolShutdown(&context), 0);
}

TEST(ToolStartup, QuietAsTheOnlyArgumentGoesOnWithoutBanner) {
  Args args{"tool", "-quiet"};
  ToolContext context = MakeContext(args);
  QuietMode = 0;
  StartupRun run = RunStartup(&context);
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(QuietMode, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(context.report, stderr);
  ToolShutdown(&context);
}

TEST(ToolStartup, QuietStandingAsAnotherOptionsValueMakesTheRunQuiet) {
  Args args{"tool", "-bin", "-quiet"};
  ToolContext context = MakeContext(args);
  QuietMode = 0;
  StartupRun run = RunStartup(&context);
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(QuietMode, 1);
  EXPECT_EQ(run.out, "");
  ToolShutdown(&context);
}

TEST(ToolStartup, QuietAsTheErrorLogsValueLeavesTheLogAbsent) {
  TempDir dir;
  WorkingDirectory in(dir.path());
  Args args{"tool", "-errors", "-quiet"};
  ToolContext context = MakeContext(args);
  QuietMode = 0;
  StartupRun run = RunStartup(&context);
  EXPECT_EQ(run.result, 0);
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
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(QuietMode, 0);
  EXPECT_TRUE(IsBanner(run.out)) << run.out;
  ToolShutdown(&context);
}

TEST(ToolStartup, ErrorLogWithoutAValueIsAbsent) {
  TempDir dir;
  WorkingDirectory in(dir.path());
  Args args{"tool", "-quiet", "-errors"};
  ToolContext context = MakeContext(args);
  StartupRun run = RunStartup(&context);
  EXPECT_EQ(run.result, 0);
  EXPECT_EQ(context.report, stderr);
  EXPECT_EQ(CountEntries(dir.path()), 0u);
}

TEST(ToolStartup, ErrorLogBecomesTheReportStream) {
  TempDir dir;
  Args args{"tool", "-quiet", "-errors", dir.At("run")};
  ToolContext context = MakeContext(args);
  StartupRun run = RunStartup(&context);
  ASSERT_EQ(run.result, 0);
  ASSERT_NE(context.report, nullptr);
  EXPECT_NE(context.report, stderr);
  EXPECT_TRUE(dir.Exists("run.err"));

  Capture err(STDERR_FILENO, stderr);
  std::fprintf(context.report, "No input filename given\n");
  EXPECT_EQ(ToolShutdown(&context), 0);
  EXPECT_EQ(err.Finish(), "");
  EXPECT_EQ(context.report, stderr);
  EXPECT_EQ(dir.ReadText("run.err"), "No input filename given\n");
  EXPECT_FALSE(dir.Exists("run"));
}

TEST(ToolStartup, ErrorLogReplacesEarlierContent) {
  TempDir dir;
  dir.Write("run.err", std::string("an earlier, longer report\n"));
  Args args{"tool", "-quiet", "-errors", dir.At("run")};
  ToolContext context = MakeContext(args);
  ASSERT_EQ(RunStartup(&context).result, 0);
  std::fprintf(context.report, "new\n");
  ToolShutdown(&context);
  EXPECT_EQ(dir.ReadText("run.err"), "new\n");
}

struct LogNameCase {
  const char* value;  // the value of -errors, relative to the working directory
  const char* file;   // the file that receives the log
};

void PrintTo(const LogNameCase& c, std::ostream* os) { *os << "-errors " << c.value; }

class ErrorLogName : public ::testing::TestWithParam<LogNameCase> {};

TEST_P(ErrorLogName, FollowsTheDefaultExtensionRule) {
  TempDir dir;
  std::filesystem::create_directory(dir.At("a"));
  WorkingDirectory in(dir.path());
  Args args{"tool", "-quiet", "-errors", GetParam().value};
  ToolContext context = MakeContext(args);
  StartupRun run = RunStartup(&context);
  ASSERT_EQ(run.result, 0) << run.err;
  std::fprintf(context.report, "report\n");
  ToolShutdown(&context);
  EXPECT_EQ(dir.ReadText(GetParam().file), "report\n");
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
  Args args{"tool", "-quiet", "-errors", dir.At("missing/log")};
  ToolContext context = MakeContext(args);
  StartupRun run = RunStartup(&context);
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(run.err, std::string("Cannot open error log file: ") + std::strerror(ENOENT) + "\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(context.report, stderr);
  EXPECT_EQ(CountEntries(dir.path()), 0u);
}

TEST(ToolStartup, UnopenableErrorLogIsReportedAfterTheBannerUnlessQuiet) {
  TempDir dir;
  std::filesystem::create_directory(dir.At("log.err"));  // a directory cannot be the log
  Args args{"tool", "-errors", dir.At("log")};
  ToolContext context = MakeContext(args);
  StartupRun run = RunStartup(&context);
  EXPECT_EQ(run.result, 1);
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
  ASSERT_EQ(run.result, 0) << run.err;
  std::fprintf(context.report, "report\n");
  ToolShutdown(&context);
  EXPECT_TRUE(std::filesystem::exists(name + ".err"));
}

TEST(ToolStartup, ErrorLogNameThatDoesNotFitWithItsExtensionIsRefused) {
  TempDir dir;
  const std::string name = NameOfLength(dir.path(), 508);  // + ".err" = 512 characters
  const std::string parent = std::filesystem::path(name).parent_path().string();
  Args args{"tool", "-quiet", "-errors", name};
  ToolContext context = MakeContext(args);
  StartupRun run = RunStartup(&context);
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(context.report, stderr);
  const std::string prefix = "Cannot open error log file: ";
  ASSERT_GT(run.err.size(), prefix.size() + 1) << run.err;
  EXPECT_EQ(run.err.substr(0, prefix.size()), prefix);
  EXPECT_EQ(run.err.back(), '\n');
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
  EXPECT_EQ(CountEntries(parent), 0u);  // neither cut nor opened under another name
}

TEST(ToolStartup, ErrorLogNameWithItsOwnExtensionMayFillItsBuffer) {
  TempDir dir;
  const std::string fits = NameOfLength(dir.path(), 507) + ".txt";  // 511 characters
  Args args{"tool", "-quiet", "-errors", fits};
  ToolContext context = MakeContext(args);
  ASSERT_EQ(RunStartup(&context).result, 0);
  ToolShutdown(&context);
  EXPECT_TRUE(std::filesystem::exists(fits));

  const std::string too_long = NameOfLength(dir.path(), 508) + ".txt";  // 512 characters
  Args refused{"tool", "-quiet", "-errors", too_long};
  ToolContext refused_context = MakeContext(refused);
  EXPECT_EQ(RunStartup(&refused_context).result, 1);
  EXPECT_FALSE(std::filesystem::exists(too_long));
  EXPECT_EQ(refused_context.report, stderr);
}

// ---------------------------------------------------------------------------------------------
// ToolShutdown

TEST(ToolShutdown, WithoutErrorLogLeavesStandardErrorOpen) {
  Args args{"tool", "-quiet"};
  ToolContext context = MakeContext(args);
  EXPECT_EQ(ToolShutdown(&context), 0);
  EXPECT_EQ(context.report, stderr);
  EXPECT_NE(fcntl(STDERR_FILENO, F_GETFD), -1);
  EXPECT_GE(std::fputs("", stderr), 0);
}

TEST(ToolShutdown, OnAZeroedContextPointsTheReportAtStandardError) {
  ToolContext context{};
  EXPECT_EQ(ToolShutdown(&context), 0);
  EXPECT_EQ(context.report, stderr);
  EXPECT_NE(fcntl(STDERR_FILENO, F_GETFD), -1);
}

}  // namespace
