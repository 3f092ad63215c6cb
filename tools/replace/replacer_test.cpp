#include "tools/replace/replacer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// A buffer holding `content` with the capacity a file of its length gets.
void Load(TextBuffer* buffer, const std::string& content) {
  size_t capacity = 0;
  ASSERT_TRUE(FileCapacity(content.size(), &capacity));
  ASSERT_TRUE(buffer->Allocate(capacity));
  content.copy(buffer->data(), content.size());
  buffer->set_length(content.size());
}

std::string Content(const TextBuffer& buffer) {
  return std::string(buffer.data(), buffer.length());
}

struct Replaced {
  std::string content;
  long long count;
};

Replaced Replace(const std::string& content, const std::string& old_text,
                 const std::string& new_text, MatchMode mode) {
  TextBuffer buffer;
  Load(&buffer, content);
  const long long count = ReplaceInBuffer(&buffer, old_text.c_str(), new_text.c_str(), mode);
  return {Content(buffer), count};
}

// The replacement done literally step by step in one string: search up to the first zero
// byte, look at the neighbours, replace in place, go on. The code under test is compared
// with it on many generated contents.
bool IsWordByte(char c) {
  static const std::string_view kWord =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_";
  return kWord.find(c) != std::string_view::npos;
}

Replaced ReplaceStepByStep(const std::string& content, const std::string& old_text,
                           const std::string& new_text, MatchMode mode) {
  std::string buffer = content + '\0';
  const bool before = mode == MatchMode::Word || mode == MatchMode::Prefix;
  const bool after = mode == MatchMode::Word || mode == MatchMode::Suffix;
  long long count = 0;
  size_t pos = 0;
  for (;;) {
    const std::string_view searched(buffer.c_str());  // up to the first zero byte
    const size_t k = searched.find(old_text, pos);
    if (k == std::string_view::npos) break;
    if ((before && k > 0 && IsWordByte(buffer[k - 1])) ||
        (after && IsWordByte(buffer[k + old_text.size()]))) {
      pos = k + 1;
      continue;
    }
    buffer.replace(k, old_text.size(), new_text);
    ++count;
    pos = k + new_text.size();
  }
  buffer.pop_back();
  return {buffer, count};
}

// ---------------------------------------------------------------------------------------------
// The modes and their edges.

struct ReplaceCase {
  std::string name;
  std::string content;
  std::string old_text;
  std::string new_text;
  MatchMode mode;
  std::string expected;
  long long count;
};

void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.name; }

const std::string kSentence = "foo foobar xfoo _foo foo_ (foo)";

std::vector<ReplaceCase> ReplaceCases() {
  using M = MatchMode;
  return {
      {"SentenceWord", kSentence, "foo", "bar", M::Word, "bar foobar xfoo _foo foo_ (bar)", 2},
      {"SentencePrefix", kSentence, "foo", "bar", M::Prefix, "bar barbar xfoo _foo bar_ (bar)", 4},
      {"SentenceSuffix", kSentence, "foo", "bar", M::Suffix, "bar foobar xbar _bar foo_ (bar)", 4},
      {"SentenceAll", kSentence, "foo", "bar", M::All, "bar barbar xbar _bar bar_ (bar)", 6},

      // The ends of each range of word characters, and the bytes just outside them.
      {"AlphabetAndDigitEndsAreWordCharacters", "Afoo Zfoo afoo zfoo foo0 foo9 0foo 9foo",
       "foo", "bar", M::Word, "Afoo Zfoo afoo zfoo foo0 foo9 0foo 9foo", 0},
      {"BytesNextToTheRangesAreNot", "@foo[ `foo{ /foo: foo@ foo` foo/", "foo", "bar", M::Word,
       "@bar[ `bar{ /bar: bar@ bar` bar/", 6},
      {"BytesAbove127AreNot", "\xe9" "foo\xe9 \x80" "foo\xff", "foo", "bar", M::Word,
       "\xe9" "bar\xe9 \x80" "bar\xff", 2},
      {"CaseMatters", "Foo FOO foo fOO", "foo", "bar", M::All, "Foo FOO bar fOO", 1},

      // An occurrence at the start or the end of the content has no neighbour there.
      {"WholeContentWord", "foo", "foo", "bar", M::Word, "bar", 1},
      {"WholeContentPrefix", "foo", "foo", "bar", M::Prefix, "bar", 1},
      {"WholeContentSuffix", "foo", "foo", "bar", M::Suffix, "bar", 1},
      {"StartAndEndWord", "foo.x.foo", "foo", "bar", M::Word, "bar.x.bar", 2},

      {"FoofooAll", "foofoo", "foo", "bar", M::All, "barbar", 2},
      {"FoofooWord", "foofoo", "foo", "bar", M::Word, "foofoo", 0},
      // The second occurrence follows the "r" just written, a word character.
      {"FoofooPrefix", "foofoo", "foo", "bar", M::Prefix, "barfoo", 1},
      {"FoofooSuffix", "foofoo", "foo", "bar", M::Suffix, "foobar", 1},
      // ... unless the new text ends in another byte: then the second one counts too.
      {"NewTextEndIsTheNextNeighbour", "foofoo", "foo", "ba-", M::Prefix, "ba-ba-", 2},
      // With an empty new text the second occurrence comes to stand at the very start.
      {"EmptyNewTextLeavesNoNeighbour", "foofoo", "foo", "", M::Prefix, "", 2},
      {"EmptyNewTextKeepsTheEarlierNeighbour", "xfoo-foofoo", "foo", "", M::Prefix, "xfoo-", 2},

      // An occurrence that does not count is passed over by one byte only.
      {"OverlappingOccurrenceAfterOneThatDoesNotCount", "aaa", "aa", "X", M::Suffix, "aX", 1},
      {"InsertedTextIsNotSearched", "aaa", "a", "aa", M::All, "aaaaaa", 3},
      {"NewTextHoldingTheOldOne", "foo foo", "foo", "foofoo", M::Word, "foofoo foofoo", 2},

      // The search ends at the first zero byte; the rest is kept as it is.
      {"StopsAtTheFirstZeroByte", std::string("foo\0foo", 7), "foo", "bar", M::All,
       std::string("bar\0foo", 7), 1},
      {"ZeroByteEndsAWord", std::string("foo\0x", 5), "foo", "bar", M::Word,
       std::string("bar\0x", 5), 1},
      {"NothingBeforeALeadingZeroByte", std::string("\0foo", 4), "foo", "bar", M::All,
       std::string("\0foo", 4), 0},

      {"ShorterNewText", "foo foo foo", "foo", "x", M::Word, "x x x", 3},
      {"ResultEmpty", "foo", "foo", "", M::All, "", 1},
      {"NoOccurrence", "nothing here", "foo", "bar", M::All, "nothing here", 0},
      {"OldTextLongerThanContent", "fo", "foo", "bar", M::All, "fo", 0},
  };
}

class ReplaceInBufferCases : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceInBufferCases, ContentAndCount) {
  const ReplaceCase& c = GetParam();
  const Replaced result = Replace(c.content, c.old_text, c.new_text, c.mode);
  EXPECT_EQ(result.content, c.expected);
  EXPECT_EQ(result.count, c.count);
  // The reference agrees, so the table also checks the reference.
  const Replaced literal = ReplaceStepByStep(c.content, c.old_text, c.new_text, c.mode);
  EXPECT_EQ(literal.content, c.expected);
  EXPECT_EQ(literal.count, c.count);
}

INSTANTIATE_TEST_SUITE_P(Modes, ReplaceInBufferCases, ::testing::ValuesIn(ReplaceCases()),
                         [](const ::testing::TestParamInfo<ReplaceCase>& info) {
                           return info.param.name;
                         });

// ---------------------------------------------------------------------------------------------
// Generated contents against the step-by-step replacement.

TEST(ReplaceInBuffer, AgreesWithTheStepByStepReplacementOnGeneratedContents) {
  std::mt19937 random(20240611);
  // Few distinct bytes, so that occurrences, overlaps and neighbours are frequent.
  const std::string alphabet("ab_ -\xe9\0", 7);
  auto text = [&](size_t min, size_t max, bool zero) {
    std::string result(std::uniform_int_distribution<size_t>(min, max)(random), 'a');
    for (char& c : result) {
      c = alphabet[std::uniform_int_distribution<size_t>(0, alphabet.size() - (zero ? 1 : 2))(
          random)];
    }
    return result;
  };
  const MatchMode modes[] = {MatchMode::All, MatchMode::Word, MatchMode::Prefix,
                             MatchMode::Suffix};
  for (int round = 0; round < 4000; ++round) {
    const std::string content = text(0, 60, round % 5 == 0);
    const std::string old_text = text(1, 3, false);
    const std::string new_text = text(0, 5, false);
    const MatchMode mode = modes[round % 4];
    const Replaced expected = ReplaceStepByStep(content, old_text, new_text, mode);
    const Replaced result = Replace(content, old_text, new_text, mode);
    ASSERT_EQ(result.content, expected.content)
        << "round " << round << " mode " << static_cast<int>(mode) << " old '" << old_text
        << "' new '" << new_text << "'";
    ASSERT_EQ(result.count, expected.count) << "round " << round;
  }
}

// ---------------------------------------------------------------------------------------------
// Growth of the buffer.

TEST(ReplaceInBuffer, GrowsTheBufferForAMuchLongerNewText) {
  std::string content;
  std::string expected;
  const std::string new_text(700, 'N');
  for (int i = 0; i < 500; ++i) {
    content += "foo " + std::to_string(i) + "\n";
    expected += new_text + " " + std::to_string(i) + "\n";
  }
  TextBuffer buffer;
  Load(&buffer, content);
  const size_t capacity = buffer.capacity();
  EXPECT_EQ(ReplaceInBuffer(&buffer, "foo", new_text.c_str(), MatchMode::Word), 500);
  EXPECT_EQ(Content(buffer), expected);
  // Grown in whole steps of 1024 bytes, to the first that holds the result and its zero.
  EXPECT_GT(buffer.capacity(), expected.size());
  EXPECT_LE(buffer.capacity(), expected.size() + 1024);
  EXPECT_EQ((buffer.capacity() - capacity) % 1024, 0u);
  EXPECT_EQ(buffer.data()[buffer.length()], '\0');
}

TEST(ReplaceInBuffer, KeepsTheCapacityWhenTheResultFits) {
  TextBuffer buffer;
  Load(&buffer, "foo foo");  // capacity 1007
  EXPECT_EQ(ReplaceInBuffer(&buffer, "foo", "a longer text", MatchMode::All), 2);
  EXPECT_EQ(Content(buffer), "a longer text a longer text");
  EXPECT_EQ(buffer.capacity(), 1007u);
}

TEST(TextBuffer, ReserveGrowsInSteps) {
  TextBuffer buffer;
  ASSERT_TRUE(buffer.Allocate(10));
  buffer.data()[0] = 'x';
  buffer.set_length(1);
  EXPECT_TRUE(buffer.Reserve(9));  // 9 bytes and the zero fit in 10
  EXPECT_EQ(buffer.capacity(), 10u);
  EXPECT_TRUE(buffer.Reserve(10));
  EXPECT_EQ(buffer.capacity(), 10u + 1024u);
  EXPECT_TRUE(buffer.Reserve(3000));
  EXPECT_EQ(buffer.capacity(), 10u + 3 * 1024u);
  EXPECT_EQ(buffer.data()[0], 'x');  // the content moved with the buffer
  EXPECT_EQ(buffer.length(), 1u);
}

TEST(TextBuffer, ReserveBeyondAnyMemoryFailsAndKeepsTheBuffer) {
  TextBuffer buffer;
  ASSERT_TRUE(buffer.Allocate(10));
  EXPECT_FALSE(buffer.Reserve(SIZE_MAX - 100));
  EXPECT_EQ(buffer.capacity(), 10u);
}

struct CapacityCase {
  size_t length;
  size_t capacity;
};

TEST(FileCapacity, LargerOfPlus1000AndTimes1Point3) {
  const CapacityCase cases[] = {
      {0, 1000},       {1, 1001},        {3333, 4333},          {3334, 4334},
      {3340, 4342},    {10000, 13000},   {12345678, 16049381},  {999999999, 1299999998},
  };
  for (const CapacityCase& c : cases) {
    size_t capacity = 0;
    EXPECT_TRUE(FileCapacity(c.length, &capacity)) << c.length;
    EXPECT_EQ(capacity, c.capacity) << c.length;
  }
}

TEST(FileCapacity, RefusesWhatNoAllocationCouldHold) {
  size_t capacity = 0;
  EXPECT_FALSE(FileCapacity(SIZE_MAX, &capacity));
  EXPECT_FALSE(FileCapacity(PTRDIFF_MAX, &capacity));
  EXPECT_FALSE(FileCapacity(PTRDIFF_MAX / 13 * 10 + 100, &capacity));
  EXPECT_TRUE(FileCapacity(PTRDIFF_MAX / 13 * 10 - 100, &capacity));
}

// ---------------------------------------------------------------------------------------------
// The byte search, both forms, against the standard library's.

using Search = const char* (*)(const char*, size_t, const char*, size_t);
const std::pair<Search, const char*> kSearches[] = {{FindBytes, "FindBytes"},
                                                    {FindBytesByFirstByte, "FindBytesByFirstByte"}};

// The offset `search` finds, or npos.
size_t Found(Search search, std::string_view haystack, std::string_view needle) {
  const char* hit = search(haystack.data(), haystack.size(), needle.data(), needle.size());
  return hit == nullptr ? std::string_view::npos : static_cast<size_t>(hit - haystack.data());
}

TEST(FindBytes, BothFormsFindTheFirstOccurrenceAsTheStandardSearchDoes) {
  std::vector<std::pair<std::string, std::string>> cases = {
      {"", "a"},         {"a", "a"},          {"ab", "abc"},       {"xxab", "abc"},
      {"aaab", "aab"},   {"abcabd", "abd"},   {"zzzfoo", "foo"},   {"foo", "foo"},
      {std::string("a\0b\0c", 5), std::string("b\0c", 3)},    {"\xe9\xe9x", "\xe9x"},
      // Candidates that overlap the occurrence: a periodic needle, and its first byte again
      // and again just before it.
      {"aaaaaaab", "aaaaaaab"},  {"aaaaaaaaaaaaaab", "aaab"}, {"abababababac", "ababac"},
      {"abcabcabcabd", "abcabd"}, {"aabaabaabaaab", "aabaaab"}, {"xyxyxyxyxyz", "xyxyxyz"},
      {"aaaaaaa", "aaaaaaaa"},   {"baaaaaaaa", "aaaaaaab"},
  };
  // Needles of 1 to 8 bytes at the very start, the very end and one byte off either, in
  // texts that hold their first byte and near misses everywhere.
  for (const std::string needle : {"f", "fo", "foo", "fooz", "fo_oz", "ffffff", "abcdefg",
                                   "aaaaaaab"}) {
    const std::string miss = needle.substr(0, needle.size() - 1);
    for (const std::string& text :
         {needle + miss + miss, miss + miss + needle, "x" + needle + miss, miss + needle + "x",
          miss + miss + miss, needle}) {
      cases.emplace_back(text, needle);
    }
  }
  std::mt19937 random(20261221);
  const std::string alphabet("ab\0\xe9", 4);
  auto text = [&](size_t min, size_t max, size_t letters) {
    std::string result(std::uniform_int_distribution<size_t>(min, max)(random), 'a');
    for (char& c : result) {
      c = alphabet[std::uniform_int_distribution<size_t>(0, letters - 1)(random)];
    }
    return result;
  };
  for (int round = 0; round < 3000; ++round) {
    // Two letters make long partial matches frequent; four bring zero and high bytes in.
    const size_t letters = round % 2 == 0 ? 2 : 4;
    cases.emplace_back(text(0, 80, letters), text(1, 8, letters));
  }
  for (const auto& [search, name] : kSearches) {
    for (const auto& [haystack, needle] : cases) {
      ASSERT_EQ(Found(search, haystack, needle), std::string_view(haystack).find(needle))
          << name << " of '" << needle << "' in '" << haystack << "'";
    }
  }
}

TEST(FindBytes, NothingBeyondTheGivenLengthIsTakenIn) {
  // An occurrence that begins inside the searched bytes and ends just behind them.
  for (const auto& [search, name] : kSearches) {
    for (size_t length = 1; length <= 8; ++length) {
      const std::string needle = std::string(length - 1, 'a') + "b";
      const std::string text = "xx" + needle;
      for (size_t cut = 0; cut < text.size(); ++cut) {
        EXPECT_EQ(Found(search, std::string_view(text.data(), cut), needle),
                  std::string_view::npos)
            << name << " length " << length << " cut " << cut;
      }
      EXPECT_EQ(Found(search, text, needle), 2u) << name;
    }
  }
}

TEST(IsWordCharacter, LettersDigitsAndUnderscoreOnly) {
  const std::string_view word =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_";
  for (int c = 0; c < 256; ++c) {
    EXPECT_EQ(IsWordCharacter(static_cast<unsigned char>(c)),
              c != 0 && word.find(static_cast<char>(c)) != std::string_view::npos)
        << c;
  }
}

}  // namespace
