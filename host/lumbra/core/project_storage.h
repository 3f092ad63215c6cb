// Project files on disk: loading one whole, saving one through a temporary file.
#pragma once

#include <string>

#include "host/lumbra/core/project_reader.h"
#include "host/lumbra/core/project_tree.h"

namespace lumbra {

// Reads the project file `path` and parses it as ParseProject does, `path` naming it in
// messages. Returns false, `*project` unchanged, with `*message` "<path>: <the system's
// text>" when it cannot be read, "<path>: larger than 16777216 bytes" beyond
// kMaxProjectFileSize, or the reader's message.
bool LoadProject(const std::string& path, const IdNameStubs& stubs, Project* project,
                 std::string* message);

// Writes `project` as FormatProject's text to `path` through a temporary file beside it
// that then takes its place (fs::WriteFileThroughTemporary; a new file is created the same
// way). A project whose text would not read back as the same tree is not written. Returns
// true; or false, `path` as it was and no temporary file left, with `*message` "cannot save
// <path>: <why>": "the file is read-only" for a file that may not be written, else the
// system's reason when the file could not be written.
bool SaveProject(const std::string& path, const Project& project, std::string* message);

}  // namespace lumbra
