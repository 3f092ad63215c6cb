// A project as a plain tree: what a project file holds, without the host's window-system
// objects. The host builds its project tree objects from this and back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/zyrbase/core/keyed_integers.h"

namespace lumbra {

enum class NodeKind { Root, Group, Folder, File };

// The info object of a tree object: its type name and the keyed integers its SerializeInfo
// stored, in stored order.
struct InfoRecord {
  std::string type_name;
  std::vector<zyrbase::KeyedInteger> integers;

  bool operator==(const InfoRecord& other) const {
    return type_name == other.type_name && integers == other.integers;
  }
};

struct ProjectNode {
  NodeKind kind = NodeKind::Root;
  std::string type_name;  // Group and File: the resource type ("Sound", "Palette")
  std::string name;
  int32_t id = 0;          // Group and File
  std::string id_name;     // File
  std::string source;      // File: as written, relative to the project file or absolute
  bool has_info = false;
  InfoRecord info;         // when has_info
  std::vector<ProjectNode> children;
  int line = 0;            // the line it stood on in the file read; 0 when made in memory

  // Compares everything but `line`, the children included.
  bool operator==(const ProjectNode& other) const;
  bool operator!=(const ProjectNode& other) const { return !(*this == other); }
};

struct Project {
  int version = zyrbase::kArchiveVersion;  // what the archive buffer reports while loading
  std::string output;                      // the targets' folder, relative to the project file
  ProjectNode root;

  bool operator==(const Project& other) const {
    return version == other.version && output == other.output && root == other.root;
  }
  bool operator!=(const Project& other) const { return !(*this == other); }
};

// Bounds of a project file. A file beyond any of them is refused.
constexpr size_t kMaxProjectFileSize = 16 * 1024 * 1024;  // bytes
// Characters of a line, without its line end: room for a File line at the deepest level
// whose three strings are at their bound and all double quotes (written twice).
constexpr size_t kMaxLineLength = 2048;
constexpr size_t kMaxStringLength = 255;   // characters of a name, ID name, source or output
constexpr size_t kMaxTypeNameLength = 64;  // characters of a type name
constexpr int kMaxDepth = 32;              // levels below the Root
constexpr int kOldestVersion = 1;          // versions kOldestVersion to kArchiveVersion load

}  // namespace lumbra
