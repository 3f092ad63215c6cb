// Test helpers of the platform layer: a temporary directory with the names and checks the
// tests need, reading a stream or a named file whole, and a listing by name.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/fs/directory.h"
#include "platform/fs/fs.h"
#include "platform/testing/temp_dir.h"

class Scratch : public TempDir {
 public:
  // The name of `relative` as the home platform spells it: every "/" a "\".
  std::string Home(const std::string& relative) const { return Backslashes(At(relative)); }

  std::string Read(const std::string& relative) const { return ReadText(relative); }
  void MakeDirectory(const std::string& relative) const {
    std::filesystem::create_directories(At(relative));
  }
  bool IsDirectory(const std::string& relative) const {
    return std::filesystem::is_directory(std::filesystem::symlink_status(At(relative)));
  }
  // Number of entries directly inside `relative` ("" for the directory itself).
  size_t CountEntries(const std::string& relative = "") const {
    return ::CountEntries(relative.empty() ? path() : At(relative));
  }
  // The names of the entries directly inside `relative`, sorted, in their real spelling.
  std::vector<std::string> Names(const std::string& relative = "") const {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(relative.empty() ? path() : At(relative))) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  static std::string Backslashes(std::string name) {
    std::replace(name.begin(), name.end(), '/', '\\');
    return name;
  }
};

inline std::string ReadStream(std::FILE* stream) {
  std::string text;
  char buffer[256];
  size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, stream)) > 0) text.append(buffer, count);
  return text;
}

// Creates the directory `relative` of `scratch`, named with backslashes.
inline fs::DirectoryResult CreateIn(const Scratch& scratch, const std::string& relative) {
  return fs::CreateOneDirectory(scratch.Home(relative).c_str());
}

// The content of the file `name` read through fs::OpenFile, or "(not opened)".
inline std::string ReadOpened(const std::string& name) {
  std::FILE* stream = fs::OpenFile(name.c_str(), "rb");
  if (stream == nullptr) return "(not opened)";
  std::string text = ReadStream(stream);
  std::fclose(stream);
  return text;
}

// Opens `name` through fs::OpenFile with `mode` and writes `text`. Returns false when it
// cannot be opened.
inline bool WriteOpened(const std::string& name, const std::string& text,
                        const char* mode = "wb") {
  std::FILE* stream = fs::OpenFile(name.c_str(), mode);
  if (stream == nullptr) return false;
  std::fputs(text.c_str(), stream);
  std::fclose(stream);
  return true;
}

// The entries fs::ListDirectory gives for `path`, by name, with `*result` set; a name listed
// twice fails the test.
inline std::map<std::string, unsigned> Listing(const std::string& path, fs::ListResult* result) {
  std::vector<fs::DirectoryEntry> entries;
  *result = fs::ListDirectory(path.c_str(), &entries);
  std::map<std::string, unsigned> named;
  for (const fs::DirectoryEntry& entry : entries) {
    EXPECT_TRUE(named.emplace(entry.name, entry.attributes).second) << "twice: " << entry.name;
  }
  return named;
}
