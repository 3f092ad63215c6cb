// The reader's file stack, location texts and line layers.

#include "tools/scripter/source_reader.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "tools/scripter/testing/reader_run.h"

namespace {

// Drives a SourceReader over small files in a temporary directory and checks the lines and
// characters it hands out, its location text and its error messages. Tests that look at the state
// between calls build the reader themselves, most of them inside a WorkingDirectory so that files
// open by their bare names. The others go through ReadText or ReadScript, which read until the end
// or a fatal diagnostic and return lines and errors together. In both, the location counts the
// line feeds consumed so far, starting at 0.
TEST(SourceReaderFiles, LocationNamesTheCurrentFileAndItsLineFeeds) {
  TempDir dir;
  dir.Write("a.bas", "x\ny\n");
  WorkingDirectory in_dir(dir.path());
  CapturedStream errors;
  SourceReader reader(errors.stream(), stdout);
  EXPECT_STREQ(reader.GetLocation(), "Unknown location");
  ASSERT_EQ(reader.OpenFile("a.bas"), 0);
  EXPECT_EQ(reader.GetIncludeLevel(), 0);
  EXPECT_STREQ(reader.GetLocation(), "a.bas(0)");
  ASSERT_NE(reader.GetLine(), nullptr);
  EXPECT_STREQ(reader.GetLocation(), "a.bas(1)");
  reader.CloseFile();
  EXPECT_EQ(reader.GetIncludeLevel(), -1);
  EXPECT_STREQ(reader.GetLocation(), "Unknown location");
  EXPECT_EQ(errors.Text(), "");
}

TEST(SourceReaderFiles, FailedOpenReportsWithoutLineEndAndKeepsTheError) {
  TempDir dir;
  WorkingDirectory in_dir(dir.path());
  CapturedStream errors;
  SourceReader reader(errors.stream(), stdout);
  EXPECT_EQ(reader.OpenFile("nope.bas"), 1);
  // Checked before the later calls, any of which may overwrite errno.
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(reader.GetIncludeLevel(), -1);
  EXPECT_EQ(errors.Text(), "Cannot open file 'nope.bas': No such file or directory");
  // A directory is no source file.
  dir.Write("sub/x.bas", "");
  // The file written inside "sub" only serves to make the directory exist.
  EXPECT_EQ(reader.OpenFile("sub"), 1);
  EXPECT_EQ(reader.GetIncludeLevel(), -1);
}

TEST(SourceReaderFiles, ClosingWithNoFileOpenIsFatal) {
  CapturedStream errors;
  SourceReader reader(errors.stream(), stdout);
  // The include level is already -1 here, so there is no file to take off the stack; the message
  // carries no location for the same reason.
  EXPECT_THROW(reader.CloseFile(), ReaderFatal);
  EXPECT_EQ(errors.Text(), "trying to close too many files (IncludeLevel=-1)");
}

// Any name opens; its location text holds at most 255 characters and keeps the line number
// and the end of the name.
TEST(SourceReaderFiles, LongNamesOpenAndTheirLocationIsCutAtTheFront) {
  TempDir dir;
  WorkingDirectory in_dir(dir.path());
  std::string lines;
  // Twelve lines, "l0" to "l11", so that the ten reads of the last case stay short of the end.
  for (int i = 0; i < 12; ++i) lines += "l" + std::to_string(i) + "\n";
  struct Case {
    size_t length;       // of the name, which ends in "last.bas"
    int lines_read;      // before the location is asked for
    std::string suffix;  // the location's line number
    size_t kept;         // characters of the name kept, at its end
  };
  // Every case fills the 255 characters exactly: 252 + 3, then 3 + 249 + 3 with the dots, and 3 +
  // 248 + 4 once the line number has two digits.
  const Case cases[] = {
      {252, 0, "(0)", 252},   // "name(0)" fills 255 characters
      {253, 0, "(0)", 249},   // one more: "..." and the name's last 249 characters
      {255, 0, "(0)", 249},
      {255, 10, "(10)", 248}, // a longer line number leaves less of the name
  };
  for (const Case& c : cases) {
    // "last.bas" takes 8 of the characters, so a case's length must be at least 8.
    const std::string name = std::string(c.length - 8, 'd') + "last.bas";
    dir.Write(name, lines);
    CapturedStream errors;
    SourceReader reader(errors.stream(), stdout);
    ASSERT_EQ(reader.OpenFile(name.c_str()), 0) << errors.Text();
    for (int i = 0; i < c.lines_read; ++i) ASSERT_NE(reader.GetLine(), nullptr);
    const std::string expected = (c.kept < c.length ? "..." : "") +
                                 name.substr(c.length - c.kept) + c.suffix;
    EXPECT_EQ(std::string(reader.GetLocation()), expected) << c.length;
    EXPECT_LE(expected.size(), kLocationCapacity - 1);
    EXPECT_EQ(errors.Text(), "");
  }
}

// The end of the main file completes an unfinished line, and the end is lasting: further calls of
// GetLine or GetChar keep reporting it.
TEST(SourceReaderLines, LastLineWithoutLineFeedAndTheEnd) {
  TempDir dir;
  dir.Write("a.bas", "x\ny");
  WorkingDirectory in_dir(dir.path());
  SourceReader reader(stderr, stdout);
  reader.Options.UpperCase = 1;
  ASSERT_EQ(reader.OpenFile("a.bas"), 0);
  const char* line = reader.GetLine();
  ASSERT_NE(line, nullptr);
  EXPECT_STREQ(line, "X");
  line = reader.GetLine();
  ASSERT_NE(line, nullptr);
  EXPECT_STREQ(line, "Y");
  EXPECT_EQ(reader.GetLine(), nullptr);
  EXPECT_EQ(reader.GetLine(), nullptr);
  EXPECT_EQ(reader.GetChar(), -1);
}

TEST(SourceReaderLines, EmptyMainFileHasNoLine) {
  const ReaderRun run = ReadText("");
  EXPECT_TRUE(run.opened);
  EXPECT_TRUE(run.lines.empty());
  EXPECT_EQ(run.errors, "");
}

TEST(SourceReaderLines, GetCharGivesSignedBytesAndKeepsTheEndMark) {
  TempDir dir;
  dir.Write("a.bas", std::string("a\x80\xfe\n", 4));
  WorkingDirectory in_dir(dir.path());
  SourceReader reader(stderr, stdout);
  ASSERT_EQ(reader.OpenFile("a.bas"), 0);
  EXPECT_EQ(reader.GetChar(), 'a');
  // Byte 0x80 is 128 - 256 = -128 as a signed value, and 0xfe is 254 - 256 = -2.
  EXPECT_EQ(reader.GetChar(), -128);
  EXPECT_EQ(reader.GetChar(), -2);
  EXPECT_EQ(reader.GetChar(), '\n');
  for (int i = 0; i < 3; ++i) EXPECT_EQ(reader.GetChar(), -1);
}

TEST(SourceReaderLines, GetLineHandsOutWhatGetCharLeft) {
  TempDir dir;
  dir.Write("a.bas", "ab\ncd\nef");
  WorkingDirectory in_dir(dir.path());
  SourceReader reader(stderr, stdout);
  reader.Options.UpperCase = 1;
  ASSERT_EQ(reader.OpenFile("a.bas"), 0);
  EXPECT_EQ(reader.GetChar(), 'A');
  // GetChar has taken the "A", so the line begins at the next character; upper case applies to
  // both ways of reading.
  EXPECT_STREQ(reader.GetLine(), "B");
  EXPECT_STREQ(reader.GetLine(), "CD");
  EXPECT_EQ(reader.GetChar(), 'E');
  EXPECT_STREQ(reader.GetLine(), "F");
  EXPECT_EQ(reader.GetLine(), nullptr);
}

TEST(SourceReaderLines, StripLineFeedOffKeepsIt) {
  ReaderOptions options;
  options.StripLineFeed = 0;
  // The "y" has no line feed in the file, yet its line ends in one: the reader supplies it at the
  // end.
  EXPECT_EQ(ReadText("x\ny", options).lines, (std::vector<std::string>{"x\n", "y\n"}));
}

TEST(SourceReaderLines, RawLineCapacity) {
  // A raw line holds 24096 characters, its line feed included.
  const std::string longest(kLineCapacity - 1, 'a');
  ReaderRun run = ReadText("x\n" + longest + "\ny\n");
  EXPECT_FALSE(run.fatal) << run.errors;
  EXPECT_EQ(run.lines, (std::vector<std::string>{"X", std::string(kLineCapacity - 1, 'A'), "Y"}));

  // One more "a" makes the line feed the character that no longer fits. It is already counted,
  // hence location 2 rather than 1, and "X" was handed out before the failure.
  run = ReadText("x\n" + longest + "a\ny\n");
  EXPECT_TRUE(run.fatal);
  EXPECT_EQ(run.errors, "a.bas(2): GetChar() pushback buffer exhausted.\n");
  EXPECT_EQ(run.lines, (std::vector<std::string>{"X"}));

  // Without a line feed at all the line overflows in its middle.
  run = ReadText(std::string(100000, 'b'));
  EXPECT_TRUE(run.fatal);
  EXPECT_EQ(run.errors, "a.bas(0): GetChar() pushback buffer exhausted.\n");
}

TEST(SourceReaderLines, CommandOnlySourceGivesNoLines) {
  const ReaderRun run = ReadText("// comment\n\n#define X 1\n   \n/* block */\n");
  EXPECT_TRUE(run.lines.empty());
  EXPECT_EQ(run.errors, "");
}

// The end of an included file is no line end, unlike that of the main file: "abc" stays pending
// and runs on into "def".
TEST(SourceReaderLines, IncludedLastLineJoinsTheIncludersNextLine) {
  TempDir dir;
  dir.Write("a.bas", "#include \"b.bas\"\ndef\nghi\n");
  dir.Write("b.bas", "x\nabc");
  const ReaderRun run = ReadScript(dir, "a.bas");
  EXPECT_EQ(run.lines, (std::vector<std::string>{"X", "ABCDEF", "GHI"}));
  EXPECT_EQ(run.errors, "");
}

}  // namespace
