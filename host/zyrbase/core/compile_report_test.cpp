/*
 * Fixes the exact wording of every message line and the way an error file's text is indented, by
 * comparing whole strings, blanks and line feeds included. Any change of wording has to be made
 * here as well.
 */
#include "host/zyrbase/core/compile_report.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CompileReport, EachLineAsTheMessagesShowIt) {
  // The two crash codes show that leading text and digits stay as they are and that hex letters
  // come out in capitals, as in 0xC000001D. The two exit statuses show that a negative one keeps
  // its sign.
  const struct {
    std::string line, expected;
  } cases[] = {
      {zyrbase::OpeningLine("Hello", "Sound"), "  Hello (Sound)\n"},
      {zyrbase::NoSourceFileLine("Hello", "Sound"), "  Hello (Sound): no source file\n"},
      {zyrbase::OutputFolderLine("Dusk", "Palette", "C:\\out", "Access denied"),
       "  Dusk (Palette): cannot create the output folder \"C:\\out\": Access denied\n"},
      {zyrbase::ErrorFileUnwritableLine("x.err", "Disk full"),
       "    Error: cannot write the error file \"x.err\": Disk full\n"},
      {zyrbase::CannotStartLine("tonepress.exe", "File not found"),
       "    Error: cannot start \"tonepress.exe\": File not found\n"},
      {zyrbase::MissingCompilerLine("PalettePlugin"),
       "    Set CompilerExe in section [PalettePlugin] of the profile to a compiler that is "
       "there, or empty to copy the files\n"},
      {zyrbase::CrashedLine("t.exe", 0xC0000005u),
       "    Error: \"t.exe\" crashed with exception 0xC0000005\n"},
      {zyrbase::CrashedLine("t.exe", 0xC000001Du),
       "    Error: \"t.exe\" crashed with exception 0xC000001D\n"},
      {zyrbase::SignalledLine("tonepress", 9), "    Error: \"tonepress\" was ended by signal 9\n"},
      {zyrbase::ExitStatusLine("t.exe", 1), "    Error: \"t.exe\" ended with exit status 1\n"},
      {zyrbase::ExitStatusLine("t.exe", -1), "    Error: \"t.exe\" ended with exit status -1\n"},
      {zyrbase::NoTargetLine("t.exe", "a b.bin"),
       "    Error: \"t.exe\" made no target \"a b.bin\"\n"},
      {zyrbase::LinkHeaderLine("C:\\out\\A.bin"), "    Could not add link-header to 'C:\\out\\A.bin'\n"},
      {zyrbase::CopyFailedLine("a.mid", "A.bin", "Access denied"),
       "    Error: cannot copy \"a.mid\" to \"A.bin\": Access denied\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.line, c.expected);
}

TEST(IndentedErrorLines, FourBlanksBeforeEveryLineCarriageReturnsDropped) {
  // An empty line is kept as four blanks and a line feed, so "a\n\nb\n" gives three lines. A lone
  // line feed gives one line, not two, and an empty text gives none. In "a\rb\n" the character
  // before the line feed is b, so the carriage return stays.
  const struct {
    const char* what;
    std::string text, expected;
  } cases[] = {
      {"empty", "", ""},
      {"one line", "Wave file compilation failed.\n", "    Wave file compilation failed.\n"},
      {"CR LF lines", "a\r\nb\r\n", "    a\n    b\n"},
      {"no line end at the end", "a\nlast", "    a\n    last\n"},
      {"an empty line inside", "a\n\nb\n", "    a\n    \n    b\n"},
      {"a lone CR inside a line stays", "a\rb\n", "    a\rb\n"},
      {"only a line feed", "\n", "    \n"},
  };
  // The case's name is printed on a failure because texts that differ only in line ends are hard
  // to tell apart.
  for (const auto& c : cases) EXPECT_EQ(zyrbase::IndentedErrorLines(c.text), c.expected) << c.what;
}

}  // namespace
