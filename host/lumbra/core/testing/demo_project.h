// The demo project of the tests, as text and as the tree it reads into.
#pragma once

#include <string>

#include "host/lumbra/core/project_reader.h"
#include "host/lumbra/core/project_tree.h"

namespace project_testing {

// Maps each resource type to the start of its ID names. With these stubs the palette file
// "Default", which has no IDName in DemoText, reads as ID_PAL_DEFAULT.
inline const lumbra::IdNameStubs kStubs = {{"Sound", "ID_WAV_"}, {"Palette", "ID_PAL_"}};

// The demo project's lines, each ended by `line_end`; the palette file has no IDName.
inline std::string DemoText(const std::string& line_end) {
  // The position of a line here, counted from 1, is the `line` of its node in DemoProject. Adding
  // or moving a line means changing those numbers and the line numbers in the messages the tests
  // expect.
  const char* const lines[] = {
      "Lumbra project",
      "Version 24",
      "Output \"build\"",
      "Root \"Demo\"",
      "  Group Sound \"Sounds\" ID=1000",
      "    Info Sound CompressionRate=-1 AudibilityLimit=5 FadeOutTime=200 StreamLimit=-1",
      "    Folder \"Effects\"",
      "      File Sound \"Hello\" ID=1001 IDName=\"ID_WAV_HELLO\" Source=\"sounds\\hello.wav\"",
      "  Group Palette \"Palettes\" ID=2000",
      "    File Palette \"Default\" ID=2001 Source=\"palettes\\default.pal\"",
  };
  std::string text;
  // The last line gets its line end too.
  for (const char* line : lines) text += std::string(line) + line_end;
  return text;
}

// Sets the fields that the tests give for any kind of node; info, children, ID name and source
// keep their defaults. A kind without a type or an ID is passed "" and 0, as the reader leaves
// them.
inline lumbra::ProjectNode Node(lumbra::NodeKind kind, const std::string& type_name,
                                const std::string& name, int32_t id, int line) {
  lumbra::ProjectNode node;
  node.kind = kind;
  node.type_name = type_name;
  node.name = name;
  node.id = id;
  node.line = line;
  return node;
}

inline lumbra::ProjectNode FileNode(const std::string& type_name, const std::string& name,
                                    int32_t id, const std::string& id_name,
                                    const std::string& source, int line) {
  lumbra::ProjectNode node = Node(lumbra::NodeKind::File, type_name, name, id, line);
  node.id_name = id_name;
  node.source = source;
  return node;
}

// The tree of DemoText, spelled out field by field.
inline lumbra::Project DemoProject() {
  using lumbra::NodeKind;
  lumbra::Project project;
  // Written as a number, like the "Version 24" of the text, and not taken from the default in
  // Project.
  project.version = 24;
  project.output = "build";
  project.root = Node(NodeKind::Root, "", "Demo", 0, 4);
  lumbra::ProjectNode sounds = Node(NodeKind::Group, "Sound", "Sounds", 1000, 5);
  sounds.has_info = true;
  sounds.info.type_name = "Sound";
  sounds.info.integers = {
      {"CompressionRate", -1}, {"AudibilityLimit", 5}, {"FadeOutTime", 200}, {"StreamLimit", -1}};
  lumbra::ProjectNode effects = Node(NodeKind::Folder, "", "Effects", 0, 7);
  effects.children.push_back(
      FileNode("Sound", "Hello", 1001, "ID_WAV_HELLO", "sounds\\hello.wav", 8));
  // push_back copies the node with its subtree, so the file had to be in `effects` before this; a
  // later change to `effects` would not reach the tree.
  sounds.children.push_back(effects);
  lumbra::ProjectNode palettes = Node(NodeKind::Group, "Palette", "Palettes", 2000, 9);
  // The text gives this file no ID name; the one here is what the reader must supply.
  palettes.children.push_back(
      FileNode("Palette", "Default", 2001, "ID_PAL_DEFAULT", "palettes\\default.pal", 10));
  project.root.children = {sounds, palettes};
  return project;
}

}  // namespace project_testing
