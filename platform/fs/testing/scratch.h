// Test helpers of the platform layer: a temporary directory with the names and checks the
// tests need, and reading a stream whole.
#pragma once

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/fs/fs.h"
#include "tools/common/testing/temp_dir.h"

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
