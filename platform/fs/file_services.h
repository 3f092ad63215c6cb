// The directory and regular-file services of a walk behind one interface, so that a program
// can be handed another implementation: tests make any of them fail, or list a tree that
// exists only in memory. Programs use PlatformFileServices, which calls the platform's own.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/fs/directory.h"
#include "platform/fs/regular_file.h"

namespace fs {

class FileServices {
 public:
  virtual ~FileServices() = default;

  // As Directory::Open, on `directory`.
  virtual ListResult OpenDirectory(const char* path, Directory* directory,
                                   std::vector<DirectoryEntry>* entries) = 0;
  // As fs::OpenEntry.
  virtual OpenResult OpenEntry(const Directory& directory, const DirectoryEntry& entry,
                               std::unique_ptr<ReadableFile>* file) = 0;
  // As fs::ReplaceEntryContent.
  virtual ReplaceResult ReplaceEntryContent(const Directory& directory, const std::string& name,
                                            const ReadableFile* read_from, const void* data,
                                            size_t size) = 0;
};

// The platform layer's services.
class PlatformFileServices : public FileServices {
 public:
  ListResult OpenDirectory(const char* path, Directory* directory,
                           std::vector<DirectoryEntry>* entries) override {
    return directory->Open(path, entries);
  }
  OpenResult OpenEntry(const Directory& directory, const DirectoryEntry& entry,
                       std::unique_ptr<ReadableFile>* file) override {
    return fs::OpenEntry(directory, entry, file);
  }
  ReplaceResult ReplaceEntryContent(const Directory& directory, const std::string& name,
                                    const ReadableFile* read_from, const void* data,
                                    size_t size) override {
    return fs::ReplaceEntryContent(directory, name, read_from, data, size);
  }
};

}  // namespace fs
