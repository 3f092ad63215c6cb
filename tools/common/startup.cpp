#include "tools/common/startup.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "platform/fs/fs.h"
#include "tools/common/options.h"

int QuietMode = 0;

void PrintBanner() {
  std::fprintf(stdout, "Zor framework tool 0.7.0 (RELEASE)\r\n");
  std::fprintf(stdout, " (compiled %s at %s)\r\n", __DATE__, __TIME__);
  std::fprintf(stdout, " Zor resource toolchain for project archives\r\n");
}

int ToolStartup(ToolContext* context, HelpPrinter print_help) {
  if (context->argc < 2) {
    PrintBanner();
    std::fprintf(stdout, "Use '-help' to get help\n\n");
    std::fflush(stdout);
    std::exit(0);
  }

  QuietMode = FindOption(context->argc, context->argv, "-quiet ") != nullptr ? 1 : 0;
  if (!QuietMode) PrintBanner();

  if (FindOption(context->argc, context->argv, "-help ") != nullptr) {
    if (print_help != nullptr) print_help(context);
    std::fflush(stdout);
    std::exit(0);
  }

  context->report = stderr;
  const char* log_value = FindOption(context->argc, context->argv, "-errors");
  if (log_value != nullptr) {
    std::string log_name(log_value);
    std::FILE* log = nullptr;
    // A name that does not fit the error log's buffer is refused like one that cannot be opened.
    if (!AddDefaultExtension(&log_name, ".err", kErrorLogNameCapacity)) {
      fs::SetLastError(ENAMETOOLONG);
    } else {
      log = fs::OpenFile(log_name.c_str(), "w");
    }
    if (log == nullptr) {
      std::fprintf(stderr, "Cannot open error log file: %s\n", fs::LastErrorText());
      return 1;
    }
    context->report = log;
  }
  return 0;
}

int ToolShutdown(ToolContext* context) {
  if (context->report != nullptr && context->report != stderr) std::fclose(context->report);
  context->report = stderr;
  return 0;
}
