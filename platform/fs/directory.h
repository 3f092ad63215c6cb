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

// What a listing tells of an entry beyond its attribute word. POSIX: Regular or Other from the
// entry's type (a file system that leaves it to be asked for is asked); Win32: Unknown.
enum class EntryType { Unknown, Regular, Other };

struct DirectoryEntry {
  std::string name;
  unsigned attributes = 0;
  EntryType type = EntryType::Unknown;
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

// A directory held open while its entries are worked on: listed once, then each entry opened
// or replaced by its name relative to it (OpenEntry, ReplaceEntryContent in regular_file.h).
// POSIX: through a descriptor of the directory, so that no path is looked up again for an
// entry; once kHeldDirectoryLimit directories are held, or on Win32, through the path, to
// which the name is joined with "/".
class Directory {
 public:
  Directory() = default;
  ~Directory() { Close(); }
  Directory(const Directory&) = delete;
  Directory& operator=(const Directory&) = delete;

  // Lists the directory `path` as ListDirectory does, with its results and last errors. On
  // Listed the directory stays open for its entries until Close; on the other results it is
  // closed and names nothing.
  ListResult Open(const char* path, std::vector<DirectoryEntry>* entries);

  // Names the directory `path` without opening it: its entries are reached through the path.
  // For file services that list a tree of their own.
  void Name(const std::string& path);

  // Lets the directory go. Its path stays.
  void Close();

  // The path as given to Open or Name.
  const std::string& path() const { return path_; }
  // The system's name of the directory: path() as NativePath finds it.
  const std::string& native_path() const { return native_; }
  // POSIX: the directory's descriptor, or -1 when its entries are reached through the path.
  // Win32: always -1.
  int descriptor() const { return descriptor_; }

 private:
  std::string path_;
  std::string native_;
  int descriptor_ = -1;
  void* listing_ = nullptr;  // POSIX: the DIR* that owns the descriptor
};

// How many directories hold a descriptor at most at one time: a walk keeps one for each level
// it is in, and deeper levels go through their paths rather than run out of descriptors.
constexpr int kHeldDirectoryLimit = 256;

}  // namespace fs
