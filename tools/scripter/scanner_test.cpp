// The character scanner, seen through the lines the reader hands out with scripter's options.
// Each source text follows a first line, so that it is not the start of the input.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/scripter/testing/random_picks.h"
#include "tools/scripter/testing/reader_run.h"

namespace {

struct CleanUpCase {
  const char* name;
  std::string source;               // follows the line "first\n"
  std::vector<std::string> lines;   // the lines after "FIRST"
};

class ScannerCleanUp : public testing::TestWithParam<CleanUpCase> {};

TEST_P(ScannerCleanUp, GivesTheLines) {
  const CleanUpCase& c = GetParam();
  const ReaderRun run = ReadText("first\n" + c.source);
  ASSERT_TRUE(run.opened);
  EXPECT_FALSE(run.fatal) << run.errors;
  std::vector<std::string> expected = {"FIRST"};
  expected.insert(expected.end(), c.lines.begin(), c.lines.end());
  EXPECT_EQ(run.lines, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScannerCleanUp,
    testing::Values(
        CleanUpCase{"LeadingAndInnerBlanks", "   x  =  1\n", {"X = 1"}},
        CleanUpCase{"BlankBeforeSlashGoes", "a / b\n", {"A/ B"}},
        CleanUpCase{"BlockCommentJoinsWords", "a /* c */ b\n", {"AB"}},
        CleanUpCase{"LineComment", "x = 1 // note\n", {"X = 1"}},
        CleanUpCase{"LineCommentAtEndOfInput", "x = 1 // note", {"X = 1"}},
        CleanUpCase{"StringKeptButCapitals", "s = \"a  b // c\"\n", {"S = \"A  B // C\""}},
        CleanUpCase{"TabsInStringKept", "s = \"a\tb\"\tc\n", {"S = \"A\tB\" C"}},
        CleanUpCase{"EscapedQuoteOpensNoString", "x = \\\"a  b\n", {"X = \"A B"}},
        CleanUpCase{"EscapedApostrophe", "x = \\'\n", {"X = '"}},
        CleanUpCase{"ZeroCharacterCutsTheLine", "ab\\0cd\n", {"AB"}},
        CleanUpCase{"EscapedNewLineSplits", "ab\\ncd\n", {"AB", "CD"}},
        CleanUpCase{"UnknownEscapeStays", "a\\x\n", {"A\\X"}},
        CleanUpCase{"BackslashAfterApostropheIsNoEscape", "c = '\\n'\n", {"C = '\\N'"}},
        CleanUpCase{"DoubleBackslash", "a\\\\n\n", {"A\\\\N"}},
        CleanUpCase{"EscapedQuoteInsideString", "s = \"a\\\"b\"\n", {"S = \"A\\\"B\""}},
        CleanUpCase{"LineContinuation", "ab\\\ncd\n", {"ABCD"}},
        CleanUpCase{"EmptyLinesAndCommentLinesVanish", "\n   \n// only\n/* x */\nz\n", {"Z"}},
        CleanUpCase{"BlockCommentOverLines", "a/* one\ntwo\n*/b\n", {"AB"}},
        CleanUpCase{"DoubleStarEndsComment", "a/* x **/b\n", {"AB"}},
        CleanUpCase{"CarriageReturnLineFeed", "a \r\nb\r\n", {"A", "B"}},
        CleanUpCase{"BlankTabLineFeed", "x \t\n", {"X"}},
        CleanUpCase{"HighBytesPassThrough", "a\xe4\x80 b\n", {"A\xe4\x80 B"}},
        CleanUpCase{"ByteAfterEndMarkIsNotRead", "a\n\xff" "b\n", {"A"}},
        CleanUpCase{"LastLineWithoutLineFeed", "x", {"X"}}),
    [](const testing::TestParamInfo<CleanUpCase>& info) { return info.param.name; });

TEST(Scanner, FirstBlankOfTheInputStays) {
  const ReaderRun run = ReadText(" #define X 1\nx\n");
  EXPECT_EQ(run.lines, (std::vector<std::string>{" #DEFINE X 1", "X"}));
}

TEST(Scanner, WithoutCapitalsMacrosMatchCaseAsWritten) {
  const ReaderRun run = ReadText("#define x 1\nx X\n", ReaderOptions());
  EXPECT_EQ(run.lines, (std::vector<std::string>{"1 X"}));
}

struct DiagnosticCase {
  const char* name;
  std::string source;
  std::string errors;  // the whole error stream
  bool fatal;
};

class ScannerDiagnostics : public testing::TestWithParam<DiagnosticCase> {};

TEST_P(ScannerDiagnostics, AreReported) {
  const DiagnosticCase& c = GetParam();
  const ReaderRun run = ReadText(c.source);
  EXPECT_EQ(run.errors, c.errors);
  EXPECT_EQ(run.fatal, c.fatal);
}

// A diagnostic in the middle of line n names line n - 1: the line feeds read so far.
INSTANTIATE_TEST_SUITE_P(
    Messages, ScannerDiagnostics,
    testing::Values(
        DiagnosticCase{"EndOfLineInString", "x\ny\nt = 'x' + \"y\nz\n",
                       "a.bas(3): end-of-line while in string constant.\n", true},
        DiagnosticCase{"QuoteInsideApostrophes", "c = '\"'\n",
                       "a.bas(1): end-of-line while in string constant.\n", true},
        DiagnosticCase{"EndOfFileInString", "x\ns = \"abc",
                       "a.bas(1): end-of-file while in string constant.\n", true},
        DiagnosticCase{"EndOfFileInComment", "x\n/* open\n\n",
                       "a.bas(3): end-of-file while in C-style comment.\n", true},
        DiagnosticCase{"UnknownEscapeWarns", "a\nb\nc\\x\nd\n",
                       "a.bas(2): Warning: unknown escape sequence.\n", false},
        DiagnosticCase{"DoubleBackslashWarnsOnce", "a\n\\\\\n",
                       "a.bas(1): Warning: unknown escape sequence.\n", false},
        DiagnosticCase{"BackslashAtEndOfInput", "a\\",
                       "a.bas(0): Warning: unknown escape sequence.\n", false}),
    [](const testing::TestParamInfo<DiagnosticCase>& info) { return info.param.name; });

TEST(Scanner, StringMayRunOnWhenMultiLineStringsIsOn) {
  ReaderOptions options;
  options.MultiLineStrings = 1;
  const ReaderRun run = ReadText("s = \"a\nb\"\n", options);
  EXPECT_EQ(run.lines, (std::vector<std::string>{"s = \"a", "b\""}));
  EXPECT_EQ(run.errors, "");
}

TEST(Scanner, LineFeedsToBlanksMakesOneLine) {
  ReaderOptions options;
  options.LineFeedsToBlanks = 1;
  EXPECT_EQ(ReadText("a\nb\n", options).lines, (std::vector<std::string>{"a b "}));
}

// Random sources over pieces that meet every step of the scanner: blanks and tabs before
// slashes and line ends, comments, strings, escapes, carriage returns, high bytes, the end
// mark, command lines and macros.
class RandomSource : public RandomPicks {
 public:
  using RandomPicks::RandomPicks;

  // Any pieces; with `safe`, only those that cannot end the reading early (no lone quote,
  // escape, open comment, end mark or include), so that a long source is read to its end.
  std::string Text(size_t pieces, bool safe) {
    static const char* const kSafePieces[] = {
        "a", "Bc", "x1_", "9", " ", "  ", "\t", " \t", "\n", "\n", "\r\n", "\r", "/", "// c\n",
        " /* c\n */", "*", "\"s  /t\tu\"", "#define X 1\n", "#define ID_Y (x)\n", "X", "ID_Y",
        "\xe4", "\x80"};
    static const char* const kOtherPieces[] = {
        "//", "/*", "*/", "**/", "'", "\\", "\\n", "\\0", "\\\"", "\\'", "\\\n", "\\x",
        "#print p\n", "#include \"b.bas\"\n"};
    std::string text;
    for (size_t i = 0; i < pieces; ++i) {
      const size_t pick = Pick(std::size(kSafePieces) + std::size(kOtherPieces));
      if (safe || pick < std::size(kSafePieces)) {
        text += kSafePieces[pick % std::size(kSafePieces)];
      } else if (Pick(60) == 0) {
        text += Pick(2) == 0 ? "\xff" : "\"";  // seldom: they end most readings soon
      } else {
        text += kOtherPieces[pick - std::size(kSafePieces)];
      }
    }
    return text;
  }

  ReaderOptions Options() {
    ReaderOptions options;
    for (int* option : {&options.TabsToBlanks, &options.CollapseBlanks, &options.Escapes,
                        &options.Comments, &options.Commands, &options.DropEmptyLines,
                        &options.LineFeedsToBlanks, &options.StripLineFeed,
                        &options.MultiLineStrings, &options.UpperCase}) {
      *option = static_cast<int>(Pick(2));
    }
    return options;
  }
};

// Read a byte at a time, every character takes the scanner's steps one by one: the plain
// reading. Read in blocks, runs of characters are taken in one piece, up to the ends of the
// blocks. Both must give the same lines, diagnostics and prints.
TEST(Scanner, BlocksReadLikeSingleBytes) {
  RandomSource random(20261224);
  size_t compared_lines = 0;
  for (int round = 0; round < 1500; ++round) {
    TempDir dir;
    // Now and then a source longer than a whole default block.
    const bool long_source = round % 100 == 0;
    dir.Write("a.bas", random.Text(long_source ? 40000 : 1 + random.Pick(120), long_source));
    dir.Write("b.bas", random.Text(1 + random.Pick(30), false));
    const ReaderOptions options = round % 2 == 0 ? ScripterOptions() : random.Options();
    const ReaderRun plain = ReadScript(dir, "a.bas", options, 1);
    for (size_t block_size : {size_t{2} + random.Pick(15), kSourceBlockSize}) {
      const ReaderRun run = ReadScript(dir, "a.bas", options, block_size);
      const std::string where =
          "round " + std::to_string(round) + ", blocks of " + std::to_string(block_size);
      ASSERT_EQ(run.lines, plain.lines) << where;
      ASSERT_EQ(run.errors, plain.errors) << where;
      ASSERT_EQ(run.printed, plain.printed) << where;
      ASSERT_EQ(run.fatal, plain.fatal) << where;
    }
    compared_lines += plain.lines.size();
  }
  EXPECT_GT(compared_lines, 20000u);
}

}  // namespace
