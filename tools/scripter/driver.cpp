#include "tools/scripter/driver.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/fs/fs.h"
#include "tools/common/options.h"
#include "tools/common/startup.h"

namespace {

// True when the output name names the input file: creating the output would destroy the
// source before it is read.
bool OutputIsInput(const ScriptRun* run) {
  std::FILE* input = fs::OpenFile(run->input_path.c_str(), "rb");
  if (input == nullptr) return false;
  const bool same = fs::IsSameFile(input, run->output_path.c_str());
  std::fclose(input);
  return same;
}

int ReportWriteError(ScriptRun* run) {
  if (errno == 0) fs::SetLastError(EIO);
  std::fprintf(run->report, "error writing to output file \"%s\": %s\n", run->output_path.c_str(),
               fs::LastErrorText());
  return 1;
}

// The reader's lines, each ended by carriage return and line feed: the resource is the same
// file whichever system compiled it.
int WriteLines(ScriptRun* run) {
  errno = 0;
  while (const char* line = run->reader->GetLine()) {
    std::fputs(line, run->output);
    std::fputs("\r\n", run->output);
  }
  if (std::ferror(run->output) || std::fflush(run->output) != 0) return ReportWriteError(run);
  return 0;
}

}  // namespace

void PrintScriptCompilerHelp(const ToolContext* context) {
  std::printf("  Syntax: %s option[s]\n", context->argv[0]);
  std::printf("          where option is one of the following:\n %s            prints this "
              "listing of options\n",
              "-help ");
  std::printf(" %s filename  specifies the input filename\n", "-source");
  std::printf(" %s filename     specifies the output filename\n", "-bin");
  std::printf(" %s filename     specifies the error log filename\n", "-errors");
  std::printf(" %s           forces program to run quietly\n", "-quiet ");
  std::printf("\n");
}

int CompileScript(ScriptRun* run) {
  if (TakeFileNameOption(run, "-source", ".bas", "No input filename given\n", "input",
                         &run->input_path) != 0) {
    return 1;
  }
  if (TakeFileNameOption(run, "-bin", ".bin", "No output filename given\n", "output",
                         &run->output_path) != 0) {
    return 1;
  }
  if (OutputIsInput(run)) {
    std::fprintf(run->report, "Cannot open output file \"%s\": %s\n", run->output_path.c_str(),
                 "it is the input file");
    return 1;
  }
  run->output = fs::OpenFile(run->output_path.c_str(), "wb");
  if (run->output == nullptr) {
    std::fprintf(run->report, "Cannot open output file \"%s\": %s\n", run->output_path.c_str(),
                 fs::LastErrorText());
    return 1;
  }
  try {
    run->reader = std::make_unique<SourceReader>();
  } catch (const std::bad_alloc&) {
    std::fprintf(run->report, "Error: out of memory reading file %s\n", run->input_path.c_str());
    return 1;
  }
  if (run->reader->OpenFile(run->input_path.c_str()) != 0) {
    std::fprintf(run->report, "Error: Cannot open input file %s (%s)\n", run->input_path.c_str(),
                 fs::LastErrorText());
    return 1;
  }
  run->reader->Options.Commands = 1;
  run->reader->Options.UpperCase = 1;
  return WriteLines(run);
}

int RunScriptCompiler(int argc, char** argv) {
  ScriptRun run;
  run.report = stderr;
  run.argc = argc;
  run.argv = argv;
  if (ToolStartup(&run, PrintScriptCompilerHelp) != 0) return -1;

  int failed = 0;
  bool fatal = false;
  try {
    failed = CompileScript(&run);
  } catch (const ReaderFatal&) {
    // The reader has written its diagnostic; the run ends without the failure line.
    failed = 1;
    fatal = true;
  } catch (const std::bad_alloc&) {
    std::fprintf(run.report, "Error: out of memory reading file %s\n", run.input_path.c_str());
    failed = 1;
  }
  if (run.output != nullptr) {
    errno = 0;
    if (std::fclose(run.output) != 0 && !failed) failed = ReportWriteError(&run);
    run.output = nullptr;
    // A failed compile leaves no output that a build could take for an up-to-date resource.
    if (failed) fs::RemoveFile(run.output_path.c_str());
  }
  if (failed && !fatal && !QuietMode) std::fprintf(run.report, "Script file compilation failed.\n");
  ToolShutdown(&run);
  run.reader.reset();
  return failed ? 1 : 0;
}
