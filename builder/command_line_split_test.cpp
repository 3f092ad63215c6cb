#include "builder/command_line_split.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plugins/hueboard/core/palette_command.h"
#include "plugins/toneboard/core/sound_compile.h"

namespace {

using zorbuild::SplitCommandLine;
using Words = std::vector<std::string>;

TEST(SplitCommandLine, TheRuntimesRules) {
  const struct {
    const char* line;
    Words words;
  } cases[] = {
      {"a b  c ", {"a", "b", "c"}},
      {"a\t\"b c\"", {"a", "b c"}},
      {"C:\\dir\\t.exe x\\y", {"C:\\dir\\t.exe", "x\\y"}},
      {"p \"a\\\\\"", {"p", "a\\"}},           // 2 backslashes, then a closing quote
      {"p a\\\"b", {"p", "a\"b"}},              // 1 backslash: a literal quote
      {"p \"a\\\\\\\"b\"", {"p", "a\\\"b"}},    // 3 backslashes: one and a literal quote
      {"p \"say \"\"hi\"\"\"", {"p", "say \"hi\""}},
      {"p \"\"", {"p", ""}},
      {"\"C:\\My Tools\\t.exe\" -x", {"C:\\My Tools\\t.exe", "-x"}},
      {"\"C:\\dir\\\\\" -x", {"C:\\dir\\\\", "-x"}},  // the program's name: backslashes literal
      {"", {""}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCommandLine(c.line), c.words) << c.line;
}

// The command lines of both plug-ins' cores come apart into the arguments they mean.
TEST(SplitCommandLine, TheCompileCommandLines) {
  const std::string sound = toneboard::SoundCompileCommand(
      "tonepress.exe", "\\p\\My Sounds\\a b.wav", "\\p\\out\\ID_WAV_A_B.bin.tmp",
      {-1, 100, 5, 50}, "-quiet -path out\\stream -autocopy");
  EXPECT_EQ(SplitCommandLine(sound),
            (Words{"tonepress.exe", "-source", "\\p\\My Sounds\\a b.wav", "-bin",
                   "\\p\\out\\ID_WAV_A_B.bin.tmp", "-volume", "5", "-crop", "50", "-stream",
                   "100", "-quiet", "-path", "out\\stream", "-autocopy"}));
  const std::string palette =
      PaletteCompileCommand("huepress", "\\p\\pal\\dusk.pal", "\\p\\out\\ID_PAL_DUSK.bin", "-quiet");
  EXPECT_EQ(SplitCommandLine(palette), (Words{"huepress", "-source", "\\p\\pal\\dusk.pal", "-bin",
                                             "\\p\\out\\ID_PAL_DUSK.bin", "-quiet"}));
}

}  // namespace
