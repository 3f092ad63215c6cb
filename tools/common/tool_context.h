// The part of a run context that every console compiler shares, and the quiet flag.
#pragma once

#include <cstdio>

// First fields of every tool's run context; the tool's own fields follow in a derived struct.
struct ToolContext {
  std::FILE* report = nullptr;  // receives every report: standard error or the error log
  int argc = 0;                 // argument count, argument 0 included
  char** argv = nullptr;        // argument vector; argument 0 is the program's name
};

// 1 when the run is quiet, else 0. Written once, by ToolStartup.
extern int QuietMode;

// Capacities of the name buffers of a run, each counting the terminator and any
// extension that AddDefaultExtension adds.
constexpr size_t kFileNameCapacity = 256;
constexpr size_t kErrorLogNameCapacity = 512;
