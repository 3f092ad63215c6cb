/*
 * Turns project names into system paths of one plain form and finds the executable behind a
 * compiler name. AbsolutePath and NativeNames pass their results through PlainPath, so one file
 * reached by different spellings gets one path. NativeNames resolves the folder part of a name
 * once per spelling and lists each resolved folder once, so spellings that resolve alike share a
 * listing. Both caches last as long as the object and are not refreshed: a file made after its
 * folder was listed is still reported as not there.
 */
#include "builder/native_names.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/fs/fs.h"

namespace zorbuild {
namespace {

// Changes ASCII letters only, whatever the locale; other bytes, such as those of UTF-8 names, stay
// as they are.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return text;
}

bool IsExecutableFile(const std::string& path) {
  struct stat status;
  // A folder usually has execute permission too, so the regular file test must come before access
  // is trusted. stat follows symbolic links, so a link to a program counts.
  return !path.empty() && stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
         access(path.c_str(), X_OK) == 0;
}

// `exe` without a last ".exe" in any letter case.
std::string WithoutExe(const std::string& exe) {
  // Keeps size() - 4 below from wrapping round on a shorter name.
  if (exe.size() < 4) return exe;
  std::string tail = exe.substr(exe.size() - 4);
  for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return tail == ".exe" ? exe.substr(0, exe.size() - 4) : exe;
}

}  // namespace

// True when `path` is plain already: it begins with "/" and every component after a "/" is
// there and is neither "." nor "..". Most names are, and come back as they are.
bool IsPlain(const std::string& path) {
  if (path.empty() || path[0] != '/') return false;
  if (path.size() == 1) return true;
  if (path.back() == '/') return false;
  // The first round looks behind the leading "/"; find then moves from slash to slash until it
  // returns npos.
  for (size_t slash = 0; slash != std::string::npos; slash = path.find('/', slash + 1)) {
    const char* next = path.c_str() + slash + 1;  // the component after it; never past the end
    const bool dots = next[0] == '.' && (next[1] == '/' || next[1] == '\0' ||
                                         (next[1] == '.' && (next[2] == '/' || next[2] == '\0')));
    if (next[0] == '/' || dots) return false;
  }
  return true;
}

std::string PlainPath(const std::string& path) {
  if (IsPlain(path)) return path;
  std::vector<std::string> parts;
  size_t start = 0;
  // Runs once more when start equals the size, for the empty part after a last "/"; end + 1 then
  // passes the size and ends the loop.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    if (part == "..") {
      // A ".." at the root has nothing to take away and is dropped: "/a/../../c" pops "a", ignores
      // the second ".." and gives "/c".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string plain;
  for (const std::string& part : parts) plain += "/" + part;
  return plain.empty() ? "/" : plain;
}

std::string AbsolutePath(const std::string& working_directory, const std::string& path) {
  return PlainPath(!path.empty() && path[0] == '/' ? path : working_directory + "/" + path);
}

std::string FindNativeProgram(const std::string& exe, const std::string& beside,
                              const std::string& search_path) {
  if (exe.empty()) return "";
  if (exe.find_first_of("\\/:") != std::string::npos) {
    const std::string as_given = fs::NativePath(exe.c_str());
    if (IsExecutableFile(as_given)) return as_given;
    const std::string without = fs::NativePath(WithoutExe(exe).c_str());
    return IsExecutableFile(without) ? without : "";
  }
  const std::string name = WithoutExe(exe);
  // A bare ".exe" leaves no name to look for.
  if (name.empty()) return "";
  if (!beside.empty() && IsExecutableFile(beside + "/" + name)) return beside + "/" + name;
  size_t start = 0;
  while (start <= search_path.size()) {
    size_t end = search_path.find(':', start);
    if (end == std::string::npos) end = search_path.size();
    const std::string folder = search_path.substr(start, end - start);
    // An empty entry in the search path stands for the current folder, as in a shell's PATH.
    const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + name;
    if (IsExecutableFile(candidate)) return candidate;
    start = end + 1;
  }
  return "";
}

std::string NativeNames::Folder(const std::string& name, std::string* last) {
  const size_t separator = name.find_last_of("\\/");
  if (separator == std::string::npos) {
    *last = name;
    return "";
  }
  *last = name.substr(separator + 1);
  // Keeps the separator, since callers join folder and last component with nothing between.
  const std::string folder = name.substr(0, separator + 1);
  auto known = folders_.find(folder);
  if (known == folders_.end()) {
    known = folders_.emplace(folder, fs::NativePath(folder.c_str())).first;
  }
  return known->second;
}

std::string NativeNames::Existing(const std::string& name, bool* exists) {
  std::string last;
  const std::string folder = Folder(name, &last);
  Listing& listing = listings_[folder];
  if (!listing.listed) {
    // Set before opendir, so a folder that cannot be opened is not tried again and counts as
    // empty.
    listing.listed = true;
    if (DIR* dir = opendir(folder.empty() ? "." : folder.c_str())) {
      while (const struct dirent* entry = readdir(dir)) {
        // emplace keeps the first of several names that differ only in letter case.
        listing.entries.emplace(Lower(entry->d_name), entry->d_name);
      }
      closedir(dir);
    }
  }
  // The spelling as written wins; another letter case when that is not there.
  const auto found = listing.entries.find(Lower(last));
  *exists = found != listing.entries.end();
  // With "Hi.WAV" and "hi.wav" side by side the listing holds just one of them, so access asks the
  // disk for the spelling as written before the listed one replaces it.
  if (*exists && found->second != last && access((folder + last).c_str(), F_OK) != 0) {
    last = found->second;
  }
  return PlainPath(folder + last);
}

std::string NativeNames::ToCreate(const std::string& name) {
  std::string last;
  const std::string folder = Folder(name, &last);
  return PlainPath(folder + last);
}

}  // namespace zorbuild
