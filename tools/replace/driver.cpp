/*
 * Checks the command line, announces the replacement and its mode, and hands one ReplaceRun to the
 * walk, which carries the settings in and the failure count out. A start directory that fails ends
 * the run with -1, while failures counted during a completed walk only turn the status into 1.
 */
#include "tools/replace/driver.h"

#include <cstring>
#include <string>

#include "platform/fs/fs.h"
#include "tools/replace/walk.h"

namespace {

void PrintUsage(std::FILE* report) {
  std::fprintf(report, "Syntax: replace startdir oldstring newstring [w/n]\n");
  std::fprintf(report, "        where [w] indicates 'single word only'\n");
  std::fprintf(report, "        where [p] indicates 'single word and prefix only'\n");
  std::fprintf(report, "        where [s] indicates 'single word and suffix only'\n");
  std::fprintf(report, "        and   [a] indicates 'all occurrences'\n");
}

// The mode named by the fourth argument, with the line that announces it.
MatchMode ChooseMode(const char* argument, const char** line) {
  if (std::strcmp(argument, "a") == 0) {
    *line = "   [all occurrences!]\n";
    return MatchMode::All;
  }
  if (std::strcmp(argument, "p") == 0) {
    *line = "   [single words and prefixes!]\n";
    return MatchMode::Prefix;
  }
  if (std::strcmp(argument, "s") == 0) {
    *line = "   [single words and suffixes!]\n";
    return MatchMode::Suffix;
  }
  *line = "   [single words only!]\n";
  // Whatever matches none of the letters exactly lands here: "w", but also "A", "all" and an empty
  // argument.
  return MatchMode::Word;
}

}  // namespace

int RunReplace(int argc, char** argv, std::FILE* report, fs::FileServices* files) {
  // An empty old string would be found everywhere, for ever.
  if (argc != 5 || argv[2][0] == '\0') {
    // The count includes the program's name, and it is tested first so that argv[2] is read only
    // when present.
    PrintUsage(report);
    return -1;
  }
  ReplaceRun run;
  run.report = report;
  run.old_text = argv[2];
  run.new_text = argv[3];
  run.files = files;
  const char* const start = argv[1];
  Report(&run, false, "Replacing '%s' by '%s' starting at '%s'...\n", run.old_text,
         run.new_text, start);
  const char* mode_line = nullptr;
  run.mode = ChooseMode(argv[4], &mode_line);
  Report(&run, false, "%s", mode_line);

  // Nonzero concerns the start directory itself.
  if (ProcessDirectory(&run, start) != 0) {
    Report(&run, true, "Unable to process directory '%s': %s\n", start, fs::LastErrorText());
    return -1;
  }
  FlushReport(&run);
  return run.failures > 0 ? 1 : 0;
}
