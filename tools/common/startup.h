// Start-up and shut-down of a console compiler run: banner, "-quiet", "-help", "-errors".
#pragma once

#include "tools/common/tool_context.h"

// Prints a tool's own help text to standard output; argv[0] is available in the context.
using HelpPrinter = void (*)(const ToolContext* context);

// What the start-up and the ending of a run need to know of the tool.
struct ToolDescription {
  HelpPrinter print_help;        // the help text printed after the banner for "-help"
  const char* input_extension;   // default extension of the "-source" name
  const char* output_extension;  // default extension of the "-bin" name
  const char* failure_line;      // reported after a failed compilation unless quiet
};

// What the run does after ToolStartup.
enum class StartupAction {
  Compile,          // go on with the compilation
  EndWithZero,      // the no-argument hint or the help text was printed
  EndWithMinusOne,  // the error log cannot be opened; the reason is on standard error
};

// Prints the three-line banner to standard output.
void PrintBanner();

// Starts a run. With fewer than two arguments prints the banner and the "-help" hint and
// returns EndWithZero; with "-help" prints the banner (unless "-quiet") and the help text and
// returns EndWithZero. Otherwise sets QuietMode from "-quiet", opens the error log named by
// "-errors" as the report stream and returns Compile. Returns EndWithMinusOne, with the report
// stream left at standard error, after reporting that the error log cannot be opened, or that
// it names the input or the output file (then nothing is opened, created or emptied).
StartupAction ToolStartup(ToolContext* context, const ToolDescription& tool);

// Closes the error log if one was opened and points the report stream back at standard error.
// Returns 0, or 1 after reporting on standard error that writing, flushing or closing the
// error log failed (its reports are lost).
int ToolShutdown(ToolContext* context);
