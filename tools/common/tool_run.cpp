/*
 * Carries a compiler run from start-up to exit status. RunTool fills the context and compiles only
 * if ToolStartup says so; FinishToolRun then settles the output that OpenToolOutput prepared. They
 * share the state behind ToolOutput: a null stream means nothing was opened, and an empty
 * temporary name means there is nothing to rename.
 */
#include "tools/common/tool_run.h"

#include <cerrno>

#include "platform/fs/fs.h"
#include "platform/fs/regular_file.h"
#include "tools/common/temporary_file.h"

int ReportOutputWriteError(ToolContext* context, const std::string& name) {
  if (errno == 0) fs::SetLastError(EIO);
  std::fprintf(context->report, "error writing to output file \"%s\": %s\n", name.c_str(),
               fs::LastErrorText());
  return 1;
}

int OpenToolOutput(ToolContext* context, const ToolOutput& output) {
  const char* name = output.name->c_str();
  // An empty name tells FinishToolRun to skip the rename.
  output.temporary->clear();
  std::FILE* existing = nullptr;
  const fs::OpenResult kind = fs::OpenRegularFile(name, &existing);
  if (existing != nullptr) std::fclose(existing);
  if (kind == fs::OpenResult::NotRegular) {
    // A device, a FIFO or a link is written where it is: a file renamed over it would take
    // the place of the node itself.
    *output.stream = fs::OpenFile(name, "wb");
  } else {
    // Cleared so that the ENOENT test below sees only this open's error.
    fs::SetLastError(0);
    existing = fs::OpenFile(name, "r+b");  // may it be written? It stays as it is.
    if (existing != nullptr) std::fclose(existing);
    if (existing != nullptr || errno == ENOENT) {
      *output.stream = CreateTemporaryBeside(name, false, output.temporary);
    }
  }
  // A refused existing file reaches this point without an assignment to the stream, so the caller
  // must pass it in as nullptr.
  if (*output.stream == nullptr) {
    std::fprintf(context->report, "Cannot open output file \"%s\": %s\n", name,
                 fs::LastErrorText());
    return 1;
  }
  return 0;
}

int RunTool(ToolContext* context, int argc, char** argv, const ToolDescription& tool,
            const ToolOutput& output, const std::function<CompileResult()>& compile) {
  context->report = stderr;
  context->argc = argc;
  context->argv = argv;
  switch (ToolStartup(context, tool)) {
    case StartupAction::Compile: break;
    case StartupAction::EndWithZero: return 0;
    case StartupAction::EndWithMinusOne: return -1;
  }
  return FinishToolRun(context, tool, output, compile());
}

int FinishToolRun(ToolContext* context, const ToolDescription& tool, const ToolOutput& output,
                  CompileResult result) {
  bool failed = result != CompileResult::Succeeded;
  const bool opened = *output.stream != nullptr;
  if (opened) {
    // A close that fails without setting an error number is then reported as EIO, not with a stale
    // error.
    errno = 0;
    // The close comes first in the condition so that it also happens after a failed compilation,
    // whose close error goes unreported.
    if (std::fclose(*output.stream) != 0 && !failed) {
      ReportOutputWriteError(context, *output.name);
      failed = true;
    }
    *output.stream = nullptr;
    if (!failed && !output.temporary->empty() &&
        fs::RenameFileOver(output.temporary->c_str(), output.name->c_str()) != 0) {
      ReportOutputWriteError(context, *output.name);
      failed = true;
    }
  }
  if (failed && result != CompileResult::FailedFatally && !QuietMode) {
    std::fprintf(context->report, "%s", tool.failure_line);
  }
  // Shutdown follows the last report, so its result covers the failure line too.
  const bool reports_lost = ToolShutdown(context) != 0;
  // A run that did not succeed leaves no output that a build could take for an up-to-date
  // resource.
  if (opened && (failed || reports_lost)) {
    if (!output.temporary->empty()) fs::RemoveFile(output.temporary->c_str());
    fs::RemoveFile(output.name->c_str());
  }
  // Lost reports outrank a failed compilation: -1 is returned even where the status would be 1.
  if (reports_lost) return -1;
  return failed ? 1 : 0;
}
