// The names of this machine behind a project's names: paths made plain for Ninja, and the
// native compiler behind a profile's compiler name.
#pragma once

#include <map>
#include <string>

namespace zorbuild {

// `path` (absolute, "/" separated) with "." and empty components dropped and each ".." taking
// the component before it away, as Ninja takes paths; "/" for the root.
std::string PlainPath(const std::string& path);

// `path` made absolute against `working_directory`, then plain.
std::string AbsolutePath(const std::string& working_directory, const std::string& path);

// The native program for the profile's compiler name `exe`, in `beside` (the folder of this
// program) or along `search_path` (PATH's folders, ":" separated): a bare name (no "\", "/"
// or ":") without its ".exe" (any letter case), found as an executable file beside first,
// then in each folder of the path; any other name, found as the platform layer finds a home
// name, with ".exe" dropped when the name as given is not there. "" when nothing is found.
std::string FindNativeProgram(const std::string& exe, const std::string& beside,
                              const std::string& search_path);

// The system's names of many files in a few folders, each folder looked up once: what
// fs::NativePath and fs::NativePathToCreate give for a name whose folder exists, without
// looking up its folder again for every file of it.
class NativeNames {
 public:
  // The system's name of the file `name` (a home-platform name), plain; `*exists` tells
  // whether its folder lists it. A name its folder does not list as written is looked for in
  // another letter case, as fs::NativePath looks for it. Each folder is listed once.
  std::string Existing(const std::string& name, bool* exists);
  // The plain system name under which the file `name` is created: its folder as
  // fs::NativePath finds it, then its last component as written.
  std::string ToCreate(const std::string& name);

 private:
  // The system's name of the folder of `name` (up to its last separator) and, in `*last`, its
  // last component.
  std::string Folder(const std::string& name, std::string* last);

  struct Listing {
    bool listed = false;
    std::map<std::string, std::string> entries;  // each name in ASCII lower case -> the name
  };

  std::map<std::string, std::string> folders_;
  std::map<std::string, Listing> listings_;  // by the folder's system name
};

}  // namespace zorbuild
