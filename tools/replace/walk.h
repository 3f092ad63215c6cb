// The walk over a directory tree: which directories are entered, which files are picked,
// and each picked file read, changed and written back.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/fs/directory.h"
#include "platform/fs/file_services.h"
#include "tools/replace/replacer.h"

// The longest path the walk builds, in characters: the platform's PATH_MAX (4096) less its
// terminator. A longer path is refused with a report before any file service sees it.
constexpr size_t kPathLimit = 4095;

// Report lines are held back in memory and written to the report stream in pieces of about
// this many bytes, so that a line costs no write of its own.
constexpr size_t kHeldReportBytes = 16384;

// One run of the replacer.
struct ReplaceRun {
  std::FILE* report = stderr;
  // The report lines not yet written (see Report and FlushReport), made at the first line.
  std::unique_ptr<fs::HeldOutput> held;
  const char* old_text = "";  // never empty
  const char* new_text = "";
  MatchMode mode = MatchMode::Word;
  fs::FileServices* files = nullptr;
  int failures = 0;  // files and directories reported as not processed
};

// Adds a line to the report. The lines held so far are written, and the stream flushed,
// when they reach kHeldReportBytes and at once after a line that says something could not be
// done (`failure`), so that a failure is seen when it happens; a signal that ends the process
// writes them too (fs::HeldOutput). The last error number stays what it was.
__attribute__((format(printf, 3, 4))) void Report(ReplaceRun* run, bool failure,
                                                  const char* format, ...);

// Writes the held report lines and flushes the report stream; the last error number stays.
// Called before the run ends.
void FlushReport(ReplaceRun* run);

// True when the directory `path` is left alone with everything below it: its last
// component (after the last "/" or "\", or the whole path) begins with "Old" or "old".
bool IsSkippedDirectory(const std::string& path);

// True when the file `path` is picked: the whole path ends in ".cpp", ".h", ".man", ".bas",
// ".htm", ".html", ".txt", ".cc" or ".rc" (letter case as written), or contains no ".".
bool IsPickedFile(const std::string& path);

// Walks the directory `path` depth first: each plain subdirectory (exactly the directory
// attribute) at once, in listing order, every other entry through ProcessFile; paths are
// joined with "/". Returns 0 when the directory was walked or is skipped; 1 after reporting
// that it cannot be entered (or that its path is too long); -1 after reporting that it
// cannot be listed. Failures further down are reported and counted in run->failures, and
// do not change the result.
// The directory is held open while its entries are worked on, and each entry is reached
// relative to it (fs::Directory).
int ProcessDirectory(ReplaceRun* run, const std::string& path);

// Replaces the occurrences in the entry `entry` of `directory`, whose path is `path`, when it
// is picked and regular. Returns 0 when it was rewritten, needed no change, or was skipped
// without a message (not picked, empty, not a regular file, a link); 1 after reporting why it
// could not be processed, in which case the file is as it was. Counts a failure in
// run->failures.
int ProcessFile(ReplaceRun* run, const fs::Directory& directory, const fs::DirectoryEntry& entry,
                const std::string& path);

// ProcessFile for the file `path` on its own: the entry after its last "/" in the directory
// before that "/" (a path without one names an entry of ".").
int ProcessFile(ReplaceRun* run, const std::string& path);
