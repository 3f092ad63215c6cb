// The directory and regular-file services behind one interface, so that a program can be
// handed another implementation: tests make any of them fail, or list a tree that exists only
// in memory. Programs use PlatformFileServices, which calls the platform's own.
#pragma once

#include <cstddef>
#include <cstdio>
#include <vector>

#include "platform/fs/directory.h"
#include "platform/fs/regular_file.h"

namespace fs {

class FileServices {
 public:
  virtual ~FileServices() = default;

  // As fs::ListDirectory.
  virtual ListResult ListDirectory(const char* path, std::vector<DirectoryEntry>* entries) = 0;
  // As fs::OpenRegularFile.
  virtual OpenResult OpenRegularFile(const char* name, std::FILE** stream) = 0;
  // As fs::ReplaceFileContent.
  virtual ReplaceResult ReplaceFileContent(const char* name, const void* data, size_t size) = 0;
};

// The platform layer's services.
class PlatformFileServices : public FileServices {
 public:
  ListResult ListDirectory(const char* path, std::vector<DirectoryEntry>* entries) override {
    return fs::ListDirectory(path, entries);
  }
  OpenResult OpenRegularFile(const char* name, std::FILE** stream) override {
    return fs::OpenRegularFile(name, stream);
  }
  ReplaceResult ReplaceFileContent(const char* name, const void* data, size_t size) override {
    return fs::ReplaceFileContent(name, data, size);
  }
};

}  // namespace fs
