// Test support: runs a SourceReader over files of a temporary directory and collects what it
// hands out and writes.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "platform/testing/captured_stream.h"
#include "platform/testing/temp_dir.h"
#include "tools/scripter/source_reader.h"

struct ReaderRun {
  bool opened = false;             // OpenFile of the main file succeeded
  std::vector<std::string> lines;  // GetLine's lines, up to the end or a fatal diagnostic
  std::string errors;              // the error stream, fatal diagnostic included
  std::string printed;             // the "#print" stream
  bool fatal = false;              // a fatal diagnostic ended the reading
};

// The switches scripter sets: the defaults with Commands and UpperCase on.
ReaderOptions ScripterOptions();

// Reads `main_name` (relative to `dir`, which is the working directory meanwhile) with the
// given switches, the source files `block_size` bytes at a time.
ReaderRun ReadScript(const TempDir& dir, const std::string& main_name,
                     const ReaderOptions& options = ScripterOptions(),
                     size_t block_size = kSourceBlockSize);

// Writes `text` as "a.bas" in a fresh directory and reads it as above.
ReaderRun ReadText(const std::string& text, const ReaderOptions& options = ScripterOptions());
