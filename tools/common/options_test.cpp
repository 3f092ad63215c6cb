/*
 * Checks the command-line helpers: the option search, the default extension in its two forms, and
 * the decimal scan. The search tests build an argument vector, mostly go through one small
 * wrapper, and compare the returned pointer with the vector's own entries, so which argument was
 * found counts and not just its text. The extension and scan tables are value-parameterized suites
 * in which each row runs as a test of its own. Rows of a struct type are printed on failure by a
 * PrintTo overload that gtest finds through the type's namespace.
 */
#include "tools/common/options.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tools/common/testing/args.h"
#include "tools/common/tool_context.h"

namespace {

// Takes count and vector from the same object, so tests whose count must disagree with the vector
// call FindOption directly.
const char* Find(Args& args, const char* name) {
  return FindOption(args.argc(), args.argv(), name);
}

// ---------------------------------------------------------------------------------------------
// FindOption

TEST(FindOption, FlagReturnsTheMatchingArgumentItself) {
  Args args{"tool", "-source", "in", "-quiet"};
  // The blank only marks the name as a flag and is not compared: "-quiet " matches the argument
  // "-quiet".
  EXPECT_EQ(Find(args, "-quiet "), args[3]);
}

TEST(FindOption, OptionReturnsTheNextArgumentItself) {
  Args args{"tool", "-source", "in", "-bin", "out"};
  EXPECT_EQ(Find(args, "-source"), args[2]);
  EXPECT_EQ(Find(args, "-bin"), args[4]);
}

TEST(FindOption, AbsentOptionOrFlagIsNothing) {
  Args args{"tool", "-source", "in"};
  EXPECT_EQ(Find(args, "-bin"), nullptr);
  EXPECT_EQ(Find(args, "-quiet "), nullptr);
}

TEST(FindOption, FlagMayStandLastButAnOptionWithAValueMayNot) {
  Args args{"tool", "x", "-quiet"};
  EXPECT_EQ(Find(args, "-quiet "), args[2]);
  // Here "-source" stands at index 3, the last one counted, so there is no next argument to
  // return. "-bin" before it still gets its value at index 2.
  Args last{"tool", "-bin", "out", "-source"};
  EXPECT_EQ(Find(last, "-source"), nullptr);
  EXPECT_EQ(Find(last, "-bin"), last[2]);
}

TEST(FindOption, ValueThatBeginsWithDashCountsAsAbsent) {
  // "-bin" is refused as the value of "-source", yet it is not used up by that: searched for by
  // its own name it is found, with the value at index 3.
  Args args{"tool", "-source", "-bin", "out"};
  EXPECT_EQ(Find(args, "-source"), nullptr);
  EXPECT_EQ(Find(args, "-bin"), args[3]);
  Args dash{"tool", "-source", "-"};
  EXPECT_EQ(Find(dash, "-source"), nullptr);
  // A negative number begins with a dash like any option, so it cannot be passed as a separate
  // value.
  Args negative{"tool", "-volume", "-5"};
  EXPECT_EQ(Find(negative, "-volume"), nullptr);
}

TEST(FindOption, EmptyValueIsAValue) {
  Args args{"tool", "-source", "", "-bin", "out"};
  // nullptr means absent, while an empty string is a value that the user gave; callers have to
  // tell the two apart.
  ASSERT_NE(Find(args, "-source"), nullptr);
  EXPECT_EQ(Find(args, "-source"), args[2]);
  EXPECT_STREQ(Find(args, "-source"), "");
}

TEST(FindOption, ComparisonIsCaseSensitive) {
  Args args{"tool", "-Source", "in", "-QUIET"};
  EXPECT_EQ(Find(args, "-source"), nullptr);
  EXPECT_EQ(Find(args, "-quiet "), nullptr);
  EXPECT_EQ(Find(args, "-Source"), args[2]);
  EXPECT_EQ(Find(args, "-QUIET "), args[3]);
}

TEST(FindOption, NamesMustMatchInFullLength) {
  // One argument is longer than the name and one is shorter, so a comparison over only the common
  // length would wrongly match either.
  Args args{"tool", "-sourcefile", "a", "-sour", "b", "-quietly"};
  EXPECT_EQ(Find(args, "-source"), nullptr);
  EXPECT_EQ(Find(args, "-quiet "), nullptr);
  // The flag's blank is part of the name the tool passes, never of what the user types.
  Args typed{"tool", "-quiet "};
  EXPECT_EQ(Find(typed, "-quiet "), nullptr);
}

TEST(FindOption, TheTrailingBlankDecidesBetweenFlagAndValue) {
  // One vector gives two answers: as an option with a value "-quiet" yields "x" at index 2, as a
  // flag it yields itself at index 1.
  Args args{"tool", "-quiet", "x"};
  EXPECT_EQ(Find(args, "-quiet"), args[2]);
  EXPECT_EQ(Find(args, "-quiet "), args[1]);
}

TEST(FindOption, FirstOccurrenceWins) {
  Args args{"tool", "-source", "first", "-source", "second", "-quiet", "-quiet"};
  EXPECT_EQ(Find(args, "-source"), args[2]);
  EXPECT_EQ(Find(args, "-quiet "), args[5]);
}

TEST(FindOption, FirstOccurrenceWithoutAValueEndsTheSearch) {
  // The first "-source" is followed by "-bin", which is no value. The result is nullptr even
  // though the later "-source" at index 3 has one.
  Args args{"tool", "-source", "-bin", "-source", "second"};
  EXPECT_EQ(Find(args, "-source"), nullptr);
}

TEST(FindOption, FlagAlsoMatchesWhereItStandsAsAnotherOptionsValue) {
  // The search does not know which arguments serve as values, so a flag is matched at index 2
  // although it stands where the value of "-bin" belongs.
  Args args{"tool", "-bin", "-quiet"};
  EXPECT_EQ(Find(args, "-quiet "), args[2]);
  EXPECT_EQ(Find(args, "-bin"), nullptr);
}

TEST(FindOption, OptionNameStandingAsAValueIsAlsoAMatch) {
  // "-errors -source in": -source is matched where it stands, and has the value in.
  Args args{"tool", "-errors", "-source", "in"};
  EXPECT_EQ(Find(args, "-source"), args[3]);
  EXPECT_EQ(Find(args, "-errors"), nullptr);
}

TEST(FindOption, ArgumentZeroIsNeverAnOption) {
  Args flag{"-quiet"};
  EXPECT_EQ(Find(flag, "-quiet "), nullptr);
  // The search begins at index 1. Starting at 0 would return "in" here.
  Args option{"-source", "in"};
  EXPECT_EQ(Find(option, "-source"), nullptr);
}

TEST(FindOption, EmptyNameGivesArgumentZero) {
  Args args{"tool", "-quiet"};
  EXPECT_EQ(Find(args, ""), args[0]);
}

TEST(FindOption, NoCountOrNoVectorGivesNothing) {
  Args args{"tool", "-quiet", "-source", "in"};
  // A zero count or a missing vector is decided before the empty-name rule: even "" then gives
  // nullptr and not argv[0].
  EXPECT_EQ(FindOption(0, args.argv(), "-quiet "), nullptr);
  EXPECT_EQ(FindOption(0, args.argv(), ""), nullptr);
  EXPECT_EQ(FindOption(4, nullptr, "-quiet "), nullptr);
  EXPECT_EQ(FindOption(4, nullptr, ""), nullptr);
}

TEST(FindOption, OnlyTheCountedArgumentsAreExamined) {
  // The vector holds four arguments and the count cuts it short. With 2, "-source" is the last one
  // counted and its value lies outside; with 3, index 2 is within reach but "-quiet" at index 3 is
  // not.
  Args args{"tool", "-source", "in", "-quiet"};
  EXPECT_EQ(FindOption(2, args.argv(), "-source"), nullptr);
  EXPECT_EQ(FindOption(3, args.argv(), "-quiet "), nullptr);
  EXPECT_EQ(FindOption(3, args.argv(), "-source"), args[2]);
}

TEST(FindOption, UnknownOptionsAndStrayArgumentsAreIgnored) {
  Args args{"tool", "stray", "-unknown", "value", "-source", "in", "-other"};
  EXPECT_EQ(Find(args, "-source"), args[5]);
}

// ---------------------------------------------------------------------------------------------
// AddDefaultExtension, returning a new string

struct ExtensionCase {
  const char* name;
  const char* extension;
  const char* expected;
};

// The extension may be null, and streaming a null character pointer is undefined, hence the
// substitute text.
void PrintTo(const ExtensionCase& c, std::ostream* os) {
  *os << '"' << c.name << "\" with " << (c.extension == nullptr ? "no extension" : c.extension);
}

class AddDefaultExtensionTest : public ::testing::TestWithParam<ExtensionCase> {};

TEST_P(AddDefaultExtensionTest, SuppliesTheExtensionWhenNoneOfTheLastFourCharactersIsADot) {
  const ExtensionCase& c = GetParam();
  std::optional<std::string> result = AddDefaultExtension(c.name, c.extension);
  // Must be fatal: reading an empty optional on the next line would be undefined.
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(*result, c.expected);
}

// "x.mid" ends in ".mid" and stays as it is. The last four characters of "song.aiff" are "aiff",
// without a dot, so ".wav" is added. "x.y" has only three characters and is expected to get the
// extension in spite of its dot.
INSTANTIATE_TEST_SUITE_P(
    DocumentedExamples, AddDefaultExtensionTest,
    ::testing::Values(ExtensionCase{"sound", ".wav", "sound.wav"},
                      ExtensionCase{"sound.wav", ".wav", "sound.wav"},
                      ExtensionCase{"x.mid", ".wav", "x.mid"},
                      ExtensionCase{"x.y", ".wav", "x.y.wav"},
                      ExtensionCase{"song.aiff", ".wav", "song.aiff.wav"},
                      ExtensionCase{"dir/take1", ".wav", "dir\\take1.wav"}));

// "d.x/a" ends in ".x/a", so a dot in the directory part is enough to keep the extension off. One
// more character, as in "d.x/ab", leaves "x/ab" at the end, and the extension is added.
INSTANTIATE_TEST_SUITE_P(
    MoreCases, AddDefaultExtensionTest,
    ::testing::Values(
        // An extension without its dot gets one.
        ExtensionCase{"sound", "wav", "sound.wav"},
        ExtensionCase{"log", ".err", "log.err"},
        ExtensionCase{"log.txt", ".err", "log.txt"},
        ExtensionCase{"a/b", ".err", "a\\b.err"},
        // Only the last four characters count, wherever the separators are.
        ExtensionCase{"abc.", ".wav", "abc."},
        ExtensionCase{"a.bc", ".wav", "a.bc"},
        ExtensionCase{"d.x/a", ".wav", "d.x\\a"},
        ExtensionCase{"d.x/ab", ".wav", "d.x\\ab.wav"},
        ExtensionCase{"dir.d/take", ".wav", "dir.d\\take.wav"},
        ExtensionCase{".wav", ".wav", ".wav"},
        ExtensionCase{"a.b", ".wav", "a.b.wav"},
        ExtensionCase{"", ".wav", ".wav"},
        // Every "/" becomes "\", also when no extension is added; "\" stays.
        ExtensionCase{"a/b/c.wav", ".wav", "a\\b\\c.wav"},
        ExtensionCase{"a\\b/c", ".wav", "a\\b\\c.wav"},
        // A drive letter and its colon are part of the name like any other characters.
        ExtensionCase{"C:/snd/boom", ".wav", "C:\\snd\\boom.wav"},
        ExtensionCase{"c:\\snd\\boom.WAV", ".wav", "c:\\snd\\boom.WAV"},
        ExtensionCase{"Z:boom", ".wav", "Z:boom.wav"},
        ExtensionCase{"Z:", ".err", "Z:.err"},
        // Without an extension only the separators change.
        ExtensionCase{"dir/take1", nullptr, "dir\\take1"}));

TEST(AddDefaultExtension, NoNameGivesNothing) {
  // A null name differs from an empty one, which the table above turns into ".wav".
  EXPECT_FALSE(AddDefaultExtension(nullptr, ".wav").has_value());
}

// ---------------------------------------------------------------------------------------------
// AddDefaultExtension, in place within a fixed capacity

TEST(AddDefaultExtensionInPlace, ReplacesTheNameWithTheResult) {
  std::string name = "dir/take1";
  EXPECT_TRUE(AddDefaultExtension(&name, ".wav", kFileNameCapacity));
  EXPECT_EQ(name, "dir\\take1.wav");
  // True means that the result fits, not that something was added: ".txt" already has its dot
  // among the last four characters.
  std::string log = "log.txt";
  EXPECT_TRUE(AddDefaultExtension(&log, ".err", kErrorLogNameCapacity));
  EXPECT_EQ(log, "log.txt");
}

TEST(AddDefaultExtensionInPlace, ResultMayFillTheCapacityTerminatorIncluded) {
  std::string name(251, 'n');  // 251 + ".wav" + terminator = 256
  EXPECT_TRUE(AddDefaultExtension(&name, ".wav", kFileNameCapacity));
  EXPECT_EQ(name, std::string(251, 'n') + ".wav");
  EXPECT_EQ(name.size() + 1, kFileNameCapacity);
}

TEST(AddDefaultExtensionInPlace, RefusesAResultThatDoesNotFitAndKeepsTheName) {
  // The slash near the end would show a name that was translated before its length was checked.
  const std::string original = std::string(250, 'n') + "/x";  // 252 + ".wav" + terminator = 257
  std::string name = original;
  EXPECT_FALSE(AddDefaultExtension(&name, ".wav", kFileNameCapacity));
  EXPECT_EQ(name, original);  // unchanged: not cut, "/" not translated
}

TEST(AddDefaultExtensionInPlace, RefusesANameThatAlreadyFillsTheCapacity) {
  // Nothing is added to these names, so their own length decides: 255 and the terminator make 256
  // and fit, 256 and the terminator make 257 and do not.
  std::string fits = std::string(251, 'n') + ".wav";  // 255 characters, has an extension
  EXPECT_TRUE(AddDefaultExtension(&fits, ".wav", kFileNameCapacity));
  const std::string original = std::string(252, 'n') + ".wav";  // 256 characters
  std::string name = original;
  EXPECT_FALSE(AddDefaultExtension(&name, ".wav", kFileNameCapacity));
  EXPECT_EQ(name, original);
}

TEST(AddDefaultExtensionInPlace, ErrorLogCapacityCountsTheAddedExtension) {
  std::string fits(507, 'l');  // 507 + ".err" + terminator = 512
  EXPECT_TRUE(AddDefaultExtension(&fits, ".err", kErrorLogNameCapacity));
  EXPECT_EQ(fits.size(), 511u);
  // One character more than above: 508 + 4 + 1 = 513, over the capacity of 512.
  std::string too_long(508, 'l');
  EXPECT_FALSE(AddDefaultExtension(&too_long, ".err", kErrorLogNameCapacity));
  EXPECT_EQ(too_long, std::string(508, 'l'));
}

TEST(AddDefaultExtensionInPlace, NoNameIsRefused) {
  EXPECT_FALSE(AddDefaultExtension(static_cast<std::string*>(nullptr), ".wav", kFileNameCapacity));
}

// ---------------------------------------------------------------------------------------------
// ScanDecimal

struct ScanCase {
  const char* text;
  int expected;
};

void PrintTo(const ScanCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ScanDecimalAccepts : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanDecimalAccepts, ReadsTheNumber) {
  // No row expects 12345, so a scan that returned true without storing a number would fail, even
  // in the rows that expect 0.
  int value = 12345;
  EXPECT_TRUE(ScanDecimal(GetParam().text, &value));
  EXPECT_EQ(value, GetParam().expected);
}

// "0x10" gives 0 because the scan stops at the "x". The row of leading zeros shows that the value
// is limited, not the number of digits. INT_MIN has a magnitude one above INT_MAX, so the sign has
// to count in the range check.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScanDecimalAccepts,
    ::testing::Values(ScanCase{"42", 42}, ScanCase{"0", 0}, ScanCase{"+7", 7}, ScanCase{"-7", -7},
                      ScanCase{"-0", 0},
                      // Leading white space of any kind is skipped, as "%d" does.
                      ScanCase{"   22", 22}, ScanCase{"\t\n 22", 22}, ScanCase{"  -3", -3},
                      // Anything after the digits is ignored.
                      ScanCase{"22kHz", 22}, ScanCase{"8 16", 8}, ScanCase{"3.9", 3},
                      ScanCase{"0x10", 0}, ScanCase{"12-4", 12},
                      ScanCase{"0000000000000000000000000042", 42},
                      ScanCase{"2147483647", INT_MAX}, ScanCase{"-2147483648", INT_MIN},
                      ScanCase{"+2147483647", INT_MAX}));

class ScanDecimalRefuses : public ::testing::TestWithParam<const char*> {};

TEST_P(ScanDecimalRefuses, ReturnsFalse) {
  int value = 0;
  // The text is added to the message in quotes so that empty and blank rows can be told apart.
  // What a refused scan leaves in the value is not checked.
  EXPECT_FALSE(ScanDecimal(GetParam(), &value)) << '"' << GetParam() << '"';
}

// White space may precede the sign but not follow it, and only one sign is taken. 4294967296 is 2
// to the power 32 and would wrap to 0 in 32 bits, and the long rows of nines exceed 64 bits as
// well, so overflow has to be detected at any length.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScanDecimalRefuses,
    ::testing::Values(
        // No digits.
        "", "   ", "abc", "-", "+", "x12", ".5", "- 5", "+-5", "--5",
        // Does not fit an int.
        "2147483648", "-2147483649", "4294967296", "99999999999999999999999999",
        "-99999999999999999999999999"));

TEST(ScanDecimal, NoTextIsRefused) {
  int value = 0;
  EXPECT_FALSE(ScanDecimal(nullptr, &value));
}

}  // namespace
