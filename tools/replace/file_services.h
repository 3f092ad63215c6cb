// The file services the walk uses, behind an interface so that tests can make any of them
// fail; the program itself uses the platform layer's.
#pragma once

#include <cstddef>
#include <cstdio>
#include <vector>

#include "platform/fs/directory.h"
#include "platform/fs/regular_file.h"

class FileServices {
 public:
  virtual ~FileServices() = default;

  // As fs::ListDirectory.
  virtual fs::ListResult ListDirectory(const char* path,
                                       std::vector<fs::DirectoryEntry>* entries) = 0;
  // As fs::OpenRegularFile.
  virtual fs::OpenResult OpenRegularFile(const char* name, std::FILE** stream) = 0;
  // As fs::ReplaceFileContent.
  virtual fs::ReplaceResult ReplaceFileContent(const char* name, const void* data,
                                               size_t size) = 0;
};

// The platform layer's services.
class PlatformFileServices : public FileServices {
 public:
  fs::ListResult ListDirectory(const char* path,
                               std::vector<fs::DirectoryEntry>* entries) override {
    return fs::ListDirectory(path, entries);
  }
  fs::OpenResult OpenRegularFile(const char* name, std::FILE** stream) override {
    return fs::OpenRegularFile(name, stream);
  }
  fs::ReplaceResult ReplaceFileContent(const char* name, const void* data,
                                       size_t size) override {
    return fs::ReplaceFileContent(name, data, size);
  }
};
