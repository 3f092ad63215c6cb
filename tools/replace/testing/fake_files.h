// Test helpers for the walk: file services that fail on purpose, or that list a tree that
// exists only in memory, and sorted report lines.
#pragma once

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/testing/captured_stream.h"
#include "platform/fs/file_services.h"

// What a file service does for one path instead of its real work.
enum class Fault {
  CannotEnter,     // listing: the directory cannot be entered (EACCES)
  CannotList,      // listing: the directory cannot be read (EMFILE)
  OpenFails,       // opening for reading fails (EACCES)
#ifndef _WIN32
  // Opened files that misbehave (their error texts are those of the GNU C library).
  SeekFails,       // the file's length cannot be found (ESPIPE)
  ReadFails,       // a file of 10 bytes whose reading fails (EIO)
  ShortRead,       // a file that claims 10 bytes and delivers "foo"
  TooLargeToHold,  // a file that claims LONG_MAX bytes
  NoMemory,        // a file that claims 2^50 bytes: no allocation can hold them
#endif
  CannotCreate,    // rewriting: the temporary file cannot be created (EROFS)
  CannotWrite,     // rewriting: the new content cannot be written (ENOSPC)
};

// The platform's services over a real tree, except for the paths given a fault. Every call
// is logged as "list PATH", "open PATH" or "write PATH", with an entry's path made of its
// directory's, "/" and its name.
class FaultyFiles : public fs::FileServices {
 public:
  std::map<std::string, Fault> faults;
  std::vector<std::string> calls;

  fs::ListResult OpenDirectory(const char* path, fs::Directory* directory,
                               std::vector<fs::DirectoryEntry>* entries) override;
  fs::OpenResult OpenEntry(const fs::Directory& directory, const fs::DirectoryEntry& entry,
                           std::unique_ptr<fs::ReadableFile>* file) override;
  fs::ReplaceResult ReplaceEntryContent(const fs::Directory& directory, const std::string& name,
                                        const fs::ReadableFile* read_from, const void* data,
                                        size_t size) override;

 private:
  const Fault* FaultFor(const char* path) const;
  fs::PlatformFileServices real_;
};

// A tree only in memory: the entries listed for each directory path (other paths list as
// empty, or, with `any_path`, as that one listing). Opening logs the name and reports that
// it is no regular file, so nothing is read.
class ListedTree : public fs::FileServices {
 public:
  std::map<std::string, std::vector<fs::DirectoryEntry>> listings;
  const std::vector<fs::DirectoryEntry>* any_path = nullptr;
  std::vector<std::string> calls;

  fs::ListResult OpenDirectory(const char* path, fs::Directory* directory,
                               std::vector<fs::DirectoryEntry>* entries) override;
  fs::OpenResult OpenEntry(const fs::Directory& directory, const fs::DirectoryEntry& entry,
                           std::unique_ptr<fs::ReadableFile>* file) override;
  fs::ReplaceResult ReplaceEntryContent(const fs::Directory& directory, const std::string& name,
                                        const fs::ReadableFile* read_from, const void* data,
                                        size_t size) override;
};

// The lines of `text` (each without its line feed), sorted: for reports whose order follows
// the system's listing order.
std::vector<std::string> SortedLines(const std::string& text);
