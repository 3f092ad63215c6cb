// The walk over a directory tree: which directories are entered, which files are picked,
// and each picked file read, changed and written back.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "platform/fs/file_services.h"
#include "tools/replace/replacer.h"

// The longest path the walk builds, in characters: the platform's PATH_MAX (4096) less its
// terminator. A longer path is refused with a report before any file service sees it.
constexpr size_t kPathLimit = 4095;

// One run of the replacer.
struct ReplaceRun {
  std::FILE* report = stderr;
  const char* old_text = "";  // never empty
  const char* new_text = "";
  MatchMode mode = MatchMode::Word;
  fs::FileServices* files = nullptr;
  int failures = 0;  // files and directories reported as not processed
};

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
int ProcessDirectory(ReplaceRun* run, const std::string& path);

// Replaces the occurrences in the file `path` when it is picked and regular. Returns 0 when
// it was rewritten, needed no change, or was skipped without a message (not picked, empty,
// not a regular file, a link); 1 after reporting why it could not be processed, in which
// case the file is as it was. Counts a failure in run->failures.
int ProcessFile(ReplaceRun* run, const std::string& path);
