/*
 * Checks that command lines built by two plug-ins split back into the separate arguments, with a
 * name that contains blanks staying one word.
 */
#include "host/zyrbase/core/command_line_split.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugins/hueboard/core/palette_command.h"
#include "plugins/toneboard/core/sound_compile.h"

namespace {

using zyrbase::SplitCommandLine;
using Words = std::vector<std::string>;

// The command lines of both plug-ins' cores come apart into the arguments they mean.
TEST(CompileCommandLines, SplitIntoTheArgumentsTheyMean) {
  // Of the four numbers, -1 produces no argument, while 5, 50 and 100 return behind -volume, -crop
  // and -stream. The trailing option text splits into four words of its own.
  const std::string sound = toneboard::SoundCompileCommand(
      "tonepress.exe", "\\p\\My Sounds\\a b.wav", "\\p\\out\\ID_WAV_A_B.tmp",
      {-1, 100, 5, 50}, "-quiet -path out\\stream -autocopy");
  EXPECT_EQ(SplitCommandLine(sound),
            (Words{"tonepress.exe", "-source", "\\p\\My Sounds\\a b.wav", "-bin",
                   "\\p\\out\\ID_WAV_A_B.tmp", "-volume", "5", "-crop", "50", "-stream",
                   "100", "-quiet", "-path", "out\\stream", "-autocopy"}));
  const std::string palette =
      PaletteCompileCommand("huepress", "\\p\\pal\\dusk.pal", "\\p\\out\\ID_PAL_DUSK.bin", "-quiet");
  EXPECT_EQ(SplitCommandLine(palette), (Words{"huepress", "-source", "\\p\\pal\\dusk.pal", "-bin",
                                             "\\p\\out\\ID_PAL_DUSK.bin", "-quiet"}));
}

}  // namespace
