/*
 * Turns a project into text: three header lines, then the tree in depth-first order, with the
 * depth as indentation. AppendNode appends to one shared string, writing an object, its info line
 * and then its children. It checks neither names nor values, so a tree that breaks the format's
 * rules still gives a text.
 */
#include "host/lumbra/core/project_writer.h"

namespace lumbra {
namespace {

constexpr char kLineEnd[] = "\r\n";

// A lone double quote becomes four: the opening one, the character written twice, and the closing
// one.
std::string QuotedString(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

void AppendNode(const ProjectNode& node, int depth, std::string* text) {
  // The Root has depth 0. Depth 33, one level beyond kMaxDepth, is still written, so a tree that
  // is too deep gives a text beyond the bound; leaving out what lies deeper limits the recursion.
  if (depth > kMaxDepth + 1) return;
  const std::string indent(2 * static_cast<size_t>(depth), ' ');
  switch (node.kind) {
    case NodeKind::Root:
      *text += indent + "Root " + QuotedString(node.name);
      break;
    case NodeKind::Group:
      *text += indent + "Group " + node.type_name + " " + QuotedString(node.name) +
               " ID=" + std::to_string(node.id);
      break;
    case NodeKind::Folder:
      *text += indent + "Folder " + QuotedString(node.name);
      break;
    case NodeKind::File:
      *text += indent + "File " + node.type_name + " " + QuotedString(node.name) +
               " ID=" + std::to_string(node.id) + " IDName=" + QuotedString(node.id_name) +
               " Source=" + QuotedString(node.source);
      break;
  }
  *text += kLineEnd;
  // has_info alone decides: a filled `info` without it is not written.
  if (node.has_info) {
    *text += indent + "  Info " + node.info.type_name;
    for (const zyrbase::KeyedInteger& integer : node.info.integers) {
      *text += " " + integer.key + "=" + std::to_string(integer.value);
    }
    *text += kLineEnd;
  }
  for (const ProjectNode& child : node.children) AppendNode(child, depth + 1, text);
}

}  // namespace

std::string FormatProject(const Project& project) {
  std::string text = std::string("Lumbra project") + kLineEnd;
  text += "Version " + std::to_string(project.version) + kLineEnd;
  text += "Output " + QuotedString(project.output) + kLineEnd;
  AppendNode(project.root, 0, &text);
  return text;
}

}  // namespace lumbra
