// Command lines and macro substitution, through the reader as scripter runs it.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tools/scripter/testing/reader_run.h"

namespace {

using Lines = std::vector<std::string>;
using Files = std::map<std::string, std::string>;

// One script run and everything it must produce. Source text is expected in capitals, including
// the names of included files in messages, while the main file's name appears as it was passed in.
struct ScriptCase {
  const char* name;
  // Keys are paths relative to that directory and may have subdirectories, as "dir/sub/x.bas".
  Files files;          // written into a fresh directory
  std::string main;     // the main file, as opened
  // Without line feeds; in a fatal case, the lines delivered before the reader stopped.
  Lines lines;          // the output lines
  // Compared as a whole, so where two messages follow each other without a line feed, the expected
  // text runs them together too.
  std::string errors;   // the error stream
  std::string printed;  // the "#print" stream
  bool fatal;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ScriptCase; failures then show the case name instead of the bytes of the struct.
void PrintTo(const ScriptCase& c, std::ostream* out) { *out << c.name; }

class Script : public testing::TestWithParam<ScriptCase> {};

TEST_P(Script, Compiles) {
  const ScriptCase& c = GetParam();
  // Each case gets its own directory, so a file of one case cannot satisfy an include in another.
  TempDir dir;
  for (const auto& [name, text] : c.files) dir.Write(name, text);
  const ReaderRun run = ReadScript(dir, c.main);
  // Without an opened main file the comparisons below would only add noise, so the test stops
  // here; those use EXPECT, so that one run shows every mismatch.
  ASSERT_TRUE(run.opened) << run.errors;
  EXPECT_EQ(run.lines, c.lines);
  EXPECT_EQ(run.errors, c.errors);
  EXPECT_EQ(run.printed, c.printed);
  EXPECT_EQ(run.fatal, c.fatal);
}

// GoogleTest requires these names to be unique within an instantiation and free of blanks and
// punctuation. They end up in the full test name, as "Include/Script.Compiles/MissingFile", which
// a test filter can select.
std::string CaseName(const testing::TestParamInfo<ScriptCase>& info) { return info.param.name; }

// A relative name is joined to the directory of the file where the command line began, so
// "dir\main.bas" and "SUB/X.BAS" give "dir\SUB/X.BAS". That holds on a last line without a line
// feed as well, although the location is then unknown. Such a line in an included file is joined
// with the includer's next line: "AFTER" lands behind the closing quote of the include of "z.bas",
// where DoInclude ignores it, and is lost. A main file that includes itself on its last line
// yields 64 times "X", one for each level, before the next open fails.
INSTANTIATE_TEST_SUITE_P(
    Include, Script,
    testing::Values(
        ScriptCase{"AngleBracketsAreIgnored",
                   {{"a.bas", "#include <stdio.h>\nx\n"}}, "a.bas", {"X"},
                   "a.bas(1): warning: ignoring inclusion of <STDIO.H>.\n", "", false},
        ScriptCase{"RelativeToTheIncludersDirectory",
                   {{"dir/main.bas", "#include \"sub/x.bas\"\nafter\n"},
                    {"dir/sub/x.bas", "#print hi\ninside\n"}},
                   "dir\\main.bas", {"INSIDE", "AFTER"}, "", "dir\\SUB/X.BAS(1): HI\n", false},
        ScriptCase{"NoDirectoryPart",
                   {{"a.bas", "#include \"sub/x.bas\"\n"}, {"sub/x.bas", "#print hi\n"}},
                   "a.bas", {}, "", "SUB/X.BAS(1): HI\n", false},
        ScriptCase{"BlankAfterTheHash",
                   {{"a.bas", "# include \"b.bas\"\n"}, {"b.bas", "b\n"}}, "a.bas", {"B"}, "",
                   "", false},
        ScriptCase{"UnquotedNameWithoutQuotes",
                   {{"a.bas", "#include b.bas\n"}, {"b.bas", "b\n"}}, "a.bas", {"B"}, "", "",
                   false},
        ScriptCase{"QuotedNameIsLiteral",
                   {{"a.bas", "#include \"sub\\nx.bas\"\n"}, {"sub/nx.bas", "n\n"}}, "a.bas",
                   {"N"}, "", "", false},
        ScriptCase{"UnquotedNameGoesThroughEscapes",
                   {{"a.bas", "#include sub\\nx.bas\n"}}, "a.bas", {},
                   "Cannot open file 'SUB': No such file or directory"
                   "a.bas(0): can't open include file 'SUB'.\n",
                   "", true},
        ScriptCase{"MissingClosingQuote",
                   {{"a.bas", "x\n#include \\\"b.bas\n"}}, "a.bas", {"X"},
                   "a.bas(2): missing quote at and of filename.\n", "", true},
        ScriptCase{"MissingFile",
                   {{"a.bas", "x\n#include \"nope.bas\"\ny\n"}}, "a.bas", {"X"},
                   "Cannot open file 'NOPE.BAS': No such file or directory"
                   "a.bas(2): can't open include file 'NOPE.BAS'.\n",
                   "", true},
        ScriptCase{"IncludeItselfEndsAtTheLimit",
                   {{"a.bas", "#include \"a.bas\"\n"}}, "a.bas", {},
                   "too many (>64) include levels"
                   "A.BAS(1): can't open include file 'A.BAS'.\n",
                   "", true},
        ScriptCase{"IncludeItselfOnTheLastLineEndsAtTheLimit",
                   {{"a.bas", "#include \"b.bas\"\nafter\n"}, {"b.bas", "#include \"b.bas\""}},
                   "a.bas", {},
                   "too many (>64) include levels"
                   "Unknown location: can't open include file 'B.BAS'.\n",
                   "", true},
        ScriptCase{"MainFileIncludingItselfOnItsLastLine",
                   {{"a.bas", "x\n#include \"a.bas\""}}, "a.bas", Lines(64, "X"),
                   "too many (>64) include levels"
                   "Unknown location: can't open include file 'A.BAS'.\n",
                   "", true},
        ScriptCase{"CommandOnTheLastLineWithoutLineFeed",
                   {{"d/main.bas", "x\n#include \"y.bas\""}, {"d/y.bas", "#print in y\ny\n"}},
                   "d/main.bas", {"X", "Y"}, "", "d/Y.BAS(1): IN Y\n", false},
        ScriptCase{"CommandJoinedFromAnIncludedLastLine",
                   {{"a.bas", "#include \"sub/y.bas\"\nafter\nnext\n"},
                    {"sub/y.bas", "#include \"z.bas\""}, {"sub/z.bas", "z\n"}},
                   "a.bas", {"Z", "NEXT"}, "", "", false}),
    CaseName);

// Commands are not macro-substituted, so "#print X" shows X even after X was defined. The test for
// "#include " contains the blank, so a bare "#include" falls through to the unknown-command
// warning, which drops the line and lets the reader go on.
INSTANTIATE_TEST_SUITE_P(
    PrintAndUnknown, Script,
    testing::Values(
        ScriptCase{"PrintNamesTheLine", {{"a.bas", "a\nb\nc\n#print hello  world\n"}}, "a.bas",
                   {"A", "B", "C"}, "", "a.bas(4): HELLO WORLD\n", false},
        ScriptCase{"PrintIsNotSubstituted", {{"a.bas", "#define X 1\n#print X\nX\n"}}, "a.bas",
                   {"1"}, "", "a.bas(2): X\n", false},
        ScriptCase{"PrintOnTheLastLine", {{"a.bas", "#print end"}}, "a.bas", {}, "",
                   "Unknown location: END\n", false},
        ScriptCase{"UnknownCommandIsDropped", {{"a.bas", "#if X\nx\n"}}, "a.bas", {"X"},
                   "a.bas(1): warning: unknown parser command: #IF X\n", "", false},
        ScriptCase{"IncludeNeedsItsBlank", {{"a.bas", "#include\n"}}, "a.bas", {},
                   "a.bas(1): warning: unknown parser command: #INCLUDE\n", "", false}),
    CaseName);

// Macros act in definition order, each on the result of those before. With A as B and then B as C,
// "A B" becomes "B B" and then "C C"; defined the other way round, it becomes "A C" and then "B
// C". For the same reason a second definition of X finds no X left. In "#defineXY 1" the ninth
// character is Y, so Y is defined, while "#defineX 1" has a blank there and is fatal. On an
// included last line, "#define X 1" takes in the includer's next line, so no output remains.
INSTANTIATE_TEST_SUITE_P(
    Define, Script,
    testing::Values(
        ScriptCase{"NoValueDefinesNothing", {{"a.bas", "#define X\nX\n"}}, "a.bas", {"X"}, "",
                   "", false},
        ScriptCase{"WholeWordsOnly", {{"a.bas", "#define X 1\nXX X X_1 (X)\n"}}, "a.bas",
                   {"XX 1 X_1 (1)"}, "", "", false},
        ScriptCase{"LaterMacroActsOnEarlierValue",
                   {{"a.bas", "#define A B\n#define B C\nA B\n"}}, "a.bas", {"C C"}, "", "",
                   false},
        ScriptCase{"EarlierMacroDoesNotActOnLaterValue",
                   {{"a.bas", "#define B C\n#define A B\nA B\n"}}, "a.bas", {"B C"}, "", "",
                   false},
        ScriptCase{"InsideStrings", {{"a.bas", "#define X 1\nprint \"X\"\n"}}, "a.bas",
                   {"PRINT \"1\""}, "", "", false},
        ScriptCase{"IdentifierTable", {{"a.bas", "#define ID_OK 7\nOK ID_OK\n"}}, "a.bas",
                   {"OK 7"}, "", "", false},
        ScriptCase{"LowerCaseSourceMatches", {{"a.bas", "#define abc 1\nABC abc Abc\n"}},
                   "a.bas", {"1 1 1"}, "", "", false},
        ScriptCase{"NameStartsAtTheNinthCharacter", {{"a.bas", "#defineXY 1\nY XY\n"}},
                   "a.bas", {"1 XY"}, "", "", false},
        ScriptCase{"EmptyNameIsFatal", {{"a.bas", "x\n#defineX 1\ny\n"}}, "a.bas", {"X"},
                   "a.bas(2): invalid macro name.\n", "", true},
        ScriptCase{"BareDefineIsFatal", {{"a.bas", "#define\n"}}, "a.bas", {},
                   "a.bas(1): invalid macro name.\n", "", true},
        ScriptCase{"FirstDefinitionWins", {{"a.bas", "#define X 1\n#define X 2\nX\n"}},
                   "a.bas", {"1"}, "", "", false},
        ScriptCase{"ValueRunsToTheLineEnd", {{"a.bas", "#define X \t a  b\nX\n"}}, "a.bas",
                   {"A B"}, "", "", false},
        ScriptCase{"NameWithOtherCharacters",
                   {{"a.bas", "#define (X) 5\nA(X)B (X)\n"}}, "a.bas", {"A(X)B 5"}, "", "",
                   false},
        ScriptCase{"DefineValueIsNotSubstituted",
                   {{"a.bas", "#define A 1\n#define B A\nB\n"}}, "a.bas", {"A"}, "", "",
                   false},
        ScriptCase{"IncludeNameIsNotSubstituted",
                   {{"a.bas", "#define B C\n#include \"b.bas\"\n"}, {"b.bas", "b\n"}}, "a.bas",
                   {"C"}, "", "", false},
        ScriptCase{"DefineOnTheLastLine", {{"a.bas", "#include \"b.bas\"\nX\n"},
                                           {"b.bas", "#define X 1"}},
                   "a.bas", {}, "", "", false}),
    CaseName);

// A byte 255 ends its file where it stands, and says so with the location of its line.
INSTANTIATE_TEST_SUITE_P(
    EndMark, Script,
    testing::Values(
        ScriptCase{"InTheMainFile", {{"a.bas", "x\nab\xff" "cd\ny\n"}}, "a.bas", {"X", "AB"},
                   "a.bas(1): warning: byte 255 ends the file here.\n", "", false},
        ScriptCase{"InAnIncludedFile",
                   {{"a.bas", "#include \"b.bas\"\nafter\n"}, {"b.bas", "b\n\xff" "rest\n"}},
                   "a.bas", {"B", "AFTER"}, "B.BAS(1): warning: byte 255 ends the file here.\n",
                   "", false},
        ScriptCase{"AsTheLastByte", {{"a.bas", "x\n\xff"}}, "a.bas", {"X"},
                   "a.bas(1): warning: byte 255 ends the file here.\n", "", false},
        ScriptCase{"InALineComment", {{"a.bas", "a\nx = 1 // caf\xe9 \xff rest\ny\n"}},
                   "a.bas", {"A", "X = 1"}, "a.bas(1): warning: byte 255 ends the file here.\n",
                   "", false},
        ScriptCase{"InABlockComment", {{"a.bas", "a\n/* \xff */\nb\n"}}, "a.bas", {"A"},
                   "a.bas(1): warning: byte 255 ends the file here.\n"
                   "a.bas(1): end-of-file while in C-style comment.\n",
                   "", true},
        ScriptCase{"InAString", {{"a.bas", "a\ns = \"x\xffy\"\n"}}, "a.bas", {"A"},
                   "a.bas(1): warning: byte 255 ends the file here.\n"
                   "a.bas(1): end-of-file while in string constant.\n",
                   "", true}),
    CaseName);

// A script of `count` definitions of names made by `name`, then one more definition.
std::string ManyDefinitions(size_t count, const char* prefix, const char* last) {
  std::string text;
  // Numbering starts at 0, so the last name ends in count - 1: 2047 definitions with "M" run from
  // M0 to M2046.
  for (size_t i = 0; i < count; ++i) {
    text += "#define " + std::string(prefix) + std::to_string(i) + " v\n";
  }
  // The definitions fill one line each, which puts `last` on line count + 1, the number the error
  // messages below contain. It has to bring its own line feed.
  return text + last;
}

// A table counts as full once its count plus one reaches its size. With 2046 macros, 2047 is still
// below 2048 and one more fits; with 2047 the table is full.
TEST(MacroTables, PlainTableTakes2047Macros) {
  // Using the last name defined shows that the 2047th macro was really stored and not just
  // accepted.
  ReaderRun run = ReadText(ManyDefinitions(2047, "M", "M2046\n"));
  EXPECT_FALSE(run.fatal) << run.errors;
  EXPECT_EQ(run.lines, Lines{"V"});

  // Full: any further definition stops the reader, one of the other table included.
  run = ReadText(ManyDefinitions(2047, "M", "#define ID_X 1\n"));
  // DoDefine checks both tables before it looks at the name, so ID_X fails although its own table
  // is empty.
  EXPECT_TRUE(run.fatal);
  // The message gives the size of the table, which is one more than the macros it can hold.
  EXPECT_EQ(run.errors, "a.bas(2048): macro buffer exhausted (2048 macros).\n");
}

TEST(MacroTables, IdentifierTableTakes23999Macros) {
  // The line uses the last and the first macro, so both ends of the full table are looked up.
  ReaderRun run = ReadText(ManyDefinitions(23999, "ID_", "ID_23998 ID_0\n"));
  EXPECT_FALSE(run.fatal) << run.errors;
  EXPECT_EQ(run.lines, Lines{"V V"});

  // The mirror case: the plain table is empty, but the full identifier table stops the definition
  // of X.
  run = ReadText(ManyDefinitions(23999, "ID_", "#define X 1\n"));
  EXPECT_TRUE(run.fatal);
  EXPECT_EQ(run.errors, "a.bas(24000): macro buffer exhausted (24000 macros).\n");
}

TEST(MacroTables, SubstitutionMayNotGrowTheLinePastItsCapacity) {
  // The raw line "X X\n" becomes two values, a blank and the line feed.
  const std::string fits((kLineCapacity - 2) / 2, 'v');
  // With a capacity of 24096, each value has 12047 characters: twice that is 24094, and the blank
  // and the line feed make exactly 24096.
  ReaderRun run = ReadText("#define X " + fits + "\nX X\n");
  EXPECT_FALSE(run.fatal) << run.errors;
  ASSERT_EQ(run.lines.size(), 1u);
  // One less than the capacity, since the output line comes without its line feed.
  EXPECT_EQ(run.lines[0].size(), kLineCapacity - 1);

  // X occurs twice, so one more character in the value adds two to the line: 24098, which is past
  // the capacity. The definition itself stays far below the limit, so only the substitution can
  // fail.
  run = ReadText("#define X " + fits + "v\nX X\n");
  EXPECT_TRUE(run.fatal);
  EXPECT_EQ(run.errors, "a.bas(2): macro substitution makes the line longer than 24096 "
                        "characters.\n");
}

TEST(Includes, SixtyFourFilesDeepOpenAndOneMoreDoesNot) {
  TempDir dir;
  // f0 is the main file; f63 is the 64th file open.
  for (int i = 0; i < 63; ++i) {
    // The include comes before the file's own line, so the lines come out from the innermost file
    // outwards: DEEPEST, L62 and so on down to L0.
    dir.Write("f" + std::to_string(i) + ".bas",
              "#include \"f" + std::to_string(i + 1) + ".bas\"\nl" + std::to_string(i) + "\n");
  }
  dir.Write("f63.bas", "deepest\n");
  ReaderRun run = ReadScript(dir, "f0.bas");
  EXPECT_FALSE(run.fatal) << run.errors;
  // One line from each of the 63 files written in the loop and one from f63.
  ASSERT_EQ(run.lines.size(), 64u);
  EXPECT_EQ(run.lines.front(), "DEEPEST");
  EXPECT_EQ(run.lines.back(), "L0");

  // The chain is kept and only its end replaced, so that f64 would be the 65th file open at once.
  dir.Write("f63.bas", "#include \"f64.bas\"\n");
  dir.Write("f64.bas", "x\n");
  run = ReadScript(dir, "f0.bas");
  EXPECT_TRUE(run.fatal);
  // The location is still that of the including file, as the failed open has not moved the reader
  // on.
  EXPECT_EQ(run.errors,
            "too many (>64) include levels"
            "F63.BAS(1): can't open include file 'F64.BAS'.\n");
}

// Names too long for a location text are read all the same: the location is cut instead.
TEST(Includes, LongNamesAreIncludedAndIncludeInTheirDirectory) {
  TempDir dir;
  // Three parts of 201 characters make 603, and "inner.bas" brings the path to 612: too long for a
  // location text, but within the 1023 characters DoInclude accepts.
  const std::string deep = std::string(200, 'p') + "/" + std::string(200, 'q') + "/" +
                           std::string(200, 'r') + "/";
  const std::string main_name = std::string(251, 'm') + ".bas";  // 255 characters
  dir.Write(main_name, "#include \"" + deep + "inner.bas\"\nafter\n");
  // "next.bas" is named without a directory, so it is found only if the reader keeps the full
  // directory of inner.bas, not the shortened one of the location.
  dir.Write(deep + "inner.bas", "#print in\n#include \"next.bas\"\ninner\n");
  dir.Write(deep + "next.bas", "next\n");
  const ReaderRun run = ReadScript(dir, main_name);
  EXPECT_FALSE(run.fatal) << run.errors;
  EXPECT_EQ(run.lines, (Lines{"NEXT", "INNER", "AFTER"}));
  // Cutting the location is silent: it adds no warning to the error stream.
  EXPECT_EQ(run.errors, "");
  // The location keeps the end of the included file's name and its line number: 255
  // characters, "..." and the name's last 249 characters before "(1)".
  EXPECT_EQ(run.printed,
            "..." + std::string(38, 'Q') + "/" + std::string(200, 'R') + "/INNER.BAS(1): IN\n");
}

TEST(Includes, OverlongPathsAreRefused) {
  TempDir dir;
  // The main file has no directory part, so the path is the 1100-character name alone. DoInclude
  // refuses it by length before trying to open anything, which is why no such file has to exist.
  dir.Write("a.bas", "#include \"" + std::string(1100, 'n') + "\"\n");
  ReaderRun run = ReadScript(dir, "a.bas");
  EXPECT_TRUE(run.fatal);
  // The limit in the message is one below the capacity, because a path as long as the capacity is
  // refused too. The path is shown whole.
  EXPECT_EQ(run.errors, "a.bas(1): include path too long (at most 1023 characters): '" +
                            std::string(1100, 'N') + "'.\n");
}

}  // namespace
