// The frame of one console compiler run that the compilers share: the run context set up, the
// start-up, the tool's own compilation, and the ending that closes the output, removes it after
// a failure, reports the failure line, closes the error log and gives the exit status.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "tools/common/startup.h"
#include "tools/common/tool_context.h"

// How a tool's compilation ended.
enum class CompileResult {
  Succeeded,
  Failed,         // the failing step has reported; the failure line follows unless quiet
  FailedFatally,  // a diagnostic that ends the run at once: no failure line
};

// The output file of a run: the tool's stream (nullptr until the compilation opens it), the
// name the user gave it, and the temporary file beside it that the stream writes, renamed
// over the output once the run has succeeded.
struct ToolOutput {
  std::FILE** stream;
  const std::string* name;
  std::string* temporary;
};

// Opens the output of a run: a new temporary file in the output's folder (its name in
// `output.temporary`), so that the output itself appears only when it is whole, and a run
// that is killed leaves none. An existing output is opened for writing first, without being
// changed, so that one which may not be written is refused now. An output that is there but
// is no regular file (a device, a FIFO, a link) is opened and written itself, with
// `output.temporary` left empty. Returns 0 with the stream in `*output.stream`, or 1 after
// reporting "Cannot open output file \"<name>\": <error text>".
int OpenToolOutput(ToolContext* context, const ToolOutput& output);

// Reports "error writing to output file \"<name>\": <error text>" with the last error, or with
// the text of EIO when no error number is set (a write that fell short without one). Returns 1.
int ReportOutputWriteError(ToolContext* context, const std::string& name);

// Runs a tool over a command line: stores `argc`, `argv` and standard error as the report
// stream in `context`, then ToolStartup; unless that ends the run, `compile`, then
// FinishToolRun. Returns the exit status: 0 after a successful compilation, the no-argument
// hint and "-help"; 1 after a failed compilation; -1 when the error log cannot be opened or
// written.
int RunTool(ToolContext* context, int argc, char** argv, const ToolDescription& tool,
            const ToolOutput& output, const std::function<CompileResult()>& compile);

// Ends a run whose compilation gave `result`: closes the output if it was opened and, after a
// success, renames its temporary file over the output (a failed close or rename of a
// successful compilation reports "error writing to output file" and fails it), reports the
// tool's failure line after a failure unless quiet or fatal, calls ToolShutdown, and, when the
// run failed or its reports were lost, removes the temporary file and the output of the name
// (an earlier run's too) if the output was opened. Returns the
// exit status as RunTool does.
int FinishToolRun(ToolContext* context, const ToolDescription& tool, const ToolOutput& output,
                  CompileResult result);
