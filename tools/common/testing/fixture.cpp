/*
 * Builds test directories from deferred steps, reads back what they hold, and runs programs inside
 * them. A Setup does nothing until it is called with a directory, so a table of cases can hold
 * steps before that directory exists. Entries are named relative to the directory with forward
 * slashes, so expected values need no platform variants.
 */
#include "tools/common/testing/fixture.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "tools/common/testing/text_stream.h"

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

// The returned step keeps its own copy of the list and runs it front to back, so a step may rely
// on what an earlier one made.
Setup All(std::vector<Setup> steps) {
  return [steps](const TempDir& dir) {
    for (const Setup& step : steps) step(dir);
  };
}

namespace {

std::string ReplaceDir(const std::string& text, const std::string& directory) {
  const std::string marker = "{dir}";
  std::string result = text;
  // The search resumes after the inserted name, so a marker within the directory's own name is not
  // replaced again. With "/t" as directory, "{dir}/a {dir}/b" becomes "/t/a /t/b".
  for (size_t at = result.find(marker); at != std::string::npos;
       at = result.find(marker, at + directory.size())) {
    result.replace(at, marker.size(), directory);
  }
  return result;
}

std::string RelativeName(const std::filesystem::path& path, const TempDir& dir) {
  return std::filesystem::relative(path, dir.path()).generic_string();
}

}  // namespace

std::string HomeName(std::string name) {
  std::replace(name.begin(), name.end(), '/', '\\');
  return name;
}

std::string InDir(const TempDir& dir, const std::string& text) {
  return ReplaceDir(text, dir.path());
}

std::string InDirAsShown(const TempDir& dir, const std::string& text) {
  return ReplaceDir(text, HomeName(dir.path()));
}

std::vector<std::string> Listing(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
    names.push_back(RelativeName(entry.path(), dir));
  }
  // Directory iteration has no specified order, so sorting makes the result comparable.
  std::sort(names.begin(), names.end());
  return names;
}

std::map<std::string, std::string> Contents(const TempDir& dir) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path())) {
    // is_regular_file follows links, so a link to a file has to be ruled out separately.
    if (!entry.is_symlink() && entry.is_regular_file()) {
      const std::string name = RelativeName(entry.path(), dir);
      contents[name] = dir.ReadText(name);
    }
  }
  return contents;
}

RunResult RunIn(const TempDir& dir, const std::string& program, std::vector<std::string> args) {
  args.insert(args.begin(), program);
  return RunProgram(program, args, dir.path());
}

RunResult RunTextIn(const TempDir& dir, const std::string& program,
                    std::vector<std::string> args) {
  RunResult result = RunIn(dir, program, std::move(args));
  result.out = TextOf(result.out);
  result.err = TextOf(result.err);
  return result;
}
