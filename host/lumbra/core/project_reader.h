// Reading project files (".lpj"): the text format of docs/project-file.md into a Project.
#pragma once

#include <map>
#include <string>

#include "host/lumbra/core/project_tree.h"

namespace lumbra {

// The ID name stubs of the resource types the caller knows ("Sound" -> "ID_WAV_"): a file
// object without IDName gets its type's stub and its source's base name in capitals.
using IdNameStubs = std::map<std::string, std::string>;

// Reads the text of the project file `file_name` (which names it in messages). Returns true
// with `*project` set. Returns false, `*project` unchanged, with `*message` one line
// "<file_name>(<line>): <what is wrong>" for the first line that breaks a rule of the
// format or one of the bounds of project_tree.h.
bool ParseProject(const std::string& text, const std::string& file_name,
                  const IdNameStubs& stubs, Project* project, std::string* message);

}  // namespace lumbra
