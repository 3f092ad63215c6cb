/*
 * Checks the compile decision from the file name up to the finished command line. Tables of cases
 * feed IsWaveSource, SoundCompileCommand and SoundFileCompileStep, and the command cases first
 * pass their settings through EffectiveSettings on a small tree, so they cover inheritance and
 * option writing together. Expected lines are written out in full or joined from kStart and a
 * tail, which makes every blank between arguments count.
 */
#include "plugins/toneboard/core/sound_compile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/zyrbase/core/testing/command_line.h"
#include "plugins/toneboard/core/testing/settings_tree.h"

namespace {

using command_line_testing::SplitCommandLine;
using settings_testing::Audibility;
using settings_testing::Compression;
using settings_testing::FadeOut;
using settings_testing::Node;
using settings_testing::Stream;
using toneboard::SoundSettings;

// The pairs that matter are the near misses: mixed case fails, ".wav" alone passes because it is
// exactly four characters, and "hello.wave" and "hello.wav.bak" fail because only the tail is
// compared.
TEST(IsWaveSource, OnlyTheExactLowerOrUpperCaseExtension) {
  const struct {
    const char* source;
    bool wave;
  } cases[] = {
      {"sounds\\hello.wav", true}, {"C:\\SOUNDS\\HELLO.WAV", true}, {".wav", true},
      {".WAV", true},              {"hello.Wav", false},            {"hello.wAV", false},
      {"music.mid", false},        {"hello.wave", false},           {"hello.wav.bak", false},
      {"wav", false},              {".wa", false},                  {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(toneboard::IsWaveSource(c.source), c.wave) << c.source;
}

const std::string kSource = "C:\\demo\\sounds\\hello.wav";
const std::string kTarget = "C:\\demo\\build\\ID_WAV_HELLO.bin";
// The two blanks before -bin and the one at the end belong to the expected text, because the
// comparison is character by character.
const std::string kStart =
    "tonepress.exe -source \"C:\\demo\\sounds\\hello.wav\"  -bin "
    "\"C:\\demo\\build\\ID_WAV_HELLO.bin\" ";

// The tree of a sound file: root, group, folder, file; each case sets values at one level.
struct Levels {
  SoundSettings group, folder, file;
};

// One row sets values at up to three levels and gives the options that should follow. The root has
// no row entry, since the test builds it without settings.
struct CommandCase {
  const char* what;
  Levels levels;
  std::string line;  // after kStart
};

// Default member initializers make all four values -1, so this constant stands for a level that
// sets nothing.
const SoundSettings kUnset;

// Brace lists follow the member order of SoundSettings (compression, stream, audibility,
// fade-out), while options come out as volume, compress, crop, stream. So {3, 50, 10, 300} gives
// "-volume 10 -compress 3 -crop 300 -stream 50". In the override row the file's {3, -1, 3, -1}
// keeps 3 for compression and volume, and its two unset values take 2 from the folder, never 1
// from the group.
const CommandCase kCommandCases[] = {
    {"nothing set anywhere", {kUnset, kUnset, kUnset}, "-quiet"},
    {"the example: set at the group, the folder and the file",
     {Stream(100), Audibility(5), FadeOut(200)}, "-volume 5 -crop 200 -stream 100 -quiet"},
    {"set at the file", {kUnset, kUnset, {3, 50, 10, 300}},
     "-volume 10 -compress 3 -crop 300 -stream 50 -quiet"},
    {"set at the folder", {kUnset, {3, 50, 10, 300}, kUnset},
     "-volume 10 -compress 3 -crop 300 -stream 50 -quiet"},
    {"set at the group", {{3, 50, 10, 300}, kUnset, kUnset},
     "-volume 10 -compress 3 -crop 300 -stream 50 -quiet"},
    {"the file overrides its folder and group",
     {{1, 1, 1, 1}, {2, 2, 2, 2}, {3, -1, 3, -1}},
     "-volume 3 -compress 3 -crop 2 -stream 2 -quiet"},
    {"a compression rate of 0 adds nothing", {Compression(0), kUnset, kUnset}, "-quiet"},
    {"an audibility level of 0 is written", {kUnset, Audibility(0), kUnset}, "-volume 0 -quiet"},
    {"a fade-out time of 0 is written", {kUnset, kUnset, FadeOut(0)}, "-crop 0 -quiet"},
    {"a stream limit of 0 is written", {Stream(0), kUnset, kUnset}, "-stream 0 -quiet"},
    {"other negative values are written", {{-5, -3, -2, -7}, kUnset, kUnset},
     "-volume -2 -compress -5 -crop -7 -stream -3 -quiet"},
};

TEST(SoundCompileCommand, FromTheEffectiveSettingsWithTheDefaultProfile) {
  for (const CommandCase& c : kCommandCases) {
    SCOPED_TRACE(c.what);
    const Node root(nullptr);
    const Node group(&root, "Sound", c.levels.group);
    const Node folder(&group, "Sound", c.levels.folder);
    const Node file(&folder, "Sound", c.levels.file);
    // The file's own values go in separately because the walk starts at the parent of the node it
    // is given.
    const SoundSettings effective = toneboard::EffectiveSettings(c.levels.file, "Sound", file);
    const std::string line =
        toneboard::SoundCompileCommand("tonepress.exe", kSource, kTarget, effective, "-quiet");
    EXPECT_EQ(line, kStart + c.line);
  }
}

// Quotes around source and target must keep a name with blanks in one piece. The line is checked
// first as text and then split, where each path has to come back as a single argument without its
// quotes.
TEST(SoundCompileCommand, NamesWithBlanksStayWholeArguments) {
  const std::string line = toneboard::SoundCompileCommand(
      "C:\\Tools\\tonepress.exe", "C:\\My Sounds\\big bang.wav", "C:\\Out Dir\\ID_WAV_BIG BANG.bin",
      {-1, 100, 5, -1}, "-quiet -freq 22");
  EXPECT_EQ(line,
            "C:\\Tools\\tonepress.exe -source \"C:\\My Sounds\\big bang.wav\"  -bin "
            "\"C:\\Out Dir\\ID_WAV_BIG BANG.bin\" -volume 5 -stream 100 -quiet -freq 22");
  // The general parameters are appended unquoted, so "-quiet -freq 22" splits into three
  // arguments.
  const std::vector<std::string> expected = {
      "C:\\Tools\\tonepress.exe", "-source", "C:\\My Sounds\\big bang.wav", "-bin",
      "C:\\Out Dir\\ID_WAV_BIG BANG.bin", "-volume", "5", "-stream", "100", "-quiet", "-freq",
      "22"};
  EXPECT_EQ(SplitCommandLine(line), expected);
}

// Each option writes its own trailing blank, so with nothing to append the line ends in "10 " and
// not in "10".
TEST(SoundCompileCommand, EmptyGeneralParametersEndTheLineAfterTheOptions) {
  EXPECT_EQ(toneboard::SoundCompileCommand("tonepress.exe", kSource, kTarget, Stream(10), ""),
            kStart + "-stream 10 ");
}

// The rows cross the kind of source with the presence of a compiler. The note appears only for a
// WAVE source without a compiler; "theme.mid" is copied silently in both cases, because the source
// is tested before the executable.
TEST(SoundFileCompileStep, CompileOrCopyByTheSourceAndTheCompiler) {
  using Kind = zyrplugin::FileCompileStep::Kind;
  const SoundSettings settings = Audibility(5);
  const struct {
    const char* source;
    const char* executable;
    Kind kind;
    std::string note;
  } cases[] = {
      {"C:\\s\\hello.wav", "tonepress.exe", Kind::RunCompiler, ""},
      {"C:\\s\\HELLO.WAV", "tonepress.exe", Kind::RunCompiler, ""},
      {"C:\\s\\theme.mid", "tonepress.exe", Kind::CopySource, ""},
      {"C:\\s\\hello.Wav", "tonepress.exe", Kind::CopySource, ""},
      {"C:\\s\\theme.mid", "", Kind::CopySource, ""},
      {"C:\\s\\hello.wav", "", Kind::CopySource,
       "    ID_WAV_HELLO: no compiler specified, copying file...\n"},
  };
  for (const auto& c : cases) {
    const zyrplugin::FileCompileStep step = toneboard::SoundFileCompileStep(
        c.executable, "-quiet", c.source, kTarget, settings, "ID_WAV_HELLO");
    EXPECT_EQ(step.kind, c.kind) << c.source << " " << c.executable;
    EXPECT_EQ(step.note, c.note) << c.source << " " << c.executable;
    EXPECT_EQ(step.copy_error, "") << c.source;
    // A copy step must carry no command at all, so the expected text is empty unless the compiler
    // runs.
    const std::string command =
        c.kind == Kind::RunCompiler
            ? toneboard::SoundCompileCommand(c.executable, c.source, kTarget, settings, "-quiet")
            : "";
    EXPECT_EQ(step.command, command) << c.source;
  }
}

}  // namespace
