/*
 * Checks the palette compile's decisions as plain strings, with no compiler started and no file
 * touched. The first test covers the command line, both as exact text and as the arguments it
 * splits into. The second covers the choice between copying and compiling, and relies on the first
 * for the command's content.
 */
#include "plugins/hueboard/core/palette_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/zyrbase/core/testing/command_line.h"

namespace {

using command_line_testing::SplitCommandLine;
using Arguments = std::vector<std::string>;

TEST(PaletteCompileCommand, ExactLinesAndTheArgumentsTheCompilerReceives) {
  // Each case gives the inputs, the exact line and the arguments expected from it. The last case
  // has empty parameters: its line ends in two blanks, yet these must not add an empty argument.
  const struct {
    const char* what;
    std::string executable, source, target, parameters;
    std::string line;
    Arguments arguments;
  } cases[] = {
      {"the default profile", "huepress.exe", "C:\\demo\\palettes\\default.pal",
       "C:\\demo\\build\\ID_PAL_DEFAULT.bin", "-quiet",
       "huepress.exe -source \"C:\\demo\\palettes\\default.pal\" -bin "
       "\"C:\\demo\\build\\ID_PAL_DEFAULT.bin\" -quiet ",
       {"huepress.exe", "-source", "C:\\demo\\palettes\\default.pal", "-bin",
        "C:\\demo\\build\\ID_PAL_DEFAULT.bin", "-quiet"}},
      {"names with blanks stay one argument each", "huepress.exe",
       "C:\\My Project\\old palette.pal", "C:\\My Project\\out dir\\ID_PAL_OLD PALETTE.bin",
       "-quiet -v",
       "huepress.exe -source \"C:\\My Project\\old palette.pal\" -bin "
       "\"C:\\My Project\\out dir\\ID_PAL_OLD PALETTE.bin\" -quiet -v ",
       {"huepress.exe", "-source", "C:\\My Project\\old palette.pal", "-bin",
        "C:\\My Project\\out dir\\ID_PAL_OLD PALETTE.bin", "-quiet", "-v"}},
      {"names that begin with a minus are not options", "huepress.exe", "-x.pal", "-x",
       "",
       "huepress.exe -source \".\\-x.pal\" -bin \".\\-x\"  ",
       {"huepress.exe", "-source", ".\\-x.pal", "-bin", ".\\-x"}},
  };
  for (const auto& c : cases) {
    // Adds the case's description to a failure message, since all cases share the same two checks.
    SCOPED_TRACE(c.what);
    const std::string line = PaletteCompileCommand(c.executable, c.source, c.target, c.parameters);
    EXPECT_EQ(line, c.line);
    // The exact text alone would not show that the quoting works; splitting the line shows that a
    // name such as "old palette.pal" arrives as one argument.
    EXPECT_EQ(SplitCommandLine(line), c.arguments);
  }
}

TEST(PaletteFileCompileStep, CopiedWithTheOldFormatNoteWhenNoCompilerIsNamed) {
  using Kind = zyrplugin::FileCompileStep::Kind;
  // Parameters are given here although there is no compiler; they must not produce a command.
  const zyrplugin::FileCompileStep copy =
      PaletteFileCompileStep("", "-quiet", "C:\\p\\dusk.pal", "C:\\o\\ID_PAL_DUSK.bin");
  EXPECT_EQ(copy.kind, Kind::CopySource);
  EXPECT_EQ(copy.note, "No palette compiler specified: assuming old ZorRgbPalette format\n");
  EXPECT_EQ(copy.copy_error, "  Error: cannot copy palette file\n");
  EXPECT_EQ(copy.command, "");

  // The source's extension does not count: a ".wav" goes through the palette compiler.
  const zyrplugin::FileCompileStep run = PaletteFileCompileStep(
      "huepress.exe", "-quiet", "C:\\p\\odd.wav", "C:\\o\\ID_PAL_ODD.bin");
  EXPECT_EQ(run.kind, Kind::RunCompiler);
  // The note belongs to the copy, so a step that runs the compiler carries none.
  EXPECT_EQ(run.note, "");
  EXPECT_EQ(run.command, PaletteCompileCommand("huepress.exe", "C:\\p\\odd.wav",
                                               "C:\\o\\ID_PAL_ODD.bin", "-quiet"));
}

}  // namespace
