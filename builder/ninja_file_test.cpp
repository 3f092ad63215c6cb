/*
 * Checks the text of the generated Ninja file by searching it for exact fragments; Ninja is not
 * run and no file is touched. The helper makes jobs that are alike except for name, kind and
 * source, and each test pairs them by position with native names before asking for the text. The
 * escaping test comes first because the longer fragments rely on its rules.
 */
#include "builder/ninja_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(NinjaFile, PathsAndShellArgumentsEscaped) {
  EXPECT_EQ(zorbuild::NinjaPath("/a b/c:d$e"), "/a$ b/c$:d$$e");
  // A single quote cannot stand inside single quotes, so the argument closes, adds \' and opens
  // again: it's becomes it'\''s. The dollar sign is doubled because Ninja expands the command
  // before the shell sees it.
  EXPECT_EQ(zorbuild::ShellArgument("it's $5"), "'it'\\''s $$5'");
  EXPECT_EQ(zorbuild::ShellArgument(""), "''");
  EXPECT_EQ(zorbuild::ShellArgument("'$$'"), "''\\''$$$$'\\'''");
  // The explicit lengths keep the zero byte, where a plain literal would end the string. Five
  // bytes grow to eleven: two outer quotes, three more for the inner quote, one for the dollar
  // sign.
  EXPECT_EQ(zorbuild::ShellArgument(std::string("a\0'b$", 5)), std::string("'a\0'\\''b$$'", 11));
  EXPECT_EQ(zorbuild::NinjaPath(std::string("/a\0b c", 6)), std::string("/a\0b$ c", 7));
  EXPECT_EQ(zorbuild::ShellArgument("plain \\words\""), "'plain \\words\"'");
}

// Command and note are both filled whatever the kind, so the expected text shows which of them a
// statement uses. Target and source are the same in every job and differ from the native names,
// which tells the two apart in a statement.
zorbuild::FileJob Job(const char* name, zyrplugin::FileCompileStep::Kind kind, bool has_source) {
  zorbuild::FileJob job;
  job.name = name;
  job.type_name = "Sound";
  job.id = 7;
  job.has_source = has_source;
  job.source = "\\s\\a.wav";
  job.target = "\\o\\A.bin";
  job.error_file = "\\o\\A.err";
  job.executable = "tonepress.exe";
  job.section = "SoundPlugin";
  job.step.kind = kind;
  // The double quotes and the two blanks before -bin must come through unchanged, as the whole
  // command line travels as one shell argument.
  job.step.command = "tonepress.exe -source \"\\s\\a.wav\"  -bin \"\\o\\A.tmp\" -quiet";
  job.step.note = "    ID_A: no compiler specified, copying file...\n";
  return job;
}

TEST(NinjaFile, OneStatementAFileWithItsWholeCommand) {
  using Kind = zyrplugin::FileCompileStep::Kind;
  const std::vector<zorbuild::FileJob> jobs = {Job("A $1", Kind::RunCompiler, true),
                                               Job("B", Kind::CopySource, true),
                                               Job("C", Kind::CopySource, false)};
  // One case each: a source that exists, a source that is missing, and no source at all, which
  // turns the copy into a failing statement.
  const std::vector<zorbuild::NativeJob> natives = {
      {"/o/A.bin", "/s/a.wav", true, "/bin/tone press"},
      {"/o/B.bin", "/s/b.mid", false, ""},
      {"/o/C.bin", "", false, ""}};
  const std::string text = zorbuild::NinjaFileText({"/z/zorbuild", "/w", "/o"}, jobs, natives);
  const char* expected[] = {
      "builddir = /o\n",
      "step = '/z/zorbuild' --step\ncwd = '/w'\n",
      "build /o/A.bin: compile /s/a.wav | /bin/tone$ press\n"
      "  what = A $$1 (Sound)\n"
      "  cmd = $step compile $cwd '7' 'A $$1' 'Sound' '\\o\\A.bin' '\\o\\A.err' "
      "'tonepress.exe' '/bin/tone press' 'SoundPlugin' 'tonepress.exe -source \"\\s\\a.wav\"  "
      "-bin \"\\o\\A.tmp\" -quiet'\n",
      // The note without its line feed; the missing source phony, so that B always runs.
      "build /o/B.bin: copy /s/b.mid\n"
      "  what = B (Sound)\n"
      "  cmd = $step copy $cwd '7' 'B' 'Sound' '\\s\\a.wav' '\\o\\A.bin' "
      "'    ID_A: no compiler specified, copying file...' ''\n",
      "build /o/C.bin: fail\n  what = C (Sound)\n"
      "  cmd = $step no-source $cwd '7' 'C' 'Sound'\n",
      "build /s/b.mid: phony\n",
  };
  // Each fragment is looked up alone, so the order of the statements is not checked here.
  for (const char* part : expected) EXPECT_NE(text.find(part), std::string::npos) << part;
  EXPECT_EQ(text.find("build /s/a.wav: phony"), std::string::npos);
  EXPECT_EQ(text.find("pool = streaming"), std::string::npos);
}

// A compile that may copy its sound into the streaming folder waits for every other such
// compile, whether the stream limit comes from the settings or the group's arguments.
TEST(NinjaFile, CompilesThatMayStreamOneAtATime) {
  using Kind = zyrplugin::FileCompileStep::Kind;
  std::vector<zorbuild::FileJob> jobs = {Job("A", Kind::RunCompiler, true),
                                         Job("B", Kind::RunCompiler, true),
                                         Job("C", Kind::RunCompiler, true)};
  jobs[0].step.command = "t -source \"a\"  -bin \"b\" -stream 64 -quiet";
  // A limit of 0 still counts as streaming, and the option is found after -quiet too.
  jobs[1].step.command = "t -source \"a\"  -bin \"b\" -quiet -stream 0 -path s";
  // Here -stream is inside the quoted file name, so it is no option, and -path alone does not put
  // the compile in the pool.
  jobs[2].step.command = "t -source \"x -stream 1.wav\"  -bin \"b\" -quiet -path s";
  const std::vector<zorbuild::NativeJob> natives = {
      {"/o/A.bin", "/s/a.wav", true, "/t"}, {"/o/B.bin", "/s/b.wav", true, "/t"},
      {"/o/C.bin", "/s/c.wav", true, "/t"}};
  const std::string text = zorbuild::NinjaFileText({"/z", "/w", "/o"}, jobs, natives);
  EXPECT_NE(text.find("pool streaming\n  depth = 1\n"), std::string::npos);
  // The slices below need the statements in job order; the last runs to the end of the text, so
  // the pool's declaration must come before C.
  const size_t a = text.find("build /o/A.bin"), b = text.find("build /o/B.bin"),
               c = text.find("build /o/C.bin");
  EXPECT_NE(text.substr(a, b - a).find("  pool = streaming\n"), std::string::npos);
  EXPECT_NE(text.substr(b, c - b).find("  pool = streaming\n"), std::string::npos);
  EXPECT_EQ(text.substr(c).find("pool"), std::string::npos);
}

}  // namespace
