// Macro substitution: single replacements as a table, and the indexed substitution compared
// with a plain reference on many random tables and lines.

#include "tools/scripter/macro_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

struct ReplaceCase {
  const char* label;
  std::string line;
  std::string name;
  std::string value;
  std::string result;
  int count;
};

class ReplaceMacroCases : public testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceMacroCases, Replace) {
  const ReplaceCase& c = GetParam();
  std::string line = c.line;
  std::string scratch;
  EXPECT_EQ(ReplaceMacro(&line, c.name, c.value, 1000, &scratch), c.count);
  EXPECT_EQ(line, c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Words, ReplaceMacroCases,
    testing::Values(
        ReplaceCase{"WholeWords", "XX X X_1 (X)\n", "X", "1", "XX 1 X_1 (1)\n", 2},
        ReplaceCase{"StartAndEnd", "X+X", "X", "yy", "yy+yy", 2},
        ReplaceCase{"LettersDigitsUnderscoreAreWordCharacters", "aX Xz 0X X9 _X X_ ZX", "X", "1",
                    "aX Xz 0X X9 _X X_ ZX", 0},
        ReplaceCase{"HighBytesAreNoWordCharacters", "\xe4X\xff", "X", "1", "\xe4" "1\xff", 1},
        ReplaceCase{"OverlappingOccurrences", "AAA AA", "AA", "B", "AAA B", 1},
        ReplaceCase{"ValueIsNotSearchedAgain", "X", "X", "X X", "X X", 1},
        ReplaceCase{"InsertedValueIsTheCharacterBefore", "--", "-", "A", "A-", 1},
        ReplaceCase{"NonWordNameNeedsNonWordNeighbours", "A(X) (X)", "(X)", "5", "A(X) 5", 1},
        ReplaceCase{"SearchEndsAtZero", std::string("X\0X", 3), "X", "1",
                    std::string("1\0X", 3), 1},
        ReplaceCase{"NoOccurrence", "ABC", "D", "1", "ABC", 0}),
    [](const testing::TestParamInfo<ReplaceCase>& info) { return info.param.label; });

TEST(ReplaceMacro, RefusesToGrowPastTheLimitAndLeavesTheLine) {
  std::string line = "X X X\n";
  std::string scratch;
  EXPECT_EQ(ReplaceMacro(&line, "X", "abc", 11, &scratch), -1);
  EXPECT_EQ(line, "X X X\n");
  EXPECT_EQ(ReplaceMacro(&line, "X", "abc", 12, &scratch), 3);
  EXPECT_EQ(line, "abc abc abc\n");
}

TEST(SubstituteMacros, IdentifierTableOnlyWhileTheLineHoldsIdPrefix) {
  MacroTable plain(2048);
  MacroTable ids(24000, "ID_");
  plain.Add("GONE", "ID_A");
  ids.Add("ID_A", "ready");
  ids.Add("ID_B", "ID_C");  // reintroduces the prefix
  ids.Add("ID_C", "done");
  ids.Add("ID_D", "never");
  SubstitutionSpace scratch;

  std::string line = "GONE ID_D\n";
  ASSERT_TRUE(SubstituteMacros(plain, ids, &line, 1000, &scratch));
  EXPECT_EQ(line, "ready never\n");

  // After ID_A the line holds no "ID_" any more: the later identifier macros are not tried.
  line = "GONE X\n";
  ASSERT_TRUE(SubstituteMacros(plain, ids, &line, 1000, &scratch));
  EXPECT_EQ(line, "ready X\n");

  line = "ID_B\n";
  ASSERT_TRUE(SubstituteMacros(plain, ids, &line, 1000, &scratch));
  EXPECT_EQ(line, "done\n");
}

// The substitution read plainly: every macro's name searched in the whole line, each
// occurrence replaced in place by moving the rest of the line.
class ReferenceSubstitution {
 public:
  using Table = std::vector<std::pair<std::string, std::string>>;

  static std::string Run(const Table& plain, const Table& ids, const std::string& text) {
    std::vector<char> buffer(1 << 16, 0);
    std::memcpy(buffer.data(), text.c_str(), text.size() + 1);
    char* line = buffer.data();
    for (const auto& [name, value] : plain) {
      if (char* at = std::strstr(line, name.c_str())) Replace(line, at, name, value);
    }
    if (std::strstr(line, "ID_") != nullptr) {
      for (const auto& [name, value] : ids) {
        char* at = std::strstr(line, name.c_str());
        if (at == nullptr) continue;
        Replace(line, at, name, value);
        if (std::strstr(line, "ID_") == nullptr) break;
      }
    }
    return line;
  }

 private:
  static void Replace(char* line, char* at, const std::string& name, const std::string& value) {
    while (at != nullptr) {
      const bool before = at > line && IsWordCharacter(static_cast<unsigned char>(at[-1]));
      const bool after = IsWordCharacter(static_cast<unsigned char>(at[name.size()]));
      if (before || after) {
        at = std::strstr(at + 1, name.c_str());
        continue;
      }
      std::memmove(at + value.size(), at + name.size(), std::strlen(at + name.size()) + 1);
      std::memcpy(at, value.data(), value.size());
      at = std::strstr(at + value.size(), name.c_str());
    }
  }
};

// Random texts over a small alphabet, so that names, prefixes of names, "ID_" and word
// boundaries meet often.
class RandomScript {
 public:
  explicit RandomScript(uint32_t seed) : random_(seed) {}

  std::string Text(size_t max_pieces) {
    static const char* const kPieces[] = {"A", "B", "AB", "ID_", "ID_A", "ID_B", "_", "1",
                                          " ", "(", ")", ".", "+", "\"", "\xe4", "X"};
    std::string text;
    const size_t pieces = Pick(max_pieces + 1);
    for (size_t i = 0; i < pieces; ++i) text += kPieces[Pick(std::size(kPieces))];
    return text;
  }

  // A name: no blank in it, never empty.
  std::string Name() {
    std::string name;
    while (name.empty()) {
      for (char c : Text(3)) {
        if (c != ' ') name += c;
      }
    }
    return name;
  }

  size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }

 private:
  std::mt19937 random_;
};

TEST(SubstituteMacros, MatchesThePlainReadingOnRandomTablesAndLines) {
  RandomScript random(20261221);
  size_t changed_lines = 0;
  for (int round = 0; round < 400; ++round) {
    MacroTable plain(2048);
    MacroTable ids(24000, "ID_");
    ReferenceSubstitution::Table plain_reference;
    ReferenceSubstitution::Table id_reference;
    const size_t definitions = 1 + random.Pick(30);
    for (size_t i = 0; i < definitions; ++i) {
      std::string name = random.Name();
      std::string value = random.Text(4);
      if (value.empty()) value = "v";
      if (random.Pick(3) == 0 && name.compare(0, 3, "ID_") != 0) name = "ID_" + name;
      if (name.compare(0, 3, "ID_") == 0) {
        ids.Add(name, value);
        id_reference.emplace_back(name, value);
      } else {
        plain.Add(name, value);
        plain_reference.emplace_back(name, value);
      }
    }
    SubstitutionSpace scratch;
    for (int i = 0; i < 50; ++i) {
      const std::string original = random.Text(20) + "\n";
      std::string line = original;
      ASSERT_TRUE(SubstituteMacros(plain, ids, &line, 1 << 15, &scratch));
      const std::string expected =
          ReferenceSubstitution::Run(plain_reference, id_reference, original);
      ASSERT_EQ(line, expected) << "line \"" << original << "\" in round " << round;
      if (line != original) ++changed_lines;
    }
  }
  // The comparison means something only if the random lines are substituted often.
  EXPECT_GT(changed_lines, 5000u);
}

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

}  // namespace
