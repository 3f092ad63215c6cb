#include "tools/scripter/testing/reader_run.h"

ReaderRun ReadScript(const TempDir& dir, const std::string& main_name, bool scripter_options) {
  WorkingDirectory in_dir(dir.path());
  CapturedStream errors;
  CapturedStream printed;
  ReaderRun run;
  {
    SourceReader reader(errors.stream(), printed.stream());
    if (scripter_options) {
      reader.Options.Commands = 1;
      reader.Options.UpperCase = 1;
    }
    run.opened = reader.OpenFile(main_name.c_str()) == 0;
    if (run.opened) {
      try {
        while (const char* line = reader.GetLine()) run.lines.emplace_back(line);
      } catch (const ReaderFatal&) {
        run.fatal = true;
      }
    }
  }
  run.errors = errors.Text();
  run.printed = printed.Text();
  return run;
}

ReaderRun ReadText(const std::string& text, bool scripter_options) {
  TempDir dir;
  dir.Write("a.bas", text);
  return ReadScript(dir, "a.bas", scripter_options);
}
