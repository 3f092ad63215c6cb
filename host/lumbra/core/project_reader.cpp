/*
 * Parses the text of a project file into a tree of objects, or stops at the first broken rule with
 * a message naming the file and line. Control runs from ParseProject to a reader made for that one
 * parse: the header lines come first, then one tree line at a time, and last a walk that settles
 * the default ID names. The indentation of each line picks its parent from the chain of open
 * ancestors, which the header must have started with the root. Failures travel as a false result
 * beside a stored message, and the caller's project is assigned only after everything has
 * succeeded.
 */
#include "host/lumbra/core/project_reader.h"

#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/lumbra/core/line_fields.h"
#include "host/lumbra/core/type_checks.h"
#include "host/zyrbase/core/project_paths.h"

namespace lumbra {
namespace {

// Holds the state of a single parse. The position, line number and tables of used IDs are never
// reset, so each text needs a reader of its own.
class ProjectReader {
 public:
  // Keeps references to all three arguments, not copies, so they must outlive the reader.
  ProjectReader(const std::string& text, const std::string& file_name, const IdNameStubs& stubs)
      : text_(text), file_name_(file_name), stubs_(stubs) {}

  // As ParseProject.
  bool Read(Project* project, std::string* message);

 private:
  // Moves to the next line. Returns false at the end of the text (`at_end_` set) or on a
  // broken line (a message then set).
  bool NextLine();
  // Stores the message for the current line_number_ and returns false, so that callers can write
  // "return Fail(...)".
  bool Fail(const std::string& what);
  bool FailFields(const LineFields& fields) { return Fail(fields.error()); }
  bool ReadHeader(Project* project);
  bool ReadTreeLine();
  bool ReadInfo(LineFields* fields, ProjectNode* object);
  bool ReadObject(const std::string& keyword, LineFields* fields, ProjectNode* node);
  bool CheckPlace(NodeKind kind, const ProjectNode& parent, const std::string& type_name);
  bool CheckName(const std::string& name);
  bool CheckIdName(const ProjectNode& node);
  bool GiveDefaultIdNames(ProjectNode* node);
  bool IdNameTaken(const std::string& id_name) const;

  const std::string& text_;
  const std::string& file_name_;
  const IdNameStubs& stubs_;
  size_t pos_ = 0;
  int line_number_ = 0;
  bool at_end_ = false;
  std::string line_;
  std::string message_;
  // These point into the Project that Read fills, so they are good only until it is moved out. An
  // object at depth N has N ancestors here: the root at index 0, a group at index 1.
  std::vector<ProjectNode*> path_;   // the last object and its ancestors, the root first
  bool info_may_follow_ = false;     // the line before was an object
  std::map<int32_t, int> id_lines_;  // IDs in use and their lines
  // The ID names that file objects give themselves, with their lines; then, as they are made,
  // the default ones. Keyed by zyrbase::IdNameKey, so that names of one target meet.
  std::unordered_map<std::string, int> id_name_lines_;
  std::set<int> default_id_name_lines_;  // the lines of file objects without IDName
};

bool ProjectReader::Fail(const std::string& what) {
  message_ = RefusalAt(file_name_, line_number_, what);
  return false;
}

// The line number goes up before the end test, so a complaint about a missing line names the line
// where it was expected: 1 for an empty file.
bool ProjectReader::NextLine() {
  ++line_number_;
  if (pos_ == text_.size()) {
    at_end_ = true;
    return false;
  }
  const size_t end = text_.find('\n', pos_);
  // Even the last line must end in a line feed; text after the final one is refused, not read as a
  // line.
  if (end == std::string::npos) return Fail("the line has no line end: the file is cut short");
  size_t length = end - pos_;
  // Accepts both line endings. The length test keeps an empty line from looking at the byte before
  // it, and the limit below then counts no carriage return.
  if (length > 0 && text_[end - 1] == '\r') --length;
  if (length > kMaxLineLength) {
    return Fail("the line is longer than " + std::to_string(kMaxLineLength) + " characters");
  }
  line_.assign(text_, pos_, length);
  pos_ = end + 1;
  if (line_.find('\r') != std::string::npos) return Fail("a carriage return inside the line");
  if (line_.find('\0') != std::string::npos) return Fail("a NUL byte in the line");
  return true;
}

// Builds into a local Project, so *project keeps its old value on failure.
bool ProjectReader::Read(Project* project, std::string* message) {
  Project read;
  bool ok = ReadHeader(&read);
  while (ok && NextLine()) ok = ReadTreeLine();
  // A file object without IDName gets its default only now, when every ID name written in
  // the file is known: it then never takes the name that a later line gives itself.
  if (ok && message_.empty()) ok = GiveDefaultIdNames(&read.root);
  // NextLine also returns false on a broken line, which ends the loop with ok still true; only the
  // message tells that from the end of the text.
  if (!ok || !message_.empty()) {
    *message = message_;
    return false;
  }
  *project = std::move(read);
  return true;
}

bool ProjectReader::ReadHeader(Project* project) {
  // At the end of the text NextLine sets no message, so one is made here; on a broken line its own
  // message must stand.
  if (!NextLine()) return at_end_ ? Fail("the file is empty") : false;
  if (line_ != "Lumbra project") {
    return Fail("not a project file: the first line must be \"Lumbra project\"");
  }
  if (!NextLine()) return at_end_ ? Fail("expected \"Version N\"; the file ends here") : false;
  LineFields version(line_);
  std::string keyword;
  if (!version.Word(&keyword, "\"Version N\"") || keyword != "Version") {
    return Fail("expected \"Version N\"");
  }
  if (!version.Blank() || !version.Integer(&project->version, "Version") || !version.End()) {
    return FailFields(version);
  }
  if (project->version < kOldestVersion || project->version > zyrbase::kArchiveVersion) {
    return Fail("version " + std::to_string(project->version) + " is not one this host reads (" +
                std::to_string(kOldestVersion) + " to " +
                std::to_string(zyrbase::kArchiveVersion) + ")");
  }
  // Output is optional and accepted only on the first pass. After it the flag is false, so a
  // second Output line gets "expected Root".
  for (bool output_allowed = true;; output_allowed = false) {
    if (!NextLine()) return at_end_ ? Fail("the file ends before its Root line") : false;
    LineFields fields(line_);
    if (!fields.Word(&keyword, "Output or Root")) return FailFields(fields);
    if (keyword == "Output" && output_allowed) {
      if (!fields.Blank() || !fields.String(&project->output, "the output folder") ||
          !fields.End()) {
        return FailFields(fields);
      }
      continue;
    }
    if (keyword != "Root") {
      return Fail(output_allowed ? "expected Output or Root" : "expected Root");
    }
    if (!fields.Blank() || !fields.String(&project->root.name, "the project's name") ||
        !fields.End()) {
      return FailFields(fields);
    }
    if (!CheckName(project->root.name)) return false;
    project->root.kind = NodeKind::Root;
    project->root.line = line_number_;
    // The root becomes the only open ancestor, which lets the first tree line stand at depth 1.
    path_.assign(1, &project->root);
    // The root may have an Info line too.
    info_may_follow_ = true;
    return true;
  }
}

bool ProjectReader::ReadTreeLine() {
  const size_t indent = line_.find_first_not_of(' ');
  if (indent == std::string::npos) return Fail("an empty line");
  if (line_[indent] == '\t') return Fail("a tab in the indentation");
  if (indent % 2 != 0) return Fail("indentation is not a multiple of two blanks");
  const size_t depth = indent / 2;
  // LineFields keeps a reference to its text, so the substring needs a variable that lives as long
  // as the fields.
  const std::string rest = line_.substr(indent);
  LineFields fields(rest);
  std::string keyword;
  if (!fields.Word(&keyword, "a keyword")) return FailFields(fields);
  const bool known = keyword == "Group" || keyword == "Folder" || keyword == "File" ||
                     keyword == "Info" || keyword == "Root";
  if (!known) return Fail("unknown keyword " + Quoted(keyword));
  if (depth == 0) {
    return Fail(keyword == "Root" ? "a second Root" : "a line outside the Root, at the top level");
  }
  // The limit also bounds the recursion of GiveDefaultIdNames.
  if (depth > static_cast<size_t>(kMaxDepth)) {
    return Fail("nested deeper than " + std::to_string(kMaxDepth) + " levels");
  }
  if (keyword == "Info") {
    // After an object at depth N, path_ holds N + 1 entries, so its Info must stand at depth N +
    // 1. The flag is cleared below, which refuses a second Info for the same object.
    if (!info_may_follow_ || depth != path_.size()) {
      return Fail("an Info line must follow its object directly, one level deeper");
    }
    info_may_follow_ = false;
    return ReadInfo(&fields, path_.back());
  }
  if (keyword == "Root") return Fail("a second Root");
  // After a group, path_ holds two entries: depth 2 is a child of the group, depth 1 the next
  // group, and depth 3 is refused here.
  if (depth > path_.size()) return Fail("indented more than one level below the line above");
  // Closes the objects at this depth and deeper, leaving the new node's parent last. Depth is at
  // least 1, so the root stays. This must come before the push into children, which may move the
  // siblings that path_ pointed to.
  path_.resize(depth);
  ProjectNode node;
  if (!ReadObject(keyword, &fields, &node)) return false;
  ProjectNode* parent = path_.back();
  // Names must differ only among the children of one parent, compared exactly; the same name may
  // stand elsewhere in the tree.
  for (const ProjectNode& sibling : parent->children) {
    if (sibling.name == node.name) {
      return Fail(Quoted(node.name) + " is already in " + Quoted(parent->name) + " on line " +
                  std::to_string(sibling.line));
    }
  }
  parent->children.push_back(std::move(node));
  path_.push_back(&parent->children.back());
  info_may_follow_ = true;
  return true;
}

bool ProjectReader::CheckPlace(NodeKind kind, const ProjectNode& parent,
                               const std::string& type_name) {
  if (parent.kind == NodeKind::File) return Fail("nothing but its Info stands below a File");
  if (kind == NodeKind::Group && parent.kind != NodeKind::Root) {
    return Fail("a Group must stand directly below the Root");
  }
  if (kind == NodeKind::Folder && parent.kind == NodeKind::Root) {
    return Fail("a Folder must stand inside a group");
  }
  if (kind == NodeKind::File) {
    if (parent.kind == NodeKind::Root) return Fail("a File must stand inside a group");
    // The parent is a Group or a Folder here, and a Folder cannot stand below the Root, so index 1
    // exists and is the group however deep the File lies.
    const std::string& group_type = path_[1]->type_name;
    if (type_name != group_type) {
      return Fail("the File's type " + Quoted(type_name) + " is not its group's type " +
                  Quoted(group_type));
    }
  }
  return true;
}

bool ProjectReader::ReadObject(const std::string& keyword, LineFields* fields,
                               ProjectNode* node) {
  node->line = line_number_;
  node->kind = keyword == "Group"  ? NodeKind::Group
               : keyword == "File" ? NodeKind::File
                                   : NodeKind::Folder;
  // A Folder has neither type nor ID, and its line ends after the name.
  const bool typed = node->kind != NodeKind::Folder;
  if (!fields->Blank()) return FailFields(*fields);
  if (typed && !(fields->Word(&node->type_name, "a type name") && fields->Blank())) {
    return FailFields(*fields);
  }
  if (!fields->String(&node->name, "the name")) return FailFields(*fields);
  if (!CheckName(node->name)) return false;
  if (!CheckPlace(node->kind, *path_.back(), node->type_name)) return false;
  // The first line that no loaded plug-in can serve is the group's.
  if (node->kind == NodeKind::Group && stubs_.find(node->type_name) == stubs_.end()) {
    return Fail("no plug-in registers the type " + Quoted(node->type_name));
  }
  if (!typed) return fields->End() || FailFields(*fields);
  if (!fields->Blank() || !fields->Literal("ID=") || !fields->Integer(&node->id, "ID")) {
    return FailFields(*fields);
  }
  bool has_id_name = false;
  // Both fields are optional, but IDName must come before Source. Whatever is left over, such as
  // the two in the other order, fails at End below.
  if (node->kind == NodeKind::File && !fields->AtEnd()) {
    if (!fields->Blank()) return FailFields(*fields);
    if (fields->Peek("IDName=")) {
      if (!fields->Literal("IDName=") || !fields->String(&node->id_name, "the ID name")) {
        return FailFields(*fields);
      }
      if (node->id_name.empty()) return Fail("the ID name is empty");
      has_id_name = true;
      if (!fields->AtEnd() && !fields->Blank()) return FailFields(*fields);
    }
    if (fields->Peek("Source=") &&
        !(fields->Literal("Source=") && fields->String(&node->source, "the source"))) {
      return FailFields(*fields);
    }
  }
  if (!fields->End()) return FailFields(*fields);
  // Groups and files share one set of IDs across the whole project.
  const auto used = id_lines_.find(node->id);
  if (used != id_lines_.end()) {
    return Fail("ID " + std::to_string(node->id) + " is already used on line " +
                std::to_string(used->second));
  }
  id_lines_[node->id] = line_number_;
  if (node->kind == NodeKind::File && has_id_name) {
    if (!CheckIdName(*node)) return false;
    id_name_lines_.emplace(zyrbase::IdNameKey(node->id_name), line_number_);
  }
  if (node->kind == NodeKind::File && !has_id_name) {
    // The group's type has a stub: a group of another type was refused at its line.
    node->id_name = zyrbase::DefaultIdName(stubs_.at(node->type_name), node->source);
    if (node->id_name.size() > kMaxStringLength) {
      return Fail("the ID name made from the source is longer than " +
                  std::to_string(kMaxStringLength) + " characters");
    }
    default_id_name_lines_.insert(line_number_);
  }
  return true;
}

bool ProjectReader::CheckName(const std::string& name) {
  if (name.empty()) return Fail("the name is empty");
  // "/" separates the names of a tree path on the command line.
  if (name.find('/') != std::string::npos) {
    return Fail("the name " + Quoted(name) + " holds a \"/\"");
  }
  return true;
}

bool ProjectReader::IdNameTaken(const std::string& id_name) const {
  return id_name_lines_.count(zyrbase::IdNameKey(id_name)) != 0;
}

bool ProjectReader::CheckIdName(const ProjectNode& node) {
  if (!zyrbase::IsIdentifier(node.id_name)) {
    return Fail("the ID name " + Quoted(node.id_name) +
                " is not a C identifier (letters, digits and \"_\", not beginning with a digit)");
  }
  // Two file objects of one ID name would write one target.
  const auto used = id_name_lines_.find(zyrbase::IdNameKey(node.id_name));
  if (used != id_name_lines_.end()) {
    return Fail("the ID name " + Quoted(node.id_name) + " is already used on line " +
                std::to_string(used->second));
  }
  return true;
}

// Visits parents before children and siblings in file order, so of two equal defaults the earlier
// line is served first.
bool ProjectReader::GiveDefaultIdNames(ProjectNode* node) {
  if (node->kind == NodeKind::File && default_id_name_lines_.count(node->line) != 0) {
    // Reading has reached the end of the text, so the number is set back for Fail to name the
    // object's own line.
    line_number_ = node->line;
    if (!zyrbase::IsIdentifier(node->id_name)) {
      return Fail("the ID name " + Quoted(node->id_name) +
                  " made from the source is not a C identifier");
    }
    node->id_name = zyrbase::UniqueIdName(
        node->id_name, [this](const std::string& name) { return IdNameTaken(name); });
    // Checked again because UniqueIdName may have returned another name than the one measured in
    // ReadObject.
    if (node->id_name.size() > kMaxStringLength) {
      return Fail("the ID name made from the source is longer than " +
                  std::to_string(kMaxStringLength) + " characters");
    }
    // Entered at once, so that the next default sees this name as taken.
    id_name_lines_.emplace(zyrbase::IdNameKey(node->id_name), node->line);
  }
  for (ProjectNode& child : node->children) {
    if (!GiveDefaultIdNames(&child)) return false;
  }
  return true;
}

bool ProjectReader::ReadInfo(LineFields* fields, ProjectNode* object) {
  object->has_info = true;
  if (!fields->Blank() || !fields->Word(&object->info.type_name, "the info type name")) {
    return FailFields(*fields);
  }
  // Each round takes one blank and one key=value pair, so a line with the type name alone gives no
  // integers.
  while (!fields->AtEnd()) {
    zyrbase::KeyedInteger integer;
    if (!fields->Blank() || !fields->Word(&integer.key, "a key") || !fields->Literal("=") ||
        !fields->Integer(&integer.value, "the value")) {
      return FailFields(*fields);
    }
    if (!zyrbase::IsValidIntegerKey(integer.key)) {
      return Fail("the key " + Quoted(integer.key) + " does not begin with a letter");
    }
    object->info.integers.push_back(std::move(integer));
  }
  return true;
}

}  // namespace

bool ParseProject(const std::string& text, const std::string& file_name,
                  const IdNameStubs& stubs, Project* project, std::string* message) {
  return ProjectReader(text, file_name, stubs).Read(project, message);
}

}  // namespace lumbra
