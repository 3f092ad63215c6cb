// The run context of one script compilation.
#pragma once

#include <memory>
#include <string>

#include "tools/common/tool_context.h"
#include "tools/scripter/source_reader.h"

struct ScriptRun : ToolContext {
  std::unique_ptr<SourceReader> reader;  // created for the compile, destroyed at clean-up
  std::string input_path;                // "-source" with ".bas"; below kFileNameCapacity
  std::FILE* output = nullptr;           // the output file, open for writing
  std::string output_path;               // "-bin" with ".bin"; below kFileNameCapacity
  std::string output_temporary;          // the file that `output` writes, renamed over it
};
