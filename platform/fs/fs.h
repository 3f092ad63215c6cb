// The file services the console tools call, in the meaning they have on the tools' home
// platform, implemented over POSIX. Names keep the home platform's spelling everywhere else;
// they are translated only here, at the moment a file or directory is opened or created.
#pragma once

#include <cstdio>
#include <string>

namespace fs {

// The host path for a name of the home platform: every "\" becomes "/", and each leading
// component that does not exist as written but exists in another letter case is replaced
// by the existing spelling (the home file system ignores case). Components from the first
// one that exists in no spelling on are kept as written.
std::string NativePath(const char* name);

// fopen with a home-platform name. Returns the stream, or nullptr with the last error set
// (EISDIR for a directory, in any mode).
std::FILE* OpenFile(const char* name, const char* mode);

// Removes a file. Returns 0 on success, else -1 with the last error set.
int RemoveFile(const char* name);

// True when `name` names the file that `stream` has open (same device and inode).
bool IsSameFile(std::FILE* stream, const char* name);

enum class DirectoryResult { Created, AlreadyExists, PathNotFound, OtherError };

// Creates one directory (not its parents). PathNotFound means a parent is missing.
DirectoryResult CreateOneDirectory(const char* path);

// Splits a path into drive, directory, file name and extension, as the home platform's
// path splitting does: the directory keeps its trailing separator, the extension starts
// at the last dot of the final component. The drive is always empty here. Both "\" and "/"
// separate. Any output may be nullptr.
void SplitPath(const char* path, std::string* drive, std::string* directory,
               std::string* name, std::string* extension);

// The runtime's standard text for the last error number.
const char* LastErrorText();
// Sets or clears (0) the last error number.
void SetLastError(int error);

}  // namespace fs
