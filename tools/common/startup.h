// Start-up and shut-down of a console compiler run: banner, "-quiet", "-help", "-errors".
#pragma once

#include "tools/common/tool_context.h"

// Prints a tool's own help text to standard output; argv[0] is available in the context.
using HelpPrinter = void (*)(const ToolContext* context);

// Prints the three-line banner to standard output.
void PrintBanner();

// Starts a run. With fewer than two arguments prints the banner and the "-help" hint and
// ends the process with status 0; with "-help" prints the banner (unless "-quiet") and the
// help text and ends the process with status 0. Sets QuietMode from "-quiet" and opens the
// error log named by "-errors" as the report stream. Returns 0 to go on, or 1 after reporting
// that the error log cannot be opened (the run must then end with status -1).
int ToolStartup(ToolContext* context, HelpPrinter print_help);

// Closes the error log if one was opened and points the report stream back at standard error.
// Returns 0.
int ToolShutdown(ToolContext* context);
