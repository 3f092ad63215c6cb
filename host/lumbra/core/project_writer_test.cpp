/*
 * Compares the writer's output to the byte with texts spelled out here, and parses those texts
 * again to show that reader and writer agree. The demo project covers the usual objects, and a
 * tree made by hand covers the extreme values and odd strings.
 */
#include "host/lumbra/core/project_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "host/lumbra/core/project_reader.h"
#include "host/lumbra/core/testing/demo_project.h"

namespace {

using lumbra::NodeKind;
using lumbra::Project;
using project_testing::DemoProject;
using project_testing::DemoText;
using project_testing::FileNode;
using project_testing::kStubs;
using project_testing::Node;

// The demo as the writer writes it: CR LF lines, the palette file with its ID name.
const char kDemoWritten[] =
    "Lumbra project\r\n"
    "Version 24\r\n"
    "Output \"build\"\r\n"
    "Root \"Demo\"\r\n"
    "  Group Sound \"Sounds\" ID=1000\r\n"
    "    Info Sound CompressionRate=-1 AudibilityLimit=5 FadeOutTime=200 StreamLimit=-1\r\n"
    "    Folder \"Effects\"\r\n"
    "      File Sound \"Hello\" ID=1001 IDName=\"ID_WAV_HELLO\" Source=\"sounds\\hello.wav\"\r\n"
    "  Group Palette \"Palettes\" ID=2000\r\n"
    "    File Palette \"Default\" ID=2001 IDName=\"ID_PAL_DEFAULT\" "
    "Source=\"palettes\\default.pal\"\r\n";

// Uses EXPECT_TRUE because ASSERT_TRUE works only in functions that return void. After a failed
// parse the test therefore goes on, and the caller's comparison fails as well.
Project ReadBack(const std::string& text) {
  Project project;
  std::string message;
  EXPECT_TRUE(lumbra::ParseProject(text, "again.lpj", project_testing::kStubs, &project, &message)) << message;
  return project;
}

TEST(FormatProject, WritesTheDemoInTheReadersFormat) {
  EXPECT_EQ(lumbra::FormatProject(DemoProject()), kDemoWritten);
  // What the writer wrote reads back as the tree and is written again to the byte.
  EXPECT_EQ(ReadBack(kDemoWritten), DemoProject());
  // Comparing trees leaves out the line numbers and cannot show a change in spelling; writing the
  // tree a second time shows that the bytes stay the same.
  EXPECT_EQ(lumbra::FormatProject(ReadBack(kDemoWritten)), kDemoWritten);
}

// Info objects stand on the Root, a Folder and a File here, one of them without integers, which
// gives a line of just the type name. The IDs and values include both ends of the 32-bit range.
TEST(FormatProject, QuotesNegativeValuesAndInfoEverywhere) {
  Project project;
  project.version = 23;
  project.output = "";
  project.root = Node(NodeKind::Root, "", "A \"quoted\" name", 0, 0);
  project.root.has_info = true;
  project.root.info.type_name = "Sound";
  lumbra::ProjectNode group = Node(NodeKind::Group, "Sound", "\"", INT32_MIN, 0);
  lumbra::ProjectNode folder = Node(NodeKind::Folder, "", " ", 0, 0);
  folder.has_info = true;
  folder.info = {"Sound", {{"StreamLimit", INT32_MAX}, {"FadeOutTime", -1}}};
  lumbra::ProjectNode file = FileNode("Sound", "x", -1, "ID_X", "", 0);
  file.has_info = true;
  // The type "Other" is not among the stubs, yet the text must read back: an info type need not be
  // a known resource type.
  file.info = {"Other", {{"K", 0}}};
  folder.children.push_back(file);
  group.children.push_back(folder);
  project.root.children.push_back(group);
  const std::string text = lumbra::FormatProject(project);
  EXPECT_EQ(text,
            "Lumbra project\r\nVersion 23\r\nOutput \"\"\r\n"
            "Root \"A \"\"quoted\"\" name\"\r\n"
            "  Info Sound\r\n"
            "  Group Sound \"\"\"\" ID=-2147483648\r\n"
            "    Folder \" \"\r\n"
            "      Info Sound StreamLimit=2147483647 FadeOutTime=-1\r\n"
            "      File Sound \"x\" ID=-1 IDName=\"ID_X\" Source=\"\"\r\n"
            "        Info Other K=0\r\n");
  EXPECT_EQ(ReadBack(text), project);
}

// The input differs from the output in two ways: its lines end in LF, and its palette file has no
// IDName. The tree keeps no line ends, and the ID name that the reader filled in is written out.
TEST(FormatProject, LfInputIsWrittenWithCrLf) {
  Project project;
  std::string message;
  ASSERT_TRUE(lumbra::ParseProject(DemoText("\n"), "demo.lpj", kStubs, &project, &message));
  EXPECT_EQ(lumbra::FormatProject(project), kDemoWritten);
}

}  // namespace
