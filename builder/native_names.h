// The names of this machine behind a project's names: paths made plain for Ninja, and the
// native compiler behind a profile's compiler name.
#pragma once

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

}  // namespace zorbuild
