#include "tools/common/startup.h"

#include <cerrno>
#include <string>

#include "platform/fs/fs.h"
#include "tools/common/options.h"

int QuietMode = 0;

namespace {

// Why the error log `log_name` must not be opened: "it is the input file" or "it is the output
// file" when it names a file that the run reads or writes, else nullptr. An existing file is
// compared by identity, one still to be created by its name after the default extensions.
const char* ErrorLogClash(const ToolContext* context, const ToolDescription& tool,
                          const std::string& log_name) {
  struct Role {
    const char* option;
    const char* extension;
    const char* clash;
  };
  const Role roles[] = {{"-source", tool.input_extension, "it is the input file"},
                        {"-bin", tool.output_extension, "it is the output file"}};
  for (const Role& role : roles) {
    const char* value = FindOption(context->argc, context->argv, role.option);
    std::string name(value != nullptr ? value : "");
    // A name that does not fit its buffer is refused by the compilation before it is opened.
    if (value == nullptr || !AddDefaultExtension(&name, role.extension, kFileNameCapacity)) {
      continue;
    }
    if (name == log_name || fs::NameTheSameFile(name.c_str(), log_name.c_str())) return role.clash;
  }
  return nullptr;
}

}  // namespace

void PrintBanner() {
  std::fprintf(stdout, "Zor framework tool 0.7.0 (RELEASE)\r\n");
  std::fprintf(stdout, " (compiled %s at %s)\r\n", __DATE__, __TIME__);
  std::fprintf(stdout, " Zor resource toolchain for project archives\r\n");
}

StartupAction ToolStartup(ToolContext* context, const ToolDescription& tool) {
  if (context->argc < 2) {
    PrintBanner();
    std::fprintf(stdout, "Use '-help' to get help\n\n");
    return StartupAction::EndWithZero;
  }

  QuietMode = FindOption(context->argc, context->argv, "-quiet ") != nullptr ? 1 : 0;
  if (!QuietMode) PrintBanner();

  if (FindOption(context->argc, context->argv, "-help ") != nullptr) {
    if (tool.print_help != nullptr) tool.print_help(context);
    return StartupAction::EndWithZero;
  }

  context->report = stderr;
  const char* log_value = FindOption(context->argc, context->argv, "-errors");
  if (log_value == nullptr) return StartupAction::Compile;
  std::string log_name(log_value);
  std::FILE* log = nullptr;
  // A name that does not fit the error log's buffer is refused like one that cannot be opened.
  if (!AddDefaultExtension(&log_name, ".err", kErrorLogNameCapacity)) {
    fs::SetLastError(ENAMETOOLONG);
  } else if (const char* clash = ErrorLogClash(context, tool, log_name)) {
    std::fprintf(stderr, "Cannot open error log file \"%s\": %s\n", log_name.c_str(), clash);
    return StartupAction::EndWithMinusOne;
  } else {
    log = fs::OpenFile(log_name.c_str(), "w");
  }
  if (log == nullptr) {
    std::fprintf(stderr, "Cannot open error log file: %s\n", fs::LastErrorText());
    return StartupAction::EndWithMinusOne;
  }
  context->report = log;
  return StartupAction::Compile;
}

int ToolShutdown(ToolContext* context) {
  std::FILE* log = context->report;
  context->report = stderr;
  if (log == nullptr || log == stderr) return 0;
  // An earlier failed write leaves only the error flag; the flush tries the rest again.
  errno = 0;
  const bool flushed = std::fflush(log) == 0 && !std::ferror(log);
  int error = errno;
  const bool closed = std::fclose(log) == 0;
  if (flushed && closed) return 0;
  if (error == 0) error = errno != 0 ? errno : EIO;
  fs::SetLastError(error);
  std::fprintf(stderr, "Cannot write error log file: %s\n", fs::LastErrorText());
  return 1;
}
