// Taking a path apart, creating missing directories, and opening a file below them.
#pragma once

#include <cstddef>
#include <cstdio>

// Splits `path` into its directory (with its trailing separator), base name and extension
// (from the last dot of the final component; the path's first character is never taken as
// that dot, so ".wav" is a base name). Each part is cut to its buffer's size less one; a
// buffer that is nullptr or of size 0 is skipped.
// Returns 0, or 1 when there is no path (every requested part left empty).
int SplitFilename(const char* path, char* directory, size_t directory_size, char* base,
                  size_t base_size, char* extension, size_t extension_size);

// Creates the directory `path` and any missing parents; one trailing separator is allowed.
// Returns 0 when the directory exists afterwards (or something of its name already did),
// 1 otherwise.
int MakeDirectoryPath(const char* path);

// Opens `path` with a standard stream mode. For a writing mode ("w..." or "?+...") the
// directories of the path are created first. Returns the stream, or nullptr with the last
// error set (ENAMETOOLONG when the directory part does not fit its 256-character buffer).
std::FILE* OpenFileCreatingPath(const char* path, const char* mode);
