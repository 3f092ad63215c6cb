// Directory listing as the tools' home platform gives it: every entry of a directory with an
// attribute word. Backends: directory_win32.cpp (FindFirstFileA/FindNextFileA) and
// directory_posix.cpp (opendir/readdir).
#pragma once

#include <string>
#include <vector>

namespace fs {

// Attribute bits of a listed entry, with the home platform's values (FILE_ATTRIBUTE_*).
// Win32: the system's own attribute word, every bit it carries (read-only 0x1, system 0x4,
// archive 0x20 and others included); a reparse point (a symbolic link or a junction) carries
// kAttributeLink. POSIX: a real directory carries kAttributeDirectory; a name that begins
// with "." adds kAttributeHidden (so "." and ".." are hidden too); a symbolic link carries
// kAttributeLink and never kAttributeDirectory, whatever it points to; files, FIFOs, sockets
// and devices carry no bit of their own.
constexpr unsigned kAttributeHidden = 0x0002;
constexpr unsigned kAttributeDirectory = 0x0010;
constexpr unsigned kAttributeLink = 0x0400;

struct DirectoryEntry {
  std::string name;
  unsigned attributes = 0;
};

enum class ListResult { Listed, CannotEnter, CannotList };

// Lists every entry of the directory `path`, a home-platform name (found as NativePath finds
// it), "." and ".." included where the system lists them, in the order the system delivers
// them. The names are the real ones: `path`, "/" and a listed name open that entry, whatever
// characters the name holds. A link given as `path` itself is followed. Returns Listed with
// `entries` filled; CannotEnter with the last error set when `path` names nothing, no
// directory, or (POSIX) a directory that may not be searched; CannotList with the last error
// set when the directory exists but its entries cannot be read (then `entries` is empty).
ListResult ListDirectory(const char* path, std::vector<DirectoryEntry>* entries);

}  // namespace fs
