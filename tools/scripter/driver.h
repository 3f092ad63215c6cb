// The script compiler's run: options, output file, the reader's lines written as the
// resource, and the clean-up that leaves no output behind after a failure.
#pragma once

#include "tools/scripter/script_run.h"

// Prints scripter's help text to standard output.
void PrintScriptCompilerHelp(const ToolContext* context);

// Compiles the script that the run's options name. Returns 0, or 1 after reporting the
// failure on the report stream. Throws ReaderFatal after a fatal diagnostic of the reader.
int CompileScript(ScriptRun* run);

// Runs scripter with a command line. Returns the exit status: 0 after a successful compile,
// the no-argument hint and "-help"; 1 after a failed compile or a fatal diagnostic of the
// reader; -1 when the error log cannot be opened (or names the input or the output) or cannot
// be written.
int RunScriptCompiler(int argc, char** argv);
