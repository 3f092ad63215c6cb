// The file services the console tools call, in the meaning they have on the tools' home
// platform, 32-bit Windows. Names are home-platform names: "\" and "/" both separate, and
// letter case does not tell two existing files apart. The Win32 backend (fs_win32.cpp) hands
// names to the system as they are; the POSIX backend (fs_posix.cpp) translates them here, at
// the moment a file or directory is opened or created, and nowhere above this layer.
#pragma once

#include <cstdio>
#include <string>

namespace fs {

// The system's name for the existing file or directory `name`. Win32: `name` itself. POSIX:
// `name` as written when something exists under it (so a listed name holding a "\" stays
// one name); otherwise every "\" becomes "/", and each leading component that does not exist
// as written but exists in another letter case takes the existing spelling (the spelling as
// written wins where several exist). Components from the first one that exists in no
// spelling on are kept as written. An empty name stays empty.
std::string NativePath(const char* name);

// The system's name under which the file or directory `name` is created or replaced.
// Win32: `name` itself. POSIX: `name` as written when something exists under it; otherwise
// "\" becomes "/", the directories on the way are found as NativePath finds them, and the
// last component is kept as written, so that nothing which differs from it in letter case
// only is ever replaced. A trailing separator stays.
std::string NativePathToCreate(const char* name);

// fopen with a home-platform name and a standard mode. A mode that writes ("w", "a" or a
// "+") opens NativePathToCreate(name), any other NativePath(name). Returns the stream, or
// nullptr with the last error set (EISDIR for a directory, in any mode). A mode with "x"
// creates a new file only: EEXIST when something has the name already.
std::FILE* OpenFile(const char* name, const char* mode);

// Removes the file `name`, an output of the run: found as NativePathToCreate finds it.
// Returns 0 on success, else -1 with the last error set.
int RemoveFile(const char* name);

// True when `name`, found as NativePath finds it, is the file that `stream` has open (same
// device and inode; on Win32 same volume serial number and file index), so a hard link or a
// spelling in another letter case counts as the same file. False for a missing name or no
// stream.
bool IsSameFile(std::FILE* stream, const char* name);

// True when both names, found as NativePath finds them, exist and name one file (two
// spellings of it, a hard link, or a link and what it points to). False when either is missing.
bool NameTheSameFile(const char* first, const char* second);

// Renames the file `from` (found as NativePath finds it) to `to` (NativePathToCreate),
// replacing a file of that name (Win32: MoveFileExA with MOVEFILE_REPLACE_EXISTING). Returns
// 0, or -1 with the last error set and both files as they were.
int RenameFileOver(const char* from, const char* to);

enum class DirectoryResult { Created, AlreadyExists, PathNotFound, OtherError };

// Creates one directory (not its parents). An existing directory is found as NativePath
// finds it, in any letter case, since the home platform has one directory there; otherwise
// the directory is made under NativePathToCreate(path). Returns Created; AlreadyExists when
// a directory, or anything under the name as written, exists; PathNotFound when a directory
// on the way is missing; OtherError for anything else. The last error is set on every result
// but Created.
DirectoryResult CreateOneDirectory(const char* path);

// Splits a path into drive, directory, file name and extension, as the home platform's path
// splitting does: the directory keeps its trailing separator, the extension starts at the
// last dot of the final component, both "\" and "/" separate. Win32: the drive is a leading
// letter with its colon ("c:"), taken off the directory. POSIX: the drive is always empty.
// Any output may be nullptr; no path gives empty parts.
void SplitPath(const char* path, std::string* drive, std::string* directory,
               std::string* name, std::string* extension);

// The absolute name of `name`, against the working directory for a relative one. Win32: as
// GetFullPathNameA makes it ("." and ".." taken out, "/" turned into "\"). POSIX: the working
// directory, "/" and `name`, unless `name` begins with "/". An empty name, or one the system
// cannot make absolute (longer than MAX_PATH on Win32), comes back as it is.
std::string FullPath(const std::string& name);

// The runtime's standard text for the last error number (errno); on Win32, whose runtime has
// no text for ENODATA, that code's POSIX text.
const char* LastErrorText();
// Sets or clears (0) the last error number.
void SetLastError(int error);

}  // namespace fs
