// The wave compiler's run: options, help, the order of the compile steps and the exit status.
#pragma once

#include "tools/tonepress/wave_compile_context.h"

// Prints the help text that follows the banner for "-help".
void PrintWaveCompilerHelp(const ToolContext* context);

// Runs the compile steps in order, stopping at the first that fails. Returns 0 on success,
// 1 after the failing step has reported.
int CompileWave(WaveCompileContext* context);

// One whole run over a command line. Returns the exit status: 0 after a successful
// compilation, the no-argument hint and "-help"; 1 after a failed compilation; -1 when the
// error log cannot be opened (or names the input or the output) or cannot be written.
int RunWaveCompiler(int argc, char** argv);
