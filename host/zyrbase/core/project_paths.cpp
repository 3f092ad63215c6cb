/*
 * Builds file names and ID names purely from text: nothing here looks at the disk or the working
 * directory, and ".." parts stay in the result. A target name is put together from output folder
 * and ID name and then goes through the same rule as any other project name. Letters are compared
 * by ASCII ranges, so results don't depend on the locale and bytes above 127 are never taken for
 * letters.
 */
#include "host/zyrbase/core/project_paths.h"

#include <algorithm>

namespace zyrbase {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool HasDrive(const std::string& name) {
  return name.size() >= 2 && IsLetter(name[0]) && name[1] == ':';
}

// The folder part of `name` with its trailing separator (or its drive), empty for none.
std::string FolderOf(const std::string& name) {
  // A separator wins over a drive: "C:\work\a.lpj" gives "C:\work\", while "C:a.lpj" gives "C:".
  // As the separator is kept, callers can append a name directly.
  const size_t last = name.find_last_of("\\/");
  if (last != std::string::npos) return name.substr(0, last + 1);
  return HasDrive(name) ? name.substr(0, 2) : std::string();
}

}  // namespace

bool IsAbsoluteName(const std::string& name) {
  return HasDrive(name) || (!name.empty() && IsSeparator(name[0]));
}

std::string FilenameRelToAbs(const std::string& project_file, const std::string& name) {
  if (name.empty() || IsAbsoluteName(name)) return name;
  std::string result = FolderOf(project_file) + name;
  std::replace(result.begin(), result.end(), '/', '\\');
  return result;
}

std::string TargetFilename(const std::string& project_file, const std::string& output,
                           const std::string& id_name) {
  // Without this case the "\" put in front of the ID name would make it look absolute, and the
  // project's folder would be lost. It also ensures that back() below has a character to read.
  if (output.empty()) return FilenameRelToAbs(project_file, id_name);
  const bool separated = IsSeparator(output.back());
  return FilenameRelToAbs(project_file, output + (separated ? "" : "\\") + id_name);
}

std::string DefaultIdName(const std::string& stub, const std::string& source) {
  // The folder goes first, so a dot in it is not taken for the extension's: "dir.d\noext" keeps
  // "noext".
  std::string base = source.substr(FolderOf(source).size());
  const size_t dot = base.rfind('.');
  if (dot != std::string::npos) base.erase(dot);
  for (char& c : base) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const bool in_identifier = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!in_identifier) c = '_';
  }
  return stub + base;
}

bool IsIdentifier(const std::string& name) {
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
  for (const char c : name) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!letter && !(c >= '0' && c <= '9') && c != '_') return false;
  }
  return true;
}

bool SameIdName(const std::string& a, const std::string& b) {
  // A key is as long as its name, so names of different lengths are told apart without building
  // keys.
  return a.size() == b.size() && IdNameKey(a) == IdNameKey(b);
}

std::string IdNameKey(const std::string& name) {
  std::string key = name;
  for (char& c : key) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return key;
}

std::string UniqueIdName(const std::string& name,
                         const std::function<bool(const std::string&)>& taken) {
  std::string unique = name;
  // The number is added to the original name each time, giving "A_2", "A_3" and not "A_2_3". The
  // loop has no upper bound: `taken` must answer false at some point.
  for (int n = 2; taken(unique); ++n) unique = name + "_" + std::to_string(n);
  return unique;
}

}  // namespace zyrbase
