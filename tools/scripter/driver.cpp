/*
 * Turns a script into a resource by copying the lines its reader delivers to an output file.
 * RunScriptCompiler hands RunTool a callback around CompileScript, which takes the two file names,
 * opens the output, then the input, and ends in WriteLines. All steps share one ScriptRun, which
 * holds the paths, the output stream, the report stream and the reader. Ordinary failures travel
 * back as nonzero returns, while a fatal reader error arrives as an exception and becomes a result
 * in the callback.
 */
#include "tools/scripter/driver.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/fs/fs.h"
#include "tools/common/options.h"
#include "tools/common/tool_run.h"

namespace {

// CompileScript takes its two file extensions from here and RunTool receives the whole
// description, so both work from the same values.
const ToolDescription kScriptCompiler = {PrintScriptCompilerHelp, ".bas", ".bin",
                                         "Script file compilation failed.\n"};

// True when the output name names the input file: creating the output would destroy the
// source before it is read.
bool OutputIsInput(const ScriptRun* run) {
  std::FILE* input = fs::OpenFile(run->input_path.c_str(), "rb");
  // An input that cannot be opened counts as different here; CompileScript reports it later, when
  // the reader opens the file.
  if (input == nullptr) return false;
  const bool same = fs::IsSameFile(input, run->output_path.c_str());
  std::fclose(input);
  return same;
}

// The reader's lines, each ended by carriage return and line feed: the resource is the same
// file whichever system compiled it.
int WriteLines(ScriptRun* run) {
  // Drops any value left by earlier calls, so an errno seen after the loop was set during it.
  errno = 0;
  while (const char* line = run->reader->GetLine()) {
    std::fputs(line, run->output);
    std::fputs("\r\n", run->output);
  }
  // The stream's error flag stays set, so one test after the loop catches a failed write of any
  // line. The flush brings out errors for text still buffered, such as a full disk, before success
  // is returned.
  if (std::ferror(run->output) || std::fflush(run->output) != 0) {
    return ReportOutputWriteError(run, run->output_path);
  }
  return 0;
}

// Holds pointers into the run, not copies: RunScriptCompiler builds one before the path is known
// or the file is open, and still sees what CompileScript stores later. The run must outlive it.
ToolOutput OutputOf(ScriptRun* run) {
  return {&run->output, &run->output_path, &run->output_temporary};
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
  if (TakeFileNameOption(run, "-source", kScriptCompiler.input_extension,
                         "No input filename given\n", "input", &run->input_path) != 0) {
    return 1;
  }
  if (TakeFileNameOption(run, "-bin", kScriptCompiler.output_extension,
                         "No output filename given\n", "output", &run->output_path) != 0) {
    return 1;
  }
  if (OutputIsInput(run)) {
    std::fprintf(run->report, "Cannot open output file \"%s\": %s\n", run->output_path.c_str(),
                 "it is the input file");
    return 1;
  }
  if (OpenToolOutput(run, OutputOf(run)) != 0) return 1;
  try {
    // The reader belongs to the run, so it survives a return or an exception from this function.
    // Running out of memory after this block is caught in RunScriptCompiler instead.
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
  // Both options are set before WriteLines asks for the first line, so they hold for the whole
  // loop.
  run->reader->Options.Commands = 1;
  run->reader->Options.UpperCase = 1;
  return WriteLines(run);
}

int RunScriptCompiler(int argc, char** argv) {
  ScriptRun run;
  // Captures the run by reference, so the out-of-memory message shows the input path as far as
  // CompileScript had set it.
  auto compile = [&run] {
    try {
      return CompileScript(&run) == 0 ? CompileResult::Succeeded : CompileResult::Failed;
    } catch (const ReaderFatal&) {
      // The reader has written its diagnostic; the run ends without the failure line.
      return CompileResult::FailedFatally;
    } catch (const std::bad_alloc&) {
      std::fprintf(run.report, "Error: out of memory reading file %s\n", run.input_path.c_str());
      return CompileResult::Failed;
    }
  };
  const int status =
      RunTool(&run, argc, argv, kScriptCompiler, OutputOf(&run), compile);
  // Destroys the reader only once RunTool has returned, whichever way the compile step ended.
  run.reader.reset();
  return status;
}
