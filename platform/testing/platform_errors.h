// Test helper: the error numbers that each platform's system gives for the same fault.
#pragma once

#include <cerrno>

// Opening or creating a name whose directory part runs through a regular file: POSIX finds a
// file where a directory must be, Windows does not find the path.
#ifdef _WIN32
constexpr int kErrorPathThroughAFile = ENOENT;
#else
constexpr int kErrorPathThroughAFile = ENOTDIR;
#endif
