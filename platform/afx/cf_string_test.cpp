/*
 * Checks CfString through its public interface: formatting, comparing, joining, copying and
 * moving, cutting and searching, lending its buffer, and crossing a module boundary. Comparison
 * runs from a table of text pairs, each put through the member functions and the operators; the
 * other tests change strings step by step and check text or length as they go. The last test loads
 * a second module, so that a string allocated on one side is grown or destroyed on the other.
 */
#include "platform/afx/cf_string.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>

#include "platform/afx/test_module/module_exports.h"
#include "platform/afx/test_module/module_loader.h"

namespace {

TEST(CfString, FormatsWithTheRuntimesC99Conversions) {
  CfString s;
  s.Format("%s has %d items", "list", 42);
  EXPECT_STREQ(s, "list has 42 items");
  // 3.14159 rounds to 3.1, three characters, and width 4 adds one space in front; the l changes
  // nothing before f.
  s.Format("[%4.1lf]", 3.14159);
  EXPECT_STREQ(s, "[ 3.1]");
  // The sign counts towards the width of %05d, so -42 becomes -0042. %zu and %lld must each take
  // an argument of the right size; 1LL << 40 does not fit in 32 bits.
  s.Format("%-6s|%05d|%x|%c|%%|%zu|%lld", "ab", -42, 255u, 'Z', sizeof(int), 1LL << 40);
  EXPECT_STREQ(s, "ab    |-0042|ff|Z|%|4|1099511627776");
  // An empty result has to replace the text of the previous call.
  s.Format("%s", "");
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_EQ(s.GetLength(), 0);
}

TEST(CfString, FormatsResultsOfAnyLengthAndMayUseItsOwnText) {
  const std::string long_text(5000, 'x');
  CfString s;
  // 5000 letters, the bar and five digits make 5006.
  s.Format("%s|%d", long_text.c_str(), 12345);
  EXPECT_EQ(s.GetLength(), 5006);
  EXPECT_EQ(std::string(s), long_text + "|12345");

  s = "abc";
  // Both arguments point into the text that s itself holds, so Format must have finished reading
  // them before it overwrites or frees that text.
  s.Format("[%s][%s]", static_cast<const char*>(s), s.GetString());
  EXPECT_STREQ(s, "[abc][abc]");
}

struct CompareCase {
  const char* a;
  const char* b;
  int nSign;         // of a compared with b
  int nSignNoCase;   // ignoring case
};

// GoogleTest finds this function by argument-dependent lookup and names a failing case with it,
// for example "Sound" ~ "sound", instead of dumping the bytes of the struct.
void PrintTo(const CompareCase& c, std::ostream* os) {
  *os << '"' << c.a << "\" ~ \"" << c.b << '"';
}

// Reduces a comparison result to -1, 0 or 1, so that the tests do not depend on its magnitude: 7
// gives 1 - 0 = 1, and -3 gives 0 - 1 = -1.
int Sign(int n) { return (n > 0) - (n < 0); }

class CompareTest : public ::testing::TestWithParam<CompareCase> {};

TEST_P(CompareTest, EveryComparisonAgreesWithTheTextOrder) {
  const CompareCase& c = GetParam();
  const CfString a(c.a);
  const CfString b(c.b);
  EXPECT_EQ(Sign(a.Compare(c.b)), c.nSign);
  EXPECT_EQ(Sign(a.CompareNoCase(c.b)), c.nSignNoCase);
  // From here on the operands alternate between CfString and plain text, on the left as well as on
  // the right.
  EXPECT_EQ(a == b, c.nSign == 0);
  EXPECT_EQ(a == c.b, c.nSign == 0);
  EXPECT_EQ(c.a == b, c.nSign == 0);
  EXPECT_EQ(a != c.b, c.nSign != 0);
  EXPECT_EQ(a < b, c.nSign < 0);
  EXPECT_EQ(c.a < b, c.nSign < 0);
  EXPECT_EQ(a > c.b, c.nSign > 0);
  EXPECT_EQ(a <= b, c.nSign <= 0);
  EXPECT_EQ(c.a >= b, c.nSign >= 0);
}

// A text sorts after its own prefix, as "abc" after "ab". "Sound" precedes "sound" by character
// code (83 against 115) and equals it once case is ignored.
INSTANTIATE_TEST_SUITE_P(Texts, CompareTest,
                         ::testing::Values(CompareCase{"abc", "abc", 0, 0},
                                           CompareCase{"abc", "abd", -1, -1},
                                           CompareCase{"abc", "ab", 1, 1},
                                           CompareCase{"", "a", -1, -1},
                                           CompareCase{"Sound", "sound", -1, 0},
                                           CompareCase{"PALETTE", "palettes", -1, -1},
                                           CompareCase{"b", "A", 1, 1}));

TEST(CfString, ConcatenatesInEveryCombination) {
  CfString s("tone");
  EXPECT_STREQ(s + "press", "tonepress");
  EXPECT_STREQ("huge" + s, "hugetone");
  EXPECT_STREQ(s + CfString(".exe"), "tone.exe");
  EXPECT_STREQ(s + '!', "tone!");
  // The appended text is the string's own, so growing must not lose the source before it is
  // copied.
  s += s;
  EXPECT_STREQ(s, "tonetone");
  // 8 + 1000 characters put the last x at index 1007; index 1008 is the terminator, which GetAt
  // may still read.
  for (int i = 0; i < 1000; ++i) s += 'x';
  EXPECT_EQ(s.GetLength(), 1008);
  EXPECT_EQ(s.GetAt(1007), 'x');
  EXPECT_EQ(s.GetAt(1008), '\0');
}

TEST(CfString, CopiesAreIndependentAndMovesLeaveTheSourceEmpty) {
  CfString original("settings");
  CfString copy(original);
  // The copy is changed in place and then by growing; neither may reach the original.
  copy.SetAt(0, 'S');
  copy += "!";
  EXPECT_STREQ(original, "settings");
  EXPECT_STREQ(copy, "Settings!");

  CfString moved(std::move(copy));
  EXPECT_STREQ(moved, "Settings!");
  EXPECT_TRUE(copy.IsEmpty());  // NOLINT: the moved-from state is part of the interface
  original = moved;
  original.MakeUpper();
  EXPECT_STREQ(original, "SETTINGS!");
  EXPECT_STREQ(moved, "Settings!");
  original.Empty();
  EXPECT_STREQ(original, "");
  EXPECT_STREQ(CfString(nullptr), "");
  EXPECT_STREQ(CfString('-', 3), "---");
  EXPECT_STREQ(CfString("abcdef", 3), "abc");
}

TEST(CfString, CutsAndSearchesWithinTheText) {
  // The backslashes are at 2 and 6, the name starts at 7, "press" at 11 and ".exe" at 16; the
  // length is 20.
  const CfString path("C:\\Zor\\tonepress.exe");
  EXPECT_EQ(path.ReverseFind('\\'), 6);
  EXPECT_EQ(path.Find('\\'), 2);
  EXPECT_EQ(path.Find('\\', 3), 6);
  EXPECT_EQ(path.Find(".exe"), 16);
  EXPECT_EQ(path.Find("press", 12), -1);
  EXPECT_EQ(path.Find('q'), -1);
  // Adding 1 steps over the backslash; with no backslash, -1 + 1 = 0 would give the whole text.
  EXPECT_STREQ(path.Mid(path.ReverseFind('\\') + 1), "tonepress.exe");
  EXPECT_STREQ(path.Left(2), "C:");
  EXPECT_STREQ(path.Right(3), "exe");
  EXPECT_STREQ(path.Mid(7, 4), "tone");
  // Out-of-range arguments are clipped to the string.
  EXPECT_STREQ(path.Left(-1), "");
  EXPECT_STREQ(path.Left(100), path);
  EXPECT_STREQ(path.Right(100), path);
  EXPECT_STREQ(path.Mid(100), "");
  // A negative start becomes 0 and the count stays 2.
  EXPECT_STREQ(path.Mid(-5, 2), "C:");
  EXPECT_STREQ(path.Mid(18, 10), "xe");
}

TEST(CfString, LendsABufferForTheSystemsCalls) {
  CfString s("old");
  char* pBuffer = s.GetBuffer(MAX_PATH);
  EXPECT_STREQ(pBuffer, "old");
  DWORD nLength = GetModuleFileNameA(nullptr, pBuffer, MAX_PATH);
  // Without an argument the length is measured from the text written into the buffer, so this must
  // come before GetLength is asked.
  s.ReleaseBuffer();
  EXPECT_EQ(s.GetLength(), static_cast<int>(nLength));
  EXPECT_EQ(s.Right(4).CompareNoCase(".exe"), 0);

  std::strcpy(s.GetBuffer(10), "truncate me");
  s.ReleaseBuffer(8);
  EXPECT_STREQ(s, "truncate");

  CfString empty;
  empty.GetBuffer(0)[0] = '\0';
  empty.ReleaseBuffer();
  EXPECT_STREQ(empty, "");
  EXPECT_STREQ(CfString(), "") << "the shared empty text stays empty";
}

TEST(CfString, PassesBetweenModules) {
  // Declared first and therefore destroyed last, after the strings that passed through the module.
  TestModuleLoader module;
  ASSERT_NE(module.Handle(), nullptr) << module.Error();
  auto pfnGreeting = module.Export<TestModuleGreetingFn>("TestModuleGreeting");
  auto pfnAppend = module.Export<TestModuleAppendFn>("TestModuleAppend");
  ASSERT_NE(pfnGreeting, nullptr);
  ASSERT_NE(pfnAppend, nullptr);

  // Made in the module, grown and destroyed here.
  std::unique_ptr<CfString> pGreeting(pfnGreeting("Lumbra"));
  EXPECT_STREQ(*pGreeting, "Hello, Lumbra!");
  *pGreeting += std::string(3000, 'y').c_str();
  // The greeting has 14 characters, and 14 + 3000 = 3014.
  EXPECT_EQ(pGreeting->GetLength(), 3014);

  // Made here, grown in the module.
  CfString s("x");
  pfnAppend(&s, "abc", 2000);
  // One x and 2000 times three letters make 6001.
  EXPECT_EQ(s.GetLength(), 6001);
  EXPECT_STREQ(s.Right(4), "cabc");
}

}  // namespace
