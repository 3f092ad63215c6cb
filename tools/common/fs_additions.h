// File services the tools need beyond what platform/fs offers so far; names are home-platform
// names, as for fs::OpenFile.
#pragma once

// True when both names exist and name one file (the same file reached by two spellings, or a
// link and what it points to). False when either does not exist.
bool NameTheSameFile(const char* first, const char* second);

// Renames the file `from` to `to`, replacing a file of that name. Returns 0, or -1 with the
// last error set (and both files as they were).
int RenameFileOver(const char* from, const char* to);
