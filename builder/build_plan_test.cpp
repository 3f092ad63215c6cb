/*
 * Checks build plans from the outside: a case writes a small project as text, and Plan parses it
 * with the builder's own types and returns the jobs, notes and refusal that PlanBuild gives.
 * Expected command lines are made with the plug-ins' own command functions, so the cases check
 * which files and settings go in, not how a command is spelled. The last test covers the naming of
 * temporary files by itself.
 */
#include "builder/build_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/lumbra/core/project_reader.h"
#include "plugins/hueboard/core/palette_command.h"
#include "plugins/toneboard/core/sound_compile.h"

namespace {

using Kind = zyrplugin::FileCompileStep::Kind;
using zorbuild::FileJob;

// Relative names are resolved against this path: "s\boom.wav" becomes "\p\s\boom.wav", and targets
// land in "\p\out\".
constexpr char kProjectFile[] = "/p/demo.lpj";

lumbra::Project Parse(const std::string& text) {
  lumbra::Project project;
  std::string message;
  // EXPECT and not ASSERT, because a fatal assertion returns without a value and so cannot be used
  // in a function that has a result. After a parse error the test is marked failed but runs on.
  EXPECT_TRUE(lumbra::ParseProject(text, "demo.lpj", zorbuild::KnownTypes(), &project, &message))
      << message;
  return project;
}

struct Planned {
  bool ok = false;
  std::vector<FileJob> jobs;
  std::string notes, message;
};

// With the empty default profile no key is set, so the default compilers and arguments apply.
Planned Plan(const std::string& text, const std::string& profile = "") {
  Planned planned;
  planned.ok = zorbuild::PlanBuild(Parse(text), kProjectFile, "demo.lpj",
                                   zorbuild::ProfileFile::FromText(profile), &planned.jobs,
                                   &planned.notes, &planned.message);
  return planned;
}

const char kHead[] = "Lumbra project\nVersion 24\nOutput \"out\"\nRoot \"Demo\"\n";

TEST(PlanBuild, EveryFileAsThePlugInsCompileItInTreeOrder) {
  // Info lines stand at four levels, with -1 where a level sets nothing. Boom takes 4 from the
  // root, 64 and 7 from the folder and 30 from its own line, which hides the group's 2 and 100. Hi
  // lies outside the folder, so the group's values reach it.
  const Planned planned = Plan(
      std::string(kHead) +
      "  Info Sound CompressionRate=4 AudibilityLimit=-1 FadeOutTime=-1 StreamLimit=-1\n"
      "  Group Sound \"Sounds\" ID=1\n"
      "    Info Sound CompressionRate=-1 AudibilityLimit=2 FadeOutTime=100 StreamLimit=-1\n"
      "    Folder \"Loud\"\n"
      "      Info Sound CompressionRate=-1 AudibilityLimit=7 FadeOutTime=-1 StreamLimit=64\n"
      "      File Sound \"Boom\" ID=11 Source=\"s\\boom.wav\"\n"
      "        Info Sound CompressionRate=-1 AudibilityLimit=-1 FadeOutTime=30 StreamLimit=-1\n"
      "      File Sound \"Tune\" ID=12 Source=\"m\\tune.mid\"\n"
      "    File Sound \"Hi\" ID=13 IDName=\"HI\" Source=\"s\\hi.WAV\"\n"
      "    File Sound \"None\" ID=14\n"
      "  Group Palette \"Palettes\" ID=2\n"
      "    File Palette \"Dusk\" ID=21 Source=\"pal\\dusk.pal\"\n");
  ASSERT_TRUE(planned.ok) << planned.message;
  // Fatal, because the loop below uses the job's index to read `expected`, which has five rows.
  ASSERT_EQ(planned.jobs.size(), 5u);
  // The settings are in the order CompressionRate, StreamLimit, AudibilityLimit, FadeOutTime,
  // which is not the order of the Info lines. An ID name that the project does not give is built
  // from the source's name, not the object's, so None, without a source, ends up with the bare
  // "ID_WAV_".
  const struct {
    const char* name;
    const char* type;
    int id;
    const char* id_name;
    bool has_source;
    Kind kind;
    toneboard::SoundSettings settings;  // for a compiled sound
  } expected[] = {
      {"Boom", "Sound", 11, "ID_WAV_BOOM", true, Kind::RunCompiler, {4, 64, 7, 30}},
      {"Tune", "Sound", 12, "ID_WAV_TUNE", true, Kind::CopySource, {}},
      {"Hi", "Sound", 13, "HI", true, Kind::RunCompiler, {4, -1, 2, 100}},
      {"None", "Sound", 14, "ID_WAV_", false, Kind::CopySource, {}},
      {"Dusk", "Palette", 21, "ID_PAL_DUSK", true, Kind::RunCompiler, {}},
  };
  for (size_t i = 0; i < planned.jobs.size(); ++i) {
    const FileJob& job = planned.jobs[i];
    const auto& e = expected[i];
    SCOPED_TRACE(e.name);
    EXPECT_EQ(job.name, e.name);
    EXPECT_EQ(job.type_name, e.type);
    EXPECT_EQ(job.id, e.id);
    EXPECT_EQ(job.has_source, e.has_source);
    EXPECT_EQ(job.target, std::string("\\p\\out\\") + e.id_name + ".bin");
    EXPECT_EQ(job.error_file, std::string("\\p\\out\\") + e.id_name + ".err");
    EXPECT_EQ(job.temporary, std::string("\\p\\out\\") + e.id_name + ".tmp");
    EXPECT_EQ(job.section, std::string(e.type) == "Sound" ? "SoundPlugin" : "PalettePlugin");
    // A job without a source still gets its file names and section, checked above, but its step is
    // not compared.
    if (!e.has_source) continue;
    EXPECT_EQ(job.step.kind, e.kind);
    // Stays empty for a copied source, so a copy must carry no command. Tune's .mid is copied
    // although a compiler is set, while hi.WAV is compiled despite its capitals.
    std::string command;
    if (e.kind == Kind::RunCompiler && std::string(e.type) == "Sound") {
      command = toneboard::SoundCompileCommand("tonepress.exe", job.source, job.temporary,
                                               e.settings, "-quiet");
    } else if (e.kind == Kind::RunCompiler) {
      command = PaletteCompileCommand("huepress.exe", job.source, job.temporary, "-quiet");
    }
    EXPECT_EQ(job.step.command, command);
  }
  EXPECT_EQ(planned.jobs[0].source, "\\p\\s\\boom.wav");
  EXPECT_EQ(planned.notes, "");
}

// An empty CompilerExe is not the same as a missing one: no default steps in and both groups copy,
// even though the sound group still has arguments.
TEST(PlanBuild, TheProfilesCompilersAndEmptyOnesCopy) {
  const Planned planned = Plan(std::string(kHead) +
                                   "  Group Sound \"Sounds\" ID=1\n"
                                   "    File Sound \"Hi\" ID=13 Source=\"hi.wav\"\n"
                                   "  Group Palette \"Palettes\" ID=2\n"
                                   "    File Palette \"Dusk\" ID=21 Source=\"dusk.pal\"\n",
                               "[SoundPlugin]\nCompilerExe=\nCompilerArgs=-x\n"
                               "[PalettePlugin]\nCompilerExe=\n");
  ASSERT_TRUE(planned.ok) << planned.message;
  ASSERT_EQ(planned.jobs.size(), 2u);
  EXPECT_EQ(planned.jobs[0].step.kind, Kind::CopySource);
  EXPECT_EQ(planned.jobs[0].step.note, "    ID_WAV_HI: no compiler specified, copying file...\n");
  EXPECT_EQ(planned.jobs[1].step.kind, Kind::CopySource);
  EXPECT_EQ(planned.jobs[1].step.copy_error, "  Error: cannot copy palette file\n");
}

TEST(PlanBuild, WhatTheHostRefusesWhenItBuildsTheTree) {
  const struct {
    std::string body;
    int version;
    std::string message;
  } cases[] = {
      {"  Info Palette\n", 24, "demo.lpj(5): the type \"Palette\" keeps no info objects"},
      {"  Group Sound \"S\" ID=1\n    Info Sound CompressionRate=-1 AudibilityLimit=-1 "
       "FadeOutTime=-1 StreamLimit=-1 Extra=3\n",
       24, "demo.lpj(6): Info Sound: 1 integer that its settings do not read"},
      {"  Group Sound \"S\" ID=1\n    Info Sound StreamLimit=1 CompressionRate=-1\n", 24,
       "demo.lpj(6): Info Sound: 2 integers that its settings do not read"},
  };
  // The order of the integers matters: StreamLimit ahead of CompressionRate leaves both unread,
  // hence 2, while Extra=3 behind four complete settings leaves 1.
  for (const auto& c : cases) {
    std::string head = kHead;
    const Planned planned = Plan(head + c.body);
    EXPECT_FALSE(planned.ok) << c.body;
    EXPECT_EQ(planned.message, c.message);
    EXPECT_TRUE(planned.jobs.empty());
  }
  // An older project keeps its Info lines, but the sound settings stay unset.
  const Planned old = Plan(
      "Lumbra project\nVersion 23\nOutput \"out\"\nRoot \"Demo\"\n"
      "  Group Sound \"S\" ID=1\n    Info Sound AudibilityLimit=4 Extra=1\n"
      "    File Sound \"Hi\" ID=2 Source=\"hi.wav\"\n");
  ASSERT_TRUE(old.ok) << old.message;
  // AudibilityLimit=4 does not reach the command in a version 23 project, and Extra=1 brings no
  // refusal, unlike the Extra=3 above.
  EXPECT_EQ(old.jobs[0].step.command,
            toneboard::SoundCompileCommand("tonepress.exe", old.jobs[0].source,
                                           old.jobs[0].temporary, {}, "-quiet"));
  // Settings that stop short are left unset, with the host's message; the load goes on.
  const Planned short_settings =
      Plan(std::string(kHead) + "  Group Sound \"S\" ID=1\n    Info Sound CompressionRate=3\n");
  EXPECT_TRUE(short_settings.ok) << short_settings.message;
  EXPECT_EQ(short_settings.notes, toneboard::kIncompleteSettingsMessage);
}

}  // namespace

// Swapping one four-character ending for another keeps the length, so a 255-character name stays
// at 255, where appending ".tmp" would make 259. The last target has ".bin" in its directory only,
// so there the ending is appended.
TEST(TemporaryOf, IsBesideTheTargetAndNoLongerThanItsName) {
  const std::string longest(251, 'N');  // "<251 characters>.bin" fills a 255-character name
  const struct {
    std::string target, temporary;
  } cases[] = {
      {"\\o\\A.bin", "\\o\\A.tmp"},
      {"A.bin", "A.tmp"},
      {"\\o\\" + longest + ".bin", "\\o\\" + longest + ".tmp"},
      {"\\o.bin\\A", "\\o.bin\\A.tmp"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(zorbuild::TemporaryOf(c.target), c.temporary);
  }
}
