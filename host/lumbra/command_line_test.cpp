/*
 * Feeds argument lists to ParseLumbraCommandLine and compares the filled structure or the exact
 * error text, then compares the start of LumbraUsage's text with a literal. Each row of a table is
 * parsed into its own LumbraCommandLine and error string, so nothing left by one row can satisfy
 * the next. Error texts are compared whole: new wording, another mode in the table or a new order
 * of the parser's checks shows up as a failure here.
 */
#include "host/lumbra/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A row gives at least the first six values, up to profile; rebuild, group, name and source keep
// their defaults when it stops earlier. The values are matched by position, so a field added in
// the middle would shift those of the rows.
struct GoodCase {
  std::vector<std::string> args;
  LumbraMode mode;
  std::string project, object, pluginDir, profile;
  bool rebuild = false;
  std::string group{}, name{}, source{};
};

// Options and their values are taken out before operands are counted: in "demo.lpj /plugin-dir D
// Demo/Sounds /properties" the operands are demo.lpj and Demo/Sounds, and the mode is known only
// at the last argument. Giving the same mode twice, as in "/compile demo.lpj /compile", is
// accepted, since the parser refuses only a second, different mode.
TEST(CommandLine, ModesAndOptionsInAnyOrder) {
  const GoodCase cases[] = {
      {{}, LumbraMode::Window, "", "", "", ""},
      {{"demo.lpj"}, LumbraMode::Window, "demo.lpj", "", "", ""},
      {{"/profile", "p.ini", "demo.lpj", "/plugin-dir", "C:\\plugs"}, LumbraMode::Window,
       "demo.lpj", "", "C:\\plugs", "p.ini"},
      {{"/plugins"}, LumbraMode::Plugins, "", "", "", ""},
      {{"/plugin-dir", "D", "/plugins", "/profile", "P"}, LumbraMode::Plugins, "", "", "D", "P"},
      {{"/properties", "demo.lpj", "Demo/Sounds"}, LumbraMode::Properties, "demo.lpj",
       "Demo/Sounds", "", ""},
      {{"demo.lpj", "/plugin-dir", "D", "Demo/Sounds", "/properties"}, LumbraMode::Properties,
       "demo.lpj", "Demo/Sounds", "D", ""},
      {{"/help"}, LumbraMode::Help, "", "", "", ""},
      {{"/?"}, LumbraMode::Help, "", "", "", ""},
      {{"/compile", "demo.lpj", "/compile"}, LumbraMode::Compile, "demo.lpj", "", "", ""},
      {{"/rebuild", "demo.lpj", "/compile"}, LumbraMode::Compile, "demo.lpj", "", "", "", true},
      {{"/compile", "demo.lpj"}, LumbraMode::Compile, "demo.lpj", "", "", ""},
      {{"/preview", "demo.lpj", "Demo/A"}, LumbraMode::Preview, "demo.lpj", "Demo/A", "", ""},
      {{"/new-file", "demo.lpj", "Beeps", "New one", "new.bep"}, LumbraMode::NewFile,
       "demo.lpj", "", "", "", false, "Beeps", "New one", "new.bep"},
      {{"/open", "Demo/Tints/Default", "demo.lpj"}, LumbraMode::Window, "demo.lpj",
       "Demo/Tints/Default", "", ""},
  };
  for (const GoodCase& c : cases) {
    LumbraCommandLine line;
    std::string error;
    // A failed ASSERT leaves the whole test, so the rows after it are not tried; the parser's
    // message tells which row it was.
    ASSERT_TRUE(ParseLumbraCommandLine(c.args, &line, &error)) << error;
    EXPECT_EQ(line.mode, c.mode);
    EXPECT_EQ(line.project, c.project);
    EXPECT_EQ(line.object, c.object);
    EXPECT_EQ(line.pluginDir, c.pluginDir);
    EXPECT_EQ(line.profile, c.profile);
    EXPECT_EQ(line.rebuild, c.rebuild);
    EXPECT_EQ(line.group, c.group);
    EXPECT_EQ(line.name, c.name);
    EXPECT_EQ(line.source, c.source);
    // The table has no column for open. In window mode only /open fills object, so a non-empty
    // object there means open is true; for /properties and /preview the object is an operand and
    // open stays false.
    EXPECT_EQ(line.open, !c.object.empty() && c.mode == LumbraMode::Window);
  }
}

// Without /size the structure's defaults, 800 and 700, must survive. The second row puts /size
// before the mode and uses both limits, 1 and 4096; the third has a capital X as the separator.
TEST(CommandLine, RenderPaletteTakesFileOutputAndSize) {
  const struct {
    std::vector<std::string> args;
    int nWidth, nHeight;
  } cases[] = {
      {{"/render-palette", "a.pal", "out.bmp"}, 800, 700},
      {{"/size", "1x4096", "a.pal", "/render-palette", "out.bmp"}, 1, 4096},
      {{"/render-palette", "a.pal", "out.bmp", "/size", "803X600"}, 803, 600},
  };
  for (const auto& c : cases) {
    LumbraCommandLine line;
    std::string error;
    ASSERT_TRUE(ParseLumbraCommandLine(c.args, &line, &error)) << error;
    EXPECT_EQ(line.mode, LumbraMode::RenderPalette);
    EXPECT_EQ(line.file, "a.pal");
    EXPECT_EQ(line.output, "out.bmp");
    EXPECT_EQ(line.width, c.nWidth);
    EXPECT_EQ(line.height, c.nHeight);
  }
}

// Where a row could break several rules, the order of the parser's checks decides the message:
// missing operands come first, then /size, /open and /rebuild in the wrong mode, and surplus
// operands last. A value that begins with "/" is not taken for /open, so "/open /plugins" reports
// the missing OBJECT. In "/open Demo/A" the path is the option's value, which leaves PROJECT
// empty.
TEST(CommandLine, BadUsageIsNamed) {
  // A vector, not an array, because the loop below appends the bad sizes.
  std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"/compile"}, "/compile needs PROJECT"},
      // More operands than the mode takes: the first one too many is named.
      {{"/compile", "demo.lpj", "extra"}, "unexpected argument \"extra\""},
      {{"/new-file", "a.lpj", "Beeps", "N", "n.bep", "more"}, "unexpected argument \"more\""},
      {{"/help", "demo.lpj"}, "unexpected argument \"demo.lpj\""},
      {{"/rebuild", "a.lpj"}, "/rebuild goes with /compile"},
      {{"/preview", "a.lpj"}, "/preview needs PROJECT and OBJECT"},
      {{"/new-file", "a.lpj", "Beeps", "N"}, "/new-file needs PROJECT, GROUP, NAME and SOURCE"},
      {{"/bogus"}, "unknown option \"/bogus\""},
      {{"/plugin-dir"}, "/plugin-dir needs a value"},
      {{"/profile", ""}, "/profile needs a value"},
      {{"/profile", "a", "/profile", "b"}, "/profile is given twice"},
      {{"/plugins", "/help"},
       "only one of /plugins, /properties, /compile, /new-file, /preview, /render-palette and"
       " /help may be given"},
      {{"/open"}, "/open needs OBJECT"},
      {{"/open", "/plugins"}, "/open needs OBJECT"},
      {{"/open", "Demo/A"}, "/open goes with PROJECT, in the window"},
      {{"/compile", "a.lpj", "/open", "Demo/A"}, "/open goes with PROJECT, in the window"},
      {{"/render-palette", "a.pal"}, "/render-palette needs FILE and OUT.bmp"},
      {{"/render-palette", "a.pal", "b.bmp", "c"}, "unexpected argument \"c\""},
      {{"/render-palette", "a.pal", "b.bmp", "/size"}, "/size needs WxH"},
      {{"a.lpj", "/size", "8x8"}, "/size goes with /render-palette"},
      {{"/properties", "demo.lpj"}, "/properties needs PROJECT and OBJECT"},
      {{"/properties", "demo.lpj", "A", "B"}, "unexpected argument \"B\""},
      {{"/preview"}, "/preview needs PROJECT and OBJECT"},
      {{"/compile", "/?"},
       "only one of /plugins, /properties, /compile, /new-file, /preview, /render-palette and"
       " /help may be given"},
      {{"a.lpj", "b.lpj"}, "unexpected argument \"b.lpj\""},
      {{"/plugins", "demo.lpj"}, "unexpected argument \"demo.lpj\""},
  };
  // Each size fails at its own point: 0 and 4097 lie just outside the range, "x10" and "-5x5" have
  // no leading digit, "10x" has no second number, and "10x10x" leaves a character over. Of
  // "100000x1" at most five digits are read, giving 10000, which is already too large.
  for (const char* lpszSize : {"0x5", "5x0", "4097x10", "10x", "x10", "10x10x", "-5x5", "10*10",
                               "100000x1"}) {
    const std::string strWhy =
        std::string("/size takes WxH, two numbers from 1 to 4096: \"") + lpszSize + "\"";
    cases.push_back({{"/render-palette", "a.pal", "b.bmp", "/size", lpszSize}, strWhy});
  }
  // EXPECT rather than ASSERT, so that a failing row does not hide those after it.
  for (const auto& c : cases) {
    LumbraCommandLine line;
    std::string error;
    EXPECT_FALSE(ParseLumbraCommandLine(c.first, &line, &error)) << c.second;
    EXPECT_EQ(error, c.second);
  }
}

// The usage's forms, one or two for each mode, laid out in two columns: what a form does from
// the 52nd column on, or on a line of its own below a form that reaches that far.
TEST(CommandLine, TheUsageListsEveryFormInTwoColumns) {
  // The /compile form fills all 51 columns with its indent (7 + 44), so one blank is added and its
  // description starts a column later than the others. The /new-file form takes 59 and pushes its
  // description to the next line. The /open form stands seventh by its place number, although it
  // belongs to the table's first row.
  const std::string strForms =
      "Usage: lumbra [options] [PROJECT]                  the window, with the project open\n"
      "       lumbra [options] /plugins                   the plug-ins' registrations\n"
      "       lumbra [options] /properties PROJECT OBJECT the property sheet of one object\n"
      "       lumbra [options] /compile PROJECT [/rebuild] compile the project's files\n"
      "       lumbra [options] /new-file PROJECT GROUP NAME SOURCE\n"
      "                                                   add a file object to a group\n"
      "       lumbra [options] /preview PROJECT OBJECT    play a file object until it ends\n"
      "       lumbra [options] PROJECT /open OBJECT       the window, with OBJECT in its editor\n"
      "       lumbra [options] /render-palette FILE OUT.bmp [/size WxH]\n"
      "                                                   paint FILE in its editor into OUT.bmp\n"
      "       lumbra /help                                this text\n"
      "\n"
      "PROJECT  a project file (.lpj)\n";
  const std::string strUsage = LumbraUsage();
  // Only the beginning is compared, so the option texts further down can change freely. The
  // literal runs on into the PROJECT line to prove that no form follows /help.
  EXPECT_EQ(strUsage.substr(0, strForms.size()), strForms);
  EXPECT_EQ(strUsage.back(), '\n');
}

}  // namespace
