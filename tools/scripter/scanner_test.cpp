// The character scanner, seen through the lines the reader hands out with scripter's options.
// Each source text follows a first line, so that it is not the start of the input.

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
