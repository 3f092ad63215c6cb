/*
 * Reads a main file line by line into a ReaderRun; ReadText only writes that file and hands over
 * to ReadScript.
 */
#include "tools/scripter/testing/reader_run.h"

ReaderOptions ScripterOptions() {
  ReaderOptions options;
  options.Commands = 1;
  options.UpperCase = 1;
  return options;
}

ReaderRun ReadScript(const TempDir& dir, const std::string& main_name,
                     const ReaderOptions& options, size_t block_size) {
  WorkingDirectory in_dir(dir.path());
  CapturedStream errors;
  CapturedStream printed;
  ReaderRun run;
  {
    // The inner scope destroys the reader before the captured texts are taken, so they include
    // whatever it writes until then.
    SourceReader reader(errors.stream(), printed.stream(), block_size);
    reader.Options = options;
    run.opened = reader.OpenFile(main_name.c_str()) == 0;
    if (run.opened) {
      try {
        while (const char* line = reader.GetLine()) run.lines.emplace_back(line);
      } catch (const ReaderFatal&) {
        // Lines handed out before the throw stay in the result.
        run.fatal = true;
      }
    }
  }
  run.errors = errors.Text();
  run.printed = printed.Text();
  return run;
}

ReaderRun ReadText(const std::string& text, const ReaderOptions& options) {
  TempDir dir;
  dir.Write("a.bas", text);
  return ReadScript(dir, "a.bas", options);
}
