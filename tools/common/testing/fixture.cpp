#include "tools/common/testing/fixture.h"

#include <algorithm>
#include <filesystem>

Setup File(const std::string& name, const std::vector<uint8_t>& bytes) {
  return [name, bytes](const TempDir& dir) { dir.Write(name, bytes); };
}

Setup TextFile(const std::string& name, const std::string& text) {
  return [name, text](const TempDir& dir) { dir.Write(name, text); };
}

Setup Directory(const std::string& name) {
  return [name](const TempDir& dir) { std::filesystem::create_directories(dir.At(name)); };
}

Setup Symlink(const std::string& name, const std::string& target) {
  return [name, target](const TempDir& dir) {
    std::filesystem::create_symlink(target, dir.At(name));
  };
}

Setup All(std::vector<Setup> steps) {
  return [steps](const TempDir& dir) {
    for (const Setup& step : steps) step(dir);
  };
}

std::vector<std::string> Listing(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
    names.push_back(std::filesystem::relative(entry.path(), dir.path()).string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::map<std::string, std::string> Contents(const TempDir& dir) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
    if (!entry.is_symlink() && entry.is_regular_file()) {
      const std::string name = std::filesystem::relative(entry.path(), dir.path()).string();
      contents[name] = dir.ReadText(name);
    }
  }
  return contents;
}

RunResult RunIn(const TempDir& dir, const std::string& program, std::vector<std::string> args) {
  args.insert(args.begin(), program);
  return RunProgram(program, args, dir.path());
}
