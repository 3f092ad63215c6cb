// The macro table: its index of first word runs and its look-ups.

#include "tools/scripter/macro_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

TEST(MacroTable, CandidatesIncludeEveryMacroThatApplies) {
  MacroTable table(2048);
  table.Add("A.B", "1");   // indexed by "A"
  table.Add("++", "2");    // no word character
  table.Add("B", "3");
  table.Add("A.B", "4");   // a second entry for a name defined before
  std::vector<uint32_t> candidates;
  table.Candidates("x A.B ++", 0, &candidates);
  EXPECT_EQ(candidates, (std::vector<uint32_t>{0, 1, 2, 3}));
  candidates.clear();
  table.Candidates("x A.B ++", 2, &candidates);
  EXPECT_EQ(candidates, (std::vector<uint32_t>{2, 3}));
  candidates.clear();
  table.Candidates("AB +", 0, &candidates);
  EXPECT_TRUE(candidates.empty());
  EXPECT_FALSE(table.IsFull());
}

TEST(MacroTable, SingleWordCountEndsAtTheFirstNameThatIsNoWord) {
  MacroTable table(2048);
  EXPECT_EQ(table.SingleWordCount(), 0u);
  table.Add("A_1", "x");
  table.Add("9", "x");
  EXPECT_EQ(table.SingleWordCount(), 2u);
  table.Add("A.B", "x");
  table.Add("B", "x");  // a word again, but after a name that is none
  EXPECT_EQ(table.SingleWordCount(), 2u);
  for (const char* name : {"+", "A(", "\xe4X"}) {
    MacroTable other(2048);
    other.Add(name, "x");
    other.Add("C", "x");
    EXPECT_EQ(other.SingleWordCount(), 0u) << name;
  }
}

TEST(MacroTable, FindWordGivesTheFirstMacroOfThatNameInTheRange) {
  MacroTable table(2048);
  table.Add("A", "0");
  table.Add("B", "1");
  table.Add("A", "2");
  table.Add("A.X", "3");  // indexed by "A" too, but not named "A"
  table.Add("A", "4");
  const uint64_t a = MacroTable::HashWord("A");
  struct Case {
    size_t first, end;
    uint32_t found;
  };
  constexpr uint32_t kNone = MacroTable::kNone;
  const Case cases[] = {{0, 5, 0},     {1, 5, 2},     {3, 5, 4},    {1, 2, kNone},
                        {3, 4, kNone}, {5, 5, kNone}, {0, 0, kNone}};
  for (const Case& c : cases) {
    EXPECT_EQ(table.FindWord("A", a, c.first, c.end), c.found) << c.first << ".." << c.end;
  }
  EXPECT_EQ(table.FindWord("B", MacroTable::HashWord("B"), 0, 5), 1u);
  EXPECT_EQ(table.FindWord("C", MacroTable::HashWord("C"), 0, 5), MacroTable::kNone);
  // A word whose hash meets another name's slot is still compared by its text.
  EXPECT_EQ(table.FindWord("Z", a, 0, 5), MacroTable::kNone);

  // The first macro of a first word run need not be named by it.
  MacroTable led(2048);
  led.Add("A.X", "0");
  led.Add("A", "1");
  EXPECT_EQ(led.FindWord("A", a, 0, 2), 1u);
  EXPECT_EQ(led.FindWord("A", a, 0, 1), MacroTable::kNone);

  // With a common prefix, a word without it names no macro.
  MacroTable ids(24000, "ID_");
  ids.Add("ID_A", "1");
  EXPECT_EQ(ids.FindWord("ID_A", MacroTable::HashWord("ID_A"), 0, 1), 0u);
  EXPECT_EQ(ids.FindWord("ID", MacroTable::HashWord("ID"), 0, 1), MacroTable::kNone);
}

}  // namespace
