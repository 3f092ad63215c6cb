// What a build of a project does for each of its file objects, worked out as the plug-ins'
// Compile works it out: the effective settings, compile or copy, the target and error file
// and the command line, all from the cores the plug-ins and the host use.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "builder/profile_file.h"
#include "host/lumbra/core/project_reader.h"
#include "host/lumbra/core/project_tree.h"
#include "plugins/common/core/file_compile_step.h"

namespace zorbuild {

// The types this builder knows and their ID name stubs, for the project reader.
lumbra::IdNameStubs KnownTypes();

// One file object of the project, in tree order.
struct FileJob {
  std::string name;
  std::string type_name;  // "Sound", "Palette"
  int32_t id = 0;
  std::string id_name;
  int line = 0;             // its line in the project file
  bool has_source = false;  // false: the compile fails with "no source file"
  // Names as the host's compile spells them (absolute, "\" separated, as ZyrFilenameRelToAbs
  // makes them); the platform layer opens them as the home platform would.
  std::string source;
  std::string target;      // the ".bin"
  std::string error_file;  // the ".err"
  std::string temporary;   // what the compile writes before it takes the target's place
  std::string executable;  // the group's CompilerExe; "" for none
  std::string section;     // the profile section of the group's compiler settings
  // The step, its command line naming `temporary` as the compiler's output.
  zyrplugin::FileCompileStep step;
};

// The temporary file of a target "<name>.bin": "<name>.tmp" beside it, a name as long as the
// target's, so that it is valid wherever the target's is (another name gets ".tmp" added).
std::string TemporaryOf(const std::string& target);

// Works out every file object of `project`, read from `project_file` (an absolute path, the
// root's project file), with the groups' compiler settings from `profile`. The objects'
// settings are loaded as the host loads them. Returns true with `*jobs` in tree order; false
// with `*message` "<shown_name>(<line>): <what>" for a group or Info line the host refuses
// (`*notes` gets the host's load messages, such as incomplete sound settings, either way).
bool PlanBuild(const lumbra::Project& project, const std::string& project_file,
               const std::string& shown_name, const ProfileFile& profile,
               std::vector<FileJob>* jobs, std::string* notes, std::string* message);

}  // namespace zorbuild
