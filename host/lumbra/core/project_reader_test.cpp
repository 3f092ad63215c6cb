/*
 * Feeds project texts held in memory to ParseProject and compares the tree or the one-line message
 * that comes back. Accepted texts are checked for values, line numbers, made-up ID names and the
 * exact bounds; refused ones stand in a table that pairs a broken text with its full message.
 * Small helpers supply the common header and group lines, so the line numbers expected in the
 * messages depend on how many lines those helpers hold.
 */
#include "host/lumbra/core/project_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/lumbra/core/testing/demo_project.h"

namespace {

using lumbra::NodeKind;
using lumbra::Project;
using project_testing::DemoProject;
using project_testing::DemoText;
using project_testing::kStubs;

// The lines joined with LF, each ended by one.
std::string Lines(const std::vector<std::string>& lines) {
  // The last line gets its line end too; without it the reader would refuse the text as cut short.
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// The header and Root lines that begin most cases.
std::string Head() { return "Lumbra project\nVersion 24\nOutput \"build\"\nRoot \"Demo\"\n"; }

// What one call gave back. `message` stays empty on success, and `project` stays at its default on
// a refusal.
struct Parsed {
  bool ok;
  Project project;
  std::string message;
};

// The file name is fixed, which is why the expected messages begin with "demo.lpj". Tests that
// need a type outside `kStubs` pass their own stubs.
Parsed Parse(const std::string& text, const lumbra::IdNameStubs& stubs = kStubs) {
  Parsed parsed{false, {}, ""};
  parsed.ok = lumbra::ParseProject(text, "demo.lpj", stubs, &parsed.project, &parsed.message);
  return parsed;
}

TEST(ParseProject, ReadsTheDemoWithLfOrCrLfLines) {
  for (const std::string line_end : {"\n", "\r\n"}) {
    const Parsed parsed = Parse(DemoText(line_end));
    // Stops the test on a refusal, since the lines below index into children that would not be
    // there.
    ASSERT_TRUE(parsed.ok) << parsed.message;
    EXPECT_EQ(parsed.project, DemoProject());
    const lumbra::ProjectNode& root = parsed.project.root;
    EXPECT_EQ(root.line, 4);
    EXPECT_EQ(root.children[0].children[0].children[0].line, 8);
    EXPECT_EQ(root.children[1].children[0].line, 10);
  }
  // Lines of either ending in one file.
  std::string mixed = DemoText("\n");
  // Changes the first line end alone, so the first line ends in CR LF and the others in LF.
  mixed.replace(mixed.find('\n'), 1, "\r\n");
  EXPECT_TRUE(Parse(mixed).ok);
}

// A backslash is an ordinary character in the format, and a double quote is written twice. Under
// the C++ escapes the Output line reads "C:\out ""x""\", so the backslash before the last quote
// does not keep the string from closing there.
TEST(ParseProject, StringsKeepBackslashesAndDoubledQuotes) {
  const Parsed parsed = Parse(Lines({
      "Lumbra project", "Version 24", "Output \"C:\\out \"\"x\"\"\\\"",
      "Root \"Say \"\"Hi\"\"\"",
      "  Group Sound \" \" ID=-2147483648",
      "    File Sound \"\"\"\" ID=2147483647 Source=\"\\\\server\\s\"\"q.wav\"",
  }));
  ASSERT_TRUE(parsed.ok) << parsed.message;
  EXPECT_EQ(parsed.project.output, "C:\\out \"x\"\\");
  EXPECT_EQ(parsed.project.root.name, "Say \"Hi\"");
  const lumbra::ProjectNode& group = parsed.project.root.children[0];
  // A single blank is a valid name; only an empty one or one with a slash is refused.
  EXPECT_EQ(group.name, " ");
  // Both ends of the 32-bit range are accepted as IDs, negative ones included.
  EXPECT_EQ(group.id, INT32_MIN);
  // Four double quotes in the file: the outer two delimit the string, the inner two stand for one
  // character.
  EXPECT_EQ(group.children[0].name, "\"");
  EXPECT_EQ(group.children[0].id, INT32_MAX);
  EXPECT_EQ(group.children[0].source, "\\\\server\\s\"q.wav");
  // The base name begins after the last backslash, here s"q.wav. The extension goes, the letters
  // become capitals and the quote becomes "_", which gives S_Q after the stub.
  EXPECT_EQ(group.children[0].id_name, "ID_WAV_S_Q");
}

TEST(ParseProject, OptionalFieldsAndLines) {
  // Leaves out what may be left out: the Output line, the integers of an Info, the IDName, the
  // Source, and both of these at once. It also has an older version number and an Info below the
  // Root itself.
  const Parsed parsed = Parse(Lines({
      "Lumbra project", "Version 23", "Root \"Old\"", "  Info Sound StreamLimit=7",
      "  Group Sound \"Sounds\" ID=1", "    Info Sound", "    File Sound \"No source\" ID=2",
      "    File Sound \"Named\" ID=3 IDName=\"ID_OWN\"",
  }));
  ASSERT_TRUE(parsed.ok) << parsed.message;
  const Project& project = parsed.project;
  EXPECT_EQ(project.version, 23);
  // A missing Output line leaves the folder empty and is no error.
  EXPECT_EQ(project.output, "");
  ASSERT_TRUE(project.root.has_info);
  EXPECT_EQ(project.root.info.integers, (std::vector<zyrbase::KeyedInteger>{{"StreamLimit", 7}}));
  const lumbra::ProjectNode& group = project.root.children[0];
  ASSERT_TRUE(group.has_info);
  EXPECT_EQ(group.info.type_name, "Sound");
  // An Info with a type name and no integers still counts as present, so `has_info` and an empty
  // list occur together.
  EXPECT_TRUE(group.info.integers.empty());
  // With no source there is no base name to add, so the stub alone is the ID name; it passes as a
  // C identifier.
  EXPECT_EQ(group.children[0].id_name, "ID_WAV_");
  EXPECT_EQ(group.children[0].source, "");
  EXPECT_EQ(group.children[1].id_name, "ID_OWN");
}

// A file object without IDName takes its default ID name, with "_2", "_3", ... where another
// file object has it already, one written on a later line included.
TEST(ParseProject, DefaultIdNamesAreMadeUnique) {
  // A takes ID_WAV_HELLO. B has the same base name apart from letter case and gets "_2". C writes
  // "_3" itself, so D finds the plain name, "_2" and "_3" taken and gets "_4". E would be
  // ID_WAV_BANG, but F, on a later line and in another group, has that name in small letters, so E
  // gets "_2".
  const Parsed parsed = Parse(Lines({
      "Lumbra project", "Version 24", "Root \"Demo\"", "  Group Sound \"Sounds\" ID=1",
      "    File Sound \"A\" ID=2 Source=\"hello.wav\"",
      "    File Sound \"B\" ID=3 Source=\"other\\Hello.wav\"",
      "    File Sound \"C\" ID=4 IDName=\"ID_WAV_HELLO_3\" Source=\"c.wav\"",
      "    File Sound \"D\" ID=5 Source=\"hello.wav\"",
      "    File Sound \"E\" ID=6 Source=\"bang.wav\"",
      "  Group Palette \"Palettes\" ID=7",
      "    File Palette \"F\" ID=8 IDName=\"id_wav_bang\" Source=\"f.pal\"",
  }));
  ASSERT_TRUE(parsed.ok) << parsed.message;
  const lumbra::ProjectNode& sounds = parsed.project.root.children[0];
  std::vector<std::string> names;
  for (const lumbra::ProjectNode& file : sounds.children) names.push_back(file.id_name);
  EXPECT_EQ(names, (std::vector<std::string>{"ID_WAV_HELLO", "ID_WAV_HELLO_2", "ID_WAV_HELLO_3",
                                              "ID_WAV_HELLO_4", "ID_WAV_BANG_2"}));
  // The written name keeps its small letters; it is the default that gives way, although its line
  // comes first.
  EXPECT_EQ(parsed.project.root.children[1].children[0].id_name, "id_wav_bang");
}

// The Group is at depth 1, the Folders at 2 to 31 and the File at 32, the deepest level allowed.
// The Folders can all be named "F" because a name must be unique among siblings only.
TEST(ParseProject, NestingUpToTheBound) {
  std::vector<std::string> lines = {"Lumbra project", "Version 24", "Root \"Deep\"",
                                    "  Group Sound \"G\" ID=1"};
  for (int depth = 2; depth < lumbra::kMaxDepth; ++depth) {
    lines.push_back(std::string(2 * depth, ' ') + "Folder \"F\"");
  }
  lines.push_back(std::string(2 * lumbra::kMaxDepth, ' ') + "File Sound \"S\" ID=2");
  EXPECT_TRUE(Parse(Lines(lines)).ok);
  lines.back() = std::string(2 * lumbra::kMaxDepth, ' ') + "Folder \"F\"";
  lines.push_back(std::string(2 * lumbra::kMaxDepth + 2, ' ') + "File Sound \"S\" ID=2");
  EXPECT_EQ(Parse(Lines(lines)).message, "demo.lpj(36): nested deeper than 32 levels");
}

// One refused text: `what` labels the case in a failure report, and `message` is the whole
// expected message, with file name and line.
struct Refusal {
  const char* what;
  std::string text;
  std::string message;
};

// Must stay above `kRefusals`: both are built at program start in the order they are defined, and
// the table's texts are put together from this string.
const std::string kGroup = "  Group Sound \"Sounds\" ID=1000\n";

const Refusal kRefusals[] = {
    // Truncated.
    {"empty file", "", "demo.lpj(1): the file is empty"},
    {"cut inside the first line", "Lumbra pro",
     "demo.lpj(1): the line has no line end: the file is cut short"},
    {"cut after the first line", "Lumbra project\n",
     "demo.lpj(2): expected \"Version N\"; the file ends here"},
    {"cut before the Root", "Lumbra project\nVersion 24\nOutput \"build\"\n",
     "demo.lpj(4): the file ends before its Root line"},
    {"last line without line end", Head() + "  Group Sound \"Sounds\" ID=1000",
     "demo.lpj(5): the line has no line end: the file is cut short"},
    {"a bare carriage return ends the text", Head() + kGroup + "\r",
     "demo.lpj(6): the line has no line end: the file is cut short"},
    // Garbled.
    {"wrong first line", "Lumbra project \nVersion 24\nRoot \"D\"\n",
     "demo.lpj(1): not a project file: the first line must be \"Lumbra project\""},
    {"no version line", "Lumbra project\nRoot \"D\"\n", "demo.lpj(2): expected \"Version N\""},
    {"version not a number", "Lumbra project\nVersion 2x\nRoot \"D\"\n",
     "demo.lpj(2): Version: \"2x\" is not an integer"},
    {"version from a newer host", "Lumbra project\nVersion 25\nRoot \"D\"\n",
     "demo.lpj(2): version 25 is not one this host reads (1 to 24)"},
    {"version 0", "Lumbra project\nVersion 0\nRoot \"D\"\n",
     "demo.lpj(2): version 0 is not one this host reads (1 to 24)"},
    {"two Output lines", "Lumbra project\nVersion 24\nOutput \"a\"\nOutput \"b\"\nRoot \"D\"\n",
     "demo.lpj(4): expected Root"},
    {"something else before the Root", "Lumbra project\nVersion 24\nGroup Sound \"S\" ID=1\n",
     "demo.lpj(3): expected Output or Root"},
    {"indented Root", "Lumbra project\nVersion 24\n  Root \"D\"\n",
     "demo.lpj(3): expected Output or Root"},
    {"unknown keyword", Head() + "  Grupe Sound \"Sounds\" ID=1000\n",
     "demo.lpj(5): unknown keyword \"Grupe\""},
    {"an empty line", Head() + "\n" + kGroup, "demo.lpj(5): an empty line"},
    {"a line of blanks", Head() + "    \r\n", "demo.lpj(5): an empty line"},
    {"a tab", Head() + "\tGroup Sound \"S\" ID=1\n", "demo.lpj(5): a tab in the indentation"},
    {"odd indentation", Head() + "   Group Sound \"S\" ID=1\n",
     "demo.lpj(5): indentation is not a multiple of two blanks"},
    {"a child two levels deeper", Head() + kGroup + "      Folder \"F\"\n",
     "demo.lpj(6): indented more than one level below the line above"},
    {"a carriage return inside a line", Head() + "  Group Sound \"S\r\" ID=1\n",
     "demo.lpj(5): a carriage return inside the line"},
    {"a NUL byte", Head() + "  Group Sound \"S" + std::string(1, '\0') + "\" ID=1\n",
     "demo.lpj(5): a NUL byte in the line"},
    {"a blank at the end", Head() + "  Group Sound \"Sounds\" ID=1000 \n",
     "demo.lpj(5): a blank at the end of the line"},
    {"two blanks", Head() + "  Group Sound  \"Sounds\" ID=1000\n",
     "demo.lpj(5): two blanks between fields"},
    {"unterminated string", Head() + "  Group Sound \"Sounds ID=1000\n",
     "demo.lpj(5): unterminated string: the name has no closing double quote"},
    {"a quote doubled at the end", Head() + "  Folder \"F\"\"\n",
     "demo.lpj(5): unterminated string: the name has no closing double quote"},
    {"name without quotes", Head() + "  Group Sound Sounds ID=1000\n",
     "demo.lpj(5): expected the name in double quotes"},
    {"non-numeric ID", Head() + "  Group Sound \"Sounds\" ID=1e3\n",
     "demo.lpj(5): ID: \"1e3\" is not an integer"},
    {"empty ID", Head() + "  Group Sound \"Sounds\" ID=\n",
     "demo.lpj(5): ID: \"\" is not an integer"},
    {"ID out of range", Head() + "  Group Sound \"Sounds\" ID=2147483648\n",
     "demo.lpj(5): ID: \"2147483648\" is out of range (-2147483648 to 2147483647)"},
    {"ID of many digits", Head() + "  Group Sound \"Sounds\" ID=-99999999999999999999999\n",
     "demo.lpj(5): ID: \"-99999999999999999999999\" is out of range (-2147483648 to "
     "2147483647)"},
    {"Info value out of range", Head() + kGroup + "    Info Sound StreamLimit=-2147483649\n",
     "demo.lpj(6): the value: \"-2147483649\" is out of range (-2147483648 to 2147483647)"},
    {"Info value not a number", Head() + kGroup + "    Info Sound StreamLimit=+5\n",
     "demo.lpj(6): the value: \"+5\" is not an integer"},
    {"Info key of a digit first", Head() + kGroup + "    Info Sound 5Limit=5\n",
     "demo.lpj(6): the key \"5Limit\" does not begin with a letter"},
    {"Info key without value", Head() + kGroup + "    Info Sound StreamLimit\n",
     "demo.lpj(6): expected \"=\""},
    {"Info not after its object", Head() + kGroup + "    Folder \"F\"\n    Info Sound\n",
     "demo.lpj(7): an Info line must follow its object directly, one level deeper"},
    {"Info at its object's level", Head() + kGroup + "  Info Sound\n",
     "demo.lpj(6): an Info line must follow its object directly, one level deeper"},
    {"a second Info", Head() + kGroup + "    Info Sound\n    Info Sound\n",
     "demo.lpj(7): an Info line must follow its object directly, one level deeper"},
    {"a Group in a group", Head() + kGroup + "    Group Sound \"Inner\" ID=2\n",
     "demo.lpj(6): a Group must stand directly below the Root"},
    {"a Folder outside a group", Head() + "  Folder \"F\"\n",
     "demo.lpj(5): a Folder must stand inside a group"},
    {"a File outside a group", Head() + "  File Sound \"S\" ID=1 Source=\"s.wav\"\n",
     "demo.lpj(5): a File must stand inside a group"},
    {"something below a File", Head() + kGroup + "    File Sound \"S\" ID=1\n      Folder \"F\"\n",
     "demo.lpj(7): nothing but its Info stands below a File"},
    {"a File of another type", Head() + kGroup + "    File Palette \"P\" ID=1\n",
     "demo.lpj(6): the File's type \"Palette\" is not its group's type \"Sound\""},
    {"a second Root", Head() + "Root \"Again\"\n", "demo.lpj(5): a second Root"},
    {"a line outside the Root", Head() + kGroup + "Folder \"F\"\n",
     "demo.lpj(6): a line outside the Root, at the top level"},
    {"fields out of order",
     Head() + kGroup + "    File Sound \"S\" ID=1 Source=\"a\" IDName=\"B\"\n",
     "demo.lpj(6): unexpected text \"IDName=\"B\"\""},
    {"an unknown field", Head() + kGroup + "    File Sound \"S\" ID=1 Size=5\n",
     "demo.lpj(6): unexpected text \"Size=5\""},
    {"an empty IDName", Head() + kGroup + "    File Sound \"S\" ID=1 IDName=\"\"\n",
     "demo.lpj(6): the ID name is empty"},
    // A type that no plug-in registers: the group's line is named, whatever stands below it.
    {"a group of an unknown type",
     Head() + "  Group Script \"S\" ID=1\n    File Script \"S\" ID=2 Source=\"a.bas\"\n",
     "demo.lpj(5): no plug-in registers the type \"Script\""},
    {"an empty group of an unknown type", Head() + kGroup + "  Group Script \"S\" ID=2\n",
     "demo.lpj(6): no plug-in registers the type \"Script\""},
    // Names that the tree cannot address.
    {"an empty name", Head() + "  Group Sound \"\" ID=1\n", "demo.lpj(5): the name is empty"},
    {"an empty Folder name", Head() + kGroup + "    Folder \"\"\n",
     "demo.lpj(6): the name is empty"},
    {"an empty project name", "Lumbra project\nVersion 24\nRoot \"\"\n",
     "demo.lpj(3): the name is empty"},
    {"a name holding a slash", Head() + kGroup + "    File Sound \"a/b\" ID=2\n",
     "demo.lpj(6): the name \"a/b\" holds a \"/\""},
    {"two children of one name", Head() + kGroup + "    Folder \"F\"\n    Folder \"F\"\n",
     "demo.lpj(7): \"F\" is already in \"Sounds\" on line 6"},
    {"a file and a folder of one name",
     Head() + kGroup + "    Folder \"F\"\n      File Sound \"A\" ID=2\n    File Sound \"F\" ID=3\n",
     "demo.lpj(8): \"F\" is already in \"Sounds\" on line 6"},
    {"two groups of one name", Head() + kGroup + "  Group Palette \"Sounds\" ID=2\n",
     "demo.lpj(6): \"Sounds\" is already in \"Demo\" on line 5"},
    // ID names: C identifiers, one target each.
    {"an ID name that names a path",
     Head() + kGroup + "    File Sound \"S\" ID=2 IDName=\"..\\..\\escape\"\n",
     "demo.lpj(6): the ID name \"..\\..\\escape\" is not a C identifier (letters, digits and "
     "\"_\", not beginning with a digit)"},
    {"an ID name beginning with a digit",
     Head() + kGroup + "    File Sound \"S\" ID=2 IDName=\"9LIVES\"\n",
     "demo.lpj(6): the ID name \"9LIVES\" is not a C identifier (letters, digits and \"_\", not "
     "beginning with a digit)"},
    {"two files of one ID name",
     Head() + kGroup + "    File Sound \"A\" ID=2 IDName=\"ID_X\"\n" +
         "  Group Palette \"P\" ID=3\n    File Palette \"B\" ID=4 IDName=\"ID_X\"\n",
     "demo.lpj(8): the ID name \"ID_X\" is already used on line 6"},
    {"two ID names that differ in letter case only",
     Head() + kGroup + "    File Sound \"A\" ID=2 IDName=\"ID_X\"\n" +
         "    File Sound \"B\" ID=3 IDName=\"id_x\"\n",
     "demo.lpj(7): the ID name \"id_x\" is already used on line 6"},
    {"a Group without ID", Head() + "  Group Sound \"Sounds\"\n",
     "demo.lpj(5): the line ends too early"},
    // Duplicate IDs.
    {"a file with its group's ID", Head() + kGroup + "    File Sound \"S\" ID=1000\n",
     "demo.lpj(6): ID 1000 is already used on line 5"},
    {"two files of one ID",
     Head() + kGroup + "    File Sound \"A\" ID=7\n  Group Palette \"P\" ID=8\n"
                       "    File Palette \"B\" ID=7\n",
     "demo.lpj(8): ID 7 is already used on line 6"},
    // Over-long.
    {"a default ID name made unique above the bound",
     Head() + kGroup + "    File Sound \"S\" ID=2 Source=\"" + std::string(248, 'x') + ".wav\"\n" +
         "    File Sound \"T\" ID=3 Source=\"" + std::string(248, 'x') + ".wav\"\n",
     "demo.lpj(7): the ID name made from the source is longer than 255 characters"},
    {"a line above the bound", Head() + "  Folder \"" + std::string(2040, 'x') + "\"\n",
     "demo.lpj(5): the line is longer than 2048 characters"},
    {"a default ID name above the bound",
     Head() + kGroup + "    File Sound \"S\" ID=1 Source=\"" + std::string(249, 'x') + "\"\n",
     "demo.lpj(6): the ID name made from the source is longer than 255 characters"},
    {"a name above the bound", Head() + "  Group Sound \"" + std::string(256, 'x') + "\" ID=1\n",
     "demo.lpj(5): the name is longer than 255 characters"},
    {"a type name above the bound", Head() + "  Group " + std::string(65, 'T') + " \"S\" ID=1\n",
     "demo.lpj(5): a type name is longer than 64 characters"},
};

// Calls ParseProject directly, because Parse starts from a default Project and could not show that
// existing contents survive.
TEST(ParseProject, RefusesABrokenFileNamingTheLineAndChangingNothing) {
  for (const Refusal& c : kRefusals) {
    SCOPED_TRACE(c.what);
    // Begins with a full tree, so that a reader clearing or partly filling the target would be
    // noticed. Some cases fail late, such as a default ID name that is too long after its suffix,
    // when the new tree is already complete.
    Project project = DemoProject();
    std::string message;
    EXPECT_FALSE(lumbra::ParseProject(c.text, "demo.lpj", kStubs, &project, &message));
    // Compares the whole text, so a change of wording in the reader has to be made in the table
    // too.
    EXPECT_EQ(message, c.message);
    EXPECT_EQ(project, DemoProject());
  }
}

TEST(ParseProject, TheBoundsThemselvesAreAccepted) {
  // An Info line of exactly 2048 characters, and one of 2049.
  std::string info = "    Info Sound";
  // The start has 14 characters and each " A=10" adds 5: 14 + 406 * 5 = 2044, and the final " A=1"
  // makes 2048. The key A is repeated on purpose, as the reader accepts repeated keys.
  for (int i = 0; i < 406; ++i) info += " A=10";
  info += " A=1";
  ASSERT_EQ(info.size(), 2048u);
  const std::string longest_name(255, 'x');
  const std::string group =
      "  Group " + std::string(64, 'T') + " \"" + longest_name + "\" ID=1\r\n";
  // The group's type must have a stub or its line would be refused, so the 64-character type is
  // added to a copy of the common ones.
  lumbra::IdNameStubs stubs = kStubs;
  stubs[std::string(64, 'T')] = "ID_T_";
  // The CR LF is not part of the 2048 characters. The Info names Sound below a group of another
  // type, which the reader accepts.
  const Parsed accepted = Parse(Head() + group + info + "\r\n", stubs);
  ASSERT_TRUE(accepted.ok) << accepted.message;
  EXPECT_EQ(accepted.project.root.children[0].name, longest_name);
  // 406 entries from the loop and the last one, none merged although the keys are equal.
  EXPECT_EQ(accepted.project.root.children[0].info.integers.size(), 407u);
  // The extra "0" turns the last value from 1 into 10: still a valid field, so the length alone is
  // at fault.
  EXPECT_EQ(Parse(Head() + group + info + "0\r\n", stubs).message,
            "demo.lpj(6): the line is longer than 2048 characters");
  // A default ID name of 255 characters: "ID_WAV_" and 248 of the source.
  const Parsed sound = Parse(Head() + kGroup + "    File Sound \"S\" ID=2 Source=\"" +
                             std::string(248, 'x') + ".wav\"\n");
  ASSERT_TRUE(sound.ok) << sound.message;
  EXPECT_EQ(sound.project.root.children[0].children[0].id_name.size(), 255u);
}

// A project's own IDName is the user's choice and is kept as written, even where the default
// of the same source would differ; only a file without one gets the mended default.
TEST(DefaultIdName, AProjectsOwnIdNameIsKeptAsWritten) {
  // Both files have the same source, so the written IDName is the one thing that can make their ID
  // names differ.
  const std::string text =
      "Lumbra project\nVersion 24\nRoot \"Demo\"\n  Group Sound \"Sounds\" ID=1\n"
      "    File Sound \"Own\" ID=2 IDName=\"id_Own_x\" Source=\"hello-mono16.wav\"\n"
      "    File Sound \"Default\" ID=3 Source=\"hello-mono16.wav\"\n";
  lumbra::Project project;
  std::string message;
  ASSERT_TRUE(lumbra::ParseProject(text, "demo.lpj", {{"Sound", "ID_WAV_"}}, &project, &message))
      << message;
  const lumbra::ProjectNode& group = project.root.children.at(0);
  EXPECT_EQ(group.children.at(0).id_name, "id_Own_x");
  // The hyphen cannot stand in a C identifier and becomes "_"; the digits stay, and the letters
  // become capitals.
  EXPECT_EQ(group.children.at(1).id_name, "ID_WAV_HELLO_MONO16");
}

}  // namespace
