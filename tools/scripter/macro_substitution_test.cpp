// Macro substitution: single replacements as a table, and the substitution compared with a
// plain reference on many random tables and lines, sparse and macro-dense ones.

#include "tools/scripter/macro_substitution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/scripter/testing/random_picks.h"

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
// occurrence replaced in place by moving the rest of the line. The text from a zero character
// on is left alone but counts for the length. None when the line grows longer than
// `max_length` characters.
class ReferenceSubstitution {
 public:
  using Table = std::vector<std::pair<std::string, std::string>>;

  static std::optional<std::string> Run(const Table& plain, const Table& ids,
                                        const std::string& text, size_t max_length) {
    const std::string head = text.c_str();  // up to the first zero character
    const size_t tail = text.size() - head.size();
    size_t longest_value = 0;
    for (const Table* table : {&plain, &ids}) {
      for (const auto& entry : *table) longest_value = std::max(longest_value, entry.second.size());
    }
    // Room for a line at the limit and one more value: a longer line ends the run.
    std::vector<char> buffer(std::max(head.size(), max_length) + longest_value + 1, 0);
    std::memcpy(buffer.data(), head.c_str(), head.size() + 1);
    char* line = buffer.data();
    const size_t room = max_length < tail ? 0 : max_length - tail;
    for (const auto& [name, value] : plain) {
      char* at = std::strstr(line, name.c_str());
      if (at != nullptr && !Replace(line, at, name, value, room)) return std::nullopt;
    }
    if (std::strstr(line, "ID_") != nullptr) {
      for (const auto& [name, value] : ids) {
        char* at = std::strstr(line, name.c_str());
        if (at == nullptr) continue;
        if (!Replace(line, at, name, value, room)) return std::nullopt;
        if (std::strstr(line, "ID_") == nullptr) break;
      }
    }
    return line + text.substr(head.size());
  }

 private:
  static bool Replace(char* line, char* at, const std::string& name, const std::string& value,
                      size_t room) {
    while (at != nullptr) {
      const bool before = at > line && IsWordCharacter(static_cast<unsigned char>(at[-1]));
      const bool after = IsWordCharacter(static_cast<unsigned char>(at[name.size()]));
      if (before || after) {
        at = std::strstr(at + 1, name.c_str());
        continue;
      }
      std::memmove(at + value.size(), at + name.size(), std::strlen(at + name.size()) + 1);
      std::memcpy(at, value.data(), value.size());
      if (std::strlen(line) > room) return false;
      at = std::strstr(at + value.size(), name.c_str());
    }
    return true;
  }
};

// Both tables, each with its reference: a name beginning with "ID_" goes into the identifier
// table, any other into the plain one, as "#define" does.
struct Tables {
  MacroTable plain{2048};
  MacroTable ids{24000, "ID_"};
  ReferenceSubstitution::Table plain_reference;
  ReferenceSubstitution::Table id_reference;

  void Add(const std::string& name, const std::string& value) {
    if (name.compare(0, 3, "ID_") == 0) {
      ids.Add(name, value);
      id_reference.emplace_back(name, value);
    } else {
      plain.Add(name, value);
      plain_reference.emplace_back(name, value);
    }
  }
  std::optional<std::string> Reference(const std::string& line, size_t max_length) const {
    return ReferenceSubstitution::Run(plain_reference, id_reference, line, max_length);
  }
};

// Random texts over a small alphabet, so that names, prefixes of names, "ID_" and word
// boundaries meet often.
class RandomScript : public RandomPicks {
 public:
  using RandomPicks::RandomPicks;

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
};

TEST(SubstituteMacros, MatchesThePlainReadingOnRandomTablesAndLines) {
  RandomScript random(20261221);
  size_t changed_lines = 0;
  for (int round = 0; round < 400; ++round) {
    Tables tables;
    const size_t definitions = 1 + random.Pick(30);
    for (size_t i = 0; i < definitions; ++i) {
      std::string name = random.Name();
      std::string value = random.Text(4);
      if (value.empty()) value = "v";
      if (random.Pick(3) == 0 && name.compare(0, 3, "ID_") != 0) name = "ID_" + name;
      tables.Add(name, value);
    }
    SubstitutionSpace scratch;
    for (int i = 0; i < 50; ++i) {
      const std::string original = random.Text(20) + "\n";
      std::string line = original;
      ASSERT_TRUE(SubstituteMacros(tables.plain, tables.ids, &line, 1 << 15, &scratch));
      const std::optional<std::string> expected = tables.Reference(original, 1 << 15);
      ASSERT_TRUE(expected.has_value());
      ASSERT_EQ(line, *expected) << "line \"" << original << "\" in round " << round;
      if (line != original) ++changed_lines;
    }
  }
  // The comparison means something only if the random lines are substituted often.
  EXPECT_GT(changed_lines, 5000u);
}

// Tables of many macros with single-word names, a few defined more than once, whose values
// name other macros of the table, before and after themselves; and lines that use many of
// them, with word joints ('_'), high bytes and now and then a zero character between the uses.
// Some tables hold, at a random place, a name that is no single word.
class DenseScript {
 public:
  DenseScript(RandomScript* random, size_t macros) : random_(*random), names_(macros) {
    for (size_t i = 0; i < macros; ++i) {
      names_[i] = (random_.Pick(4) == 0 ? "ID_M" : "M") + std::to_string(random_.Pick(macros));
    }
  }

  void Define(Tables* tables, bool with_general_name) {
    static const char* const kGeneralNames[] = {"A.B", "++", "(M1)", "M2(", "\xe4M3",
                                                "ID_X.Y", "ID_(", "M4+M5"};
    const size_t general_at = with_general_name ? random_.Pick(names_.size()) : names_.size();
    for (size_t i = 0; i < names_.size(); ++i) {
      if (i == general_at) tables->Add(kGeneralNames[random_.Pick(std::size(kGeneralNames))], "G");
      tables->Add(names_[i], Value());
    }
  }

  // A value: a number, a name or two of the table, or bits of punctuation; never a zero
  // character, which "#define" cuts off.
  std::string Value() {
    const size_t kind = random_.Pick(10);
    if (kind < 4) return std::to_string(random_.Pick(1000));
    if (kind < 8) return Use();
    if (kind < 9) return "(" + Use() + " + " + Use() + ")";
    return Separator() + "+";
  }

  std::string Line(size_t uses) {
    std::string line;
    for (size_t i = 0; i < uses; ++i) {
      line += Use();
      line += random_.Pick(200) == 0 ? std::string(" \0 ", 3) : Separator();
    }
    return line + "\n";
  }

 private:
  std::string Use() { return names_[random_.Pick(names_.size())]; }
  std::string Separator() {
    static const char* const kSeparators[] = {" ", " ", ", ", "(", ")", "_", "\xe4", ".", "+"};
    return kSeparators[random_.Pick(std::size(kSeparators))];
  }

  RandomScript& random_;
  std::vector<std::string> names_;
};

TEST(SubstituteMacros, MatchesThePlainReadingOnMacroDenseLines) {
  RandomScript random(20261222);
  size_t changed_lines = 0;
  for (size_t macros : {64, 300, 1000, 2047}) {
    for (int round = 0; round < 10; ++round) {
      DenseScript script(&random, macros);
      Tables tables;
      script.Define(&tables, round % 2 == 1);
      SubstitutionSpace scratch;
      for (int i = 0; i < 4; ++i) {
        const std::string original = script.Line(1 + random.Pick(macros));
        std::string line = original;
        const std::optional<std::string> expected = tables.Reference(original, 1 << 15);
        ASSERT_EQ(SubstituteMacros(tables.plain, tables.ids, &line, 1 << 15, &scratch),
                  expected.has_value())
            << macros << " macros, round " << round << ", line " << i;
        if (!expected.has_value()) continue;
        ASSERT_EQ(line, *expected) << macros << " macros, round " << round << ", line " << i;
        if (line != original) ++changed_lines;
      }
    }
  }
  EXPECT_GT(changed_lines, 140u);
}

// Lines close to the limit: the substitution fails exactly when some step of the plain
// reading makes the line longer than the limit, also when later steps would shorten it again.
TEST(SubstituteMacros, FailsWhereThePlainReadingPassesTheLimit) {
  RandomScript random(20261223);
  size_t failed = 0;
  size_t passed = 0;
  for (int round = 0; round < 300; ++round) {
    const size_t macros = 2 + random.Pick(12);
    const auto word = [&](const char* prefix) {
      return prefix + std::string(1, "ABCD"[random.Pick(4)]) + std::to_string(random.Pick(macros));
    };
    // Values that are shorter than their names ("1", "v") and values of many words.
    Tables tables;
    for (size_t i = 0; i < macros; ++i) {
      std::string value = random.Pick(2) == 0 ? "1" : "";
      for (size_t n = random.Pick(6); n > 0; --n) value += word(i % 2 == 0 ? "ID_" : "") + " ";
      tables.Add(word(random.Pick(3) == 0 ? "ID_" : ""), value.empty() ? "v" : value);
    }
    SubstitutionSpace scratch;
    for (int i = 0; i < 10; ++i) {
      std::string original;
      for (size_t n = 1 + random.Pick(8); n > 0; --n) original += word("") + " ";
      original += "\n";
      const size_t limit = original.size() + random.Pick(60);
      std::string line = original;
      const std::optional<std::string> expected = tables.Reference(original, limit);
      ASSERT_EQ(SubstituteMacros(tables.plain, tables.ids, &line, limit, &scratch),
                expected.has_value())
          << "line \"" << original << "\", limit " << limit << ", round " << round;
      if (!expected.has_value()) {
        ++failed;
        continue;
      }
      ++passed;
      ASSERT_EQ(line, *expected) << "line \"" << original << "\", round " << round;
    }
  }
  EXPECT_GT(failed, 200u);
  EXPECT_GT(passed, 200u);
}

TEST(SubstituteMacros, ALongStepFailsEvenWhenALaterOneShortensTheLine) {
  Tables tables;
  tables.Add("A", "LONGNAME LONGNAME LONGNAME");
  tables.Add("LONGNAME", "1");
  SubstitutionSpace scratch;
  std::string line = "A A\n";  // "1 1 1 1 1 1\n" at the end, 12 characters
  EXPECT_FALSE(SubstituteMacros(tables.plain, tables.ids, &line, 40, &scratch));
  line = "A A\n";
  ASSERT_TRUE(SubstituteMacros(tables.plain, tables.ids, &line, 56, &scratch));
  EXPECT_EQ(line, "1 1 1 1 1 1\n");
}

TEST(SubstituteMacros, ChainThroughTheWholeTable) {
  // M0 becomes M1, M1 becomes M2, and so on: every use of M0 meets all 2047 macros in turn.
  Tables tables;
  for (int i = 0; i < 2046; ++i) tables.Add("M" + std::to_string(i), "M" + std::to_string(i + 1));
  tables.Add("M2046", "end");
  for (int i = 0; i < 23999; ++i) {
    tables.Add("ID_" + std::to_string(i), "ID_" + std::to_string(i + 1));
  }
  SubstitutionSpace scratch;
  std::string line = "M0 (M1) M2046_M0 ID_0 ID_23000\n";
  ASSERT_TRUE(SubstituteMacros(tables.plain, tables.ids, &line, 1000, &scratch));
  EXPECT_EQ(line, "end (end) M2046_M0 ID_23999 ID_23999\n");
  EXPECT_EQ(line, *tables.Reference("M0 (M1) M2046_M0 ID_0 ID_23000\n", 1000));
}

}  // namespace
