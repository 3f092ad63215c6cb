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

// The output file of a run: the tool's stream (nullptr until the compilation opens it) and
// its name.
struct ToolOutput {
  std::FILE** stream;
  const std::string* name;
};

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

// Ends a run whose compilation gave `result`: closes the output if it was opened (a failed
// close of a successful compilation reports "error writing to output file" and fails it),
// reports the tool's failure line after a failure unless quiet or fatal, calls ToolShutdown,
// and removes an output it closed when the run failed or its reports were lost. Returns the
// exit status as RunTool does.
int FinishToolRun(ToolContext* context, const ToolDescription& tool, const ToolOutput& output,
                  CompileResult result);
