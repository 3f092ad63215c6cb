// Test helpers for the walk: file services that fail on purpose, or that list a tree that
// exists only in memory, and sorted report lines.
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tools/common/testing/captured_stream.h"
#include "platform/fs/file_services.h"

// What a file service does for one path instead of its real work.
enum class Fault {
  CannotEnter,     // listing: the directory cannot be entered (EACCES)
  CannotList,      // listing: the directory cannot be read (EMFILE)
  OpenFails,       // opening for reading fails (EACCES)
#ifndef _WIN32
  // Streams that misbehave, made with the GNU C library's fopencookie.
  SeekFails,       // the opened stream cannot seek (ESPIPE)
  ReadFails,       // a stream of 10 bytes whose reading fails (EIO)
  ShortRead,       // a stream that claims 10 bytes and delivers "foo"
  TooLargeToHold,  // a stream that claims LONG_MAX bytes
  NoMemory,        // a stream that claims 2^50 bytes: no allocation can hold them
#endif
  CannotCreate,    // rewriting: the temporary file cannot be created (EROFS)
  CannotWrite,     // rewriting: the new content cannot be written (ENOSPC)
};

// The platform's services over a real tree, except for the paths given a fault. Every call
// is logged as "list PATH", "open PATH" or "write PATH".
class FaultyFiles : public fs::FileServices {
 public:
  std::map<std::string, Fault> faults;
  std::vector<std::string> calls;

  fs::ListResult ListDirectory(const char* path,
                               std::vector<fs::DirectoryEntry>* entries) override;
  fs::OpenResult OpenRegularFile(const char* name, std::FILE** stream) override;
  fs::ReplaceResult ReplaceFileContent(const char* name, const void* data,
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

  fs::ListResult ListDirectory(const char* path,
                               std::vector<fs::DirectoryEntry>* entries) override;
  fs::OpenResult OpenRegularFile(const char* name, std::FILE** stream) override;
  fs::ReplaceResult ReplaceFileContent(const char* name, const void* data,
                                       size_t size) override;
};

// The lines of `text` (each without its line feed), sorted: for reports whose order follows
// the system's listing order.
std::vector<std::string> SortedLines(const std::string& text);
