// Writing project files: a Project as the text that the reader reads back.
#pragma once

#include <string>

#include "host/lumbra/core/project_tree.h"

namespace lumbra {

// The text of `project`: "Lumbra project", "Version N", "Output \"...\"", then the tree from
// its Root, one object a line, two blanks of indentation a level, each info object on the
// line after its object one level deeper; every file object with its IDName and Source;
// strings in double quotes with a double quote inside written twice; lines ending in CR LF.
// Nodes below kMaxDepth + 1 levels are left out. The text reads back as `project` when the
// tree keeps the format's rules and bounds (SaveProject checks that).
std::string FormatProject(const Project& project);

}  // namespace lumbra
