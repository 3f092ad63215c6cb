#include "tools/common/tool_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tools/common/testing/args.h"
#include "tools/common/testing/banner.h"
#include "platform/testing/captured_descriptor.h"
#include "platform/testing/platform_errors.h"
#include "platform/testing/temp_dir.h"
#include "tools/common/testing/text_stream.h"

namespace {

void PrintTestHelp(const ToolContext*) { std::printf("help\n"); }

const ToolDescription kTool = {PrintTestHelp, ".wav", ".bin", "Test compilation failed.\n"};
const std::string kFailureLine = kTool.failure_line;

// A run at its end in a temporary directory: its error log "run.err" as the report stream,
// "out.bin" from an earlier run, and the output that a step has opened and written, or none.
struct Ending {
  TempDir dir;
  ToolContext context{};
  std::FILE* output = nullptr;
  std::string output_name = dir.At("out.bin");
  std::string temporary;

  explicit Ending(bool output_opened) {
    QuietMode = 0;  // what an earlier run's start-up left
    dir.Write("out.bin", std::string("earlier"));
    context.report = std::fopen(dir.At("run.err").c_str(), "w");
    if (output_opened) {
      EXPECT_EQ(OpenToolOutput(&context, Output()), 0);
      std::fputs("resource", output);
      std::fflush(output);
    }
  }
  ToolOutput Output() { return {&output, &output_name, &temporary}; }
  int Finish(CompileResult result) { return FinishToolRun(&context, kTool, Output(), result); }
};

struct EndingCase {
  const char* name;
  CompileResult result;
  bool output_opened;
  int quiet;
  int status;
  std::string log;          // what the error log holds afterwards
  const char* output_left;  // the content of out.bin afterwards, or nullptr when removed
};

void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

class FinishToolRunCases : public ::testing::TestWithParam<EndingCase> {};

TEST_P(FinishToolRunCases, ClosesReportsRemovesAndGivesTheStatus) {
  const EndingCase& c = GetParam();
  Ending run(c.output_opened);
  QuietMode = c.quiet;
  EXPECT_EQ(run.Finish(c.result), c.status);
  QuietMode = 0;
  EXPECT_EQ(run.output, nullptr);
  EXPECT_EQ(run.context.report, stderr);
  EXPECT_EQ(TextOf(run.dir.ReadText("run.err")), c.log);
  ASSERT_EQ(run.dir.Exists("out.bin"), c.output_left != nullptr);
  if (c.output_left != nullptr) {
    EXPECT_EQ(run.dir.ReadText("out.bin"), c.output_left);
  }
  // No temporary file is left beside it.
  EXPECT_EQ(CountEntries(run.dir.path()), c.output_left != nullptr ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Results, FinishToolRunCases,
    ::testing::Values(
        EndingCase{"SucceededKeepsTheOutput", CompileResult::Succeeded, true, 0, 0, "",
                   "resource"},
        EndingCase{"FailedRemovesTheOutput", CompileResult::Failed, true, 0, 1, kFailureLine,
                   nullptr},
        EndingCase{"QuietFailureHasNoFailureLine", CompileResult::Failed, true, 1, 1, "",
                   nullptr},
        EndingCase{"FatalFailureHasNoFailureLine", CompileResult::FailedFatally, true, 0, 1, "",
                   nullptr},
        // The name may be the input's, refused before it was opened: it is never removed.
        EndingCase{"FailureBeforeTheOutputWasOpenedLeavesTheFileOfItsName",
                   CompileResult::Failed, false, 0, 1, kFailureLine, "earlier"},
        EndingCase{"SuccessWithoutOutputStream", CompileResult::Succeeded, false, 0, 0, "",
                   "earlier"}),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------
// OpenToolOutput

// Until the run ends, what the step writes goes to a file of its own beside the output: a run
// that is killed half-way leaves the earlier output or none, never a part of a new one.
TEST(OpenToolOutput, WritesBesideTheOutputUntilTheRunHasSucceeded) {
  for (const bool earlier : {false, true}) {
    SCOPED_TRACE(earlier ? "earlier output" : "no output");
    Ending run(false);
    if (!earlier) std::filesystem::remove(run.output_name);
    ASSERT_EQ(OpenToolOutput(&run.context, run.Output()), 0);
    ASSERT_NE(run.output, nullptr);
    std::fputs("resource", run.output);
    std::fflush(run.output);
    EXPECT_EQ(std::filesystem::path(run.temporary).parent_path(),
              std::filesystem::path(run.output_name).parent_path());
    EXPECT_EQ(run.dir.ReadText(std::filesystem::path(run.temporary).filename().string()),
              "resource");
    EXPECT_EQ(run.dir.Exists("out.bin"), earlier);
    if (earlier) {
      EXPECT_EQ(run.dir.ReadText("out.bin"), "earlier");
    }
    EXPECT_EQ(run.Finish(CompileResult::Succeeded), 0);
    EXPECT_EQ(run.dir.ReadText("out.bin"), "resource");
    EXPECT_EQ(CountEntries(run.dir.path()), 2u);  // out.bin and run.err
  }
}

TEST(OpenToolOutput, RefusesAnOutputThatCannotBeWrittenAndLeavesItAlone) {
  struct Case {
    const char* name;
    const char* output;  // inside the run's directory
    int error;
  };
  const Case cases[] = {
      {"MissingFolder", "missing/out.bin", ENOENT},
      {"Folder", "folder", EISDIR},
      {"PathThroughAFile", "out.bin/inner.bin", kErrorPathThroughAFile},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ending run(false);
    std::filesystem::create_directory(run.dir.At("folder"));
    run.output_name = run.dir.At(c.output);
    EXPECT_EQ(OpenToolOutput(&run.context, run.Output()), 1);
    EXPECT_EQ(run.output, nullptr);
    std::fclose(run.context.report);
    run.context.report = nullptr;
    EXPECT_EQ(TextOf(run.dir.ReadText("run.err")), "Cannot open output file \"" + run.output_name +
                                                "\": " + std::strerror(c.error) + "\n");
    EXPECT_EQ(run.dir.ReadText("out.bin"), "earlier");
    EXPECT_EQ(CountEntries(run.dir.path()), 3u);  // out.bin, folder and run.err
  }
}

// An output name as long as a file name may be still gets a temporary file beside it.
TEST(OpenToolOutput, AnOutputNameOfTheLongestLengthIsWritten) {
  Ending run(false);
  const std::string long_name = std::string(251, 'n') + ".bin";
  run.output_name = run.dir.At(long_name);
  ASSERT_EQ(OpenToolOutput(&run.context, run.Output()), 0);
  std::fputs("resource", run.output);
  EXPECT_EQ(run.Finish(CompileResult::Succeeded), 0);
  EXPECT_EQ(run.dir.ReadText(long_name), "resource");
}

// The rename over the output is the last step that can fail: it fails the run, and neither the
// temporary file nor the output is left.
TEST(FinishToolRun, AnOutputThatCannotBeReplacedFailsTheRun) {
  Ending run(true);
  std::filesystem::remove(run.output_name);
  run.dir.Write("out.bin/taken", std::string("a folder now stands under the name"));
  EXPECT_EQ(run.Finish(CompileResult::Succeeded), 1);
  const std::string log = TextOf(run.dir.ReadText("run.err"));
  EXPECT_EQ(log.rfind("error writing to output file \"" + run.output_name + "\": ", 0), 0u)
      << log;
  EXPECT_NE(log.find(kFailureLine), std::string::npos);
  EXPECT_EQ(run.dir.ReadText("out.bin/taken"), "a folder now stands under the name");
  EXPECT_EQ(CountEntries(run.dir.path()), 2u);  // out.bin and run.err
}

#ifndef _WIN32
// A full disk, made here by /dev/full, has no stand-in on Windows: these cases are POSIX only.

TEST(FinishToolRun, AnOutputThatCannotBeClosedFailsASuccessfulCompilation) {
  for (const CompileResult result : {CompileResult::Succeeded, CompileResult::Failed}) {
    Ending run(false);
    std::filesystem::create_symlink("/dev/full", run.dir.At("full.bin"));
    run.output_name = run.dir.At("full.bin");
    run.output = std::fopen(run.output_name.c_str(), "wb");
    std::fputs("resource", run.output);  // held in the stream's buffer until the close
    EXPECT_EQ(run.Finish(result), 1);
    const std::string reported = result == CompileResult::Succeeded
                                     ? "error writing to output file \"" + run.output_name +
                                           "\": " + std::strerror(ENOSPC) + "\n"
                                     : "";
    EXPECT_EQ(run.dir.ReadText("run.err"), reported + kFailureLine);
    EXPECT_FALSE(run.dir.Exists("full.bin"));
  }
}

TEST(FinishToolRun, LostReportsEndTheRunWithMinusOneAndRemoveTheOutput) {
  for (const CompileResult result : {CompileResult::Succeeded, CompileResult::Failed}) {
    TempDir links;
    std::filesystem::create_symlink("/dev/full", links.At("full.err"));
    Ending run(true);
    std::fclose(run.context.report);
    run.context.report = std::fopen(links.At("full.err").c_str(), "w");
    std::fprintf(run.context.report, "Note: a report\n");
    CapturedDescriptor err(STDERR_FILENO, stderr);
    EXPECT_EQ(run.Finish(result), -1);
    EXPECT_EQ(err.Finish(),
              std::string("Cannot write error log file: ") + std::strerror(ENOSPC) + "\n");
    EXPECT_FALSE(run.dir.Exists("out.bin"));
  }
}

#endif  // !_WIN32

// ---------------------------------------------------------------------------------------------
// RunTool

struct StartCase {
  const char* name;
  std::vector<std::string> args;
  bool compiles;
  int status;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class RunToolCases : public ::testing::TestWithParam<StartCase> {};

TEST_P(RunToolCases, CompilesOnlyWhenTheStartUpGoesOn) {
  const StartCase& c = GetParam();
  TempDir dir;
  std::vector<std::string> list = c.args;
  for (std::string& arg : list) {
    if (arg.rfind("@", 0) == 0) arg = dir.At(arg.substr(1));
  }
  Args args(list);
  ToolContext context;
  std::FILE* output = nullptr;
  const std::string name = dir.At("out.bin");
  std::string temporary;
  bool compiled = false;
  CapturedDescriptor out(STDOUT_FILENO, stdout);
  CapturedDescriptor err(STDERR_FILENO, stderr);
  const ToolOutput files = {&output, &name, &temporary};
  const int status = RunTool(&context, args.argc(), args.argv(), kTool, files, [&] {
    compiled = true;
    EXPECT_EQ(context.argc, args.argc());
    EXPECT_EQ(context.argv, args.argv());
    EXPECT_NE(context.report, nullptr);
    return CompileResult::Succeeded;
  });
  err.Finish();
  out.Finish();
  EXPECT_EQ(compiled, c.compiles);
  EXPECT_EQ(status, c.status);
  EXPECT_EQ(context.report, stderr);
}

INSTANTIATE_TEST_SUITE_P(
    StartUps, RunToolCases,
    ::testing::Values(StartCase{"NoArguments", {"tool"}, false, 0},
                      StartCase{"Help", {"tool", "-help", "-source", "in"}, false, 0},
                      StartCase{"UnopenableErrorLog", {"tool", "-errors", "@missing/log"}, false,
                                -1},
                      StartCase{"ErrorLogIsTheOutput", {"tool", "-bin", "@out", "-errors",
                                                        "@out.bin"},
                                false, -1},
                      StartCase{"Compilation", {"tool", "-quiet", "-source", "in"}, true, 0},
                      StartCase{"CompilationWithAnErrorLog", {"tool", "-errors", "@log"}, true,
                                0}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return info.param.name; });

}  // namespace
