// The macro tables of the script reader: names and values in definition order, indexed so
// that a line's words find the macros that may apply to them.
//
// A macro is substituted where its name occurs as a whole word: the characters before and
// after the occurrence are no ASCII letter, digit or '_' (macro_substitution.h). So each table
// indexes its macros by the first run of word characters in the name: at a whole-word
// occurrence that run is a whole word of the line as well, so only macros whose run is a word
// of the line can apply.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/common/word_chars.h"

// IsWordCharacter as a table, for the loops that run over every character of a line.
struct WordCharacters {
  bool is_word[256] = {};
  constexpr WordCharacters() {
    for (int c = 0; c < 256; ++c) is_word[c] = IsWordCharacter(static_cast<unsigned char>(c));
  }
  bool operator()(char c) const { return is_word[static_cast<unsigned char>(c)]; }
};
inline constexpr WordCharacters kWord;

class MacroTable {
 public:
  // No macro: what the look-ups return when they find none.
  static constexpr uint32_t kNone = 0xffffffffu;

  // A table of `size` entries, which holds at most size - 1 macros. When all names will begin
  // with `name_prefix` (word characters only, as "ID_"), lines are searched for words only
  // where the prefix occurs.
  explicit MacroTable(size_t size, std::string name_prefix = std::string());

  size_t Size() const { return size_; }
  size_t Count() const { return entries_.size(); }
  bool IsFull() const { return Count() + 1 >= size_; }
  // The number of macros, from the first on, whose names are single words: word characters
  // only. The macro at this index, if any, is the first whose name is not.
  size_t SingleWordCount() const { return single_words_; }

  // Appends a macro; a name defined before gets a further entry. The table must not be full,
  // the name must not be empty, and all names and values together stay below 4 GiB (the
  // reader's lines keep them far below).
  void Add(std::string_view name, std::string_view value);

  // The name and the value of macro i; valid until the next Add.
  std::string_view Name(size_t i) const {
    return std::string_view(text_.data() + entries_[i].start, entries_[i].name_length);
  }
  std::string_view Value(size_t i) const {
    const Entry& entry = entries_[i];
    return std::string_view(text_.data() + entry.start + entry.name_length, entry.value_length);
  }

  // The hash under which a name's first word run is indexed, for FindWord: FNV-1a, from
  // kHashStart on, HashNext for each character.
  static constexpr uint64_t kHashStart = 14695981039346656037ull;
  static uint64_t HashNext(uint64_t hash, char c) {
    return (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  }
  static uint64_t HashWord(std::string_view word) {
    uint64_t hash = kHashStart;
    for (char c : word) hash = HashNext(hash, c);
    return hash;
  }
  // False when no name's first word run begins with `c`: then a word beginning with it names
  // no macro, and need not be looked up.
  bool MayBegin(char c) const { return first_characters_[static_cast<unsigned char>(c)]; }
  // The first macro from `first` on and before `end` whose name is `word`, a run of word
  // characters whose HashWord is `hash`; kNone when there is none.
  uint32_t FindWord(std::string_view word, uint64_t hash, size_t first, size_t end) const {
    // Most words of a line name no macro: the filter tells most of them at once.
    const uint32_t bit = static_cast<uint32_t>(hash >> 48);
    if (filter_.empty() || (filter_[bit / 64] >> (bit % 64) & 1) == 0) return kNone;
    return FindIndexed(word, hash, first, end);
  }

  // Appends to `out`, ascending and without repeats, the indices from `first` on of the
  // macros that may occur as a whole word in `text`. Every macro that does occur so is
  // among them; some listed may not.
  void Candidates(std::string_view text, size_t first, std::vector<uint32_t>* out) const;

  // Appends to `out` the indices from `first` on of the macros whose first word run is a word
  // of `text`, in no particular order and possibly repeated.
  void WordCandidates(std::string_view text, size_t first, std::vector<uint32_t>* out) const;
  // Appends to `out` the indices from `first` on of the macros without word characters whose
  // name occurs in `text`, ascending.
  void WordlessCandidates(std::string_view text, size_t first, std::vector<uint32_t>* out) const;

 private:
  // A macro: its name in text_ from `start` on, its value right after it. Names and values
  // lie close together, so that the look-ups of a line touch little memory.
  struct Entry {
    uint32_t start;
    uint32_t name_length;
    uint32_t value_length;
  };
  // The place of the first word run in a macro's name, and for the first macro of a first
  // word run, 1 + the index in more_ of the later macros with that run, or 0 when there are
  // none.
  struct Index {
    uint32_t word_start;
    uint32_t word_length;
    uint32_t more;
  };
  std::string_view FirstWordOf(uint32_t index) const {
    return Name(index).substr(index_[index].word_start, index_[index].word_length);
  }
  // An open-addressing table of the first word runs: the upper half of the run's hash and
  // the first macro with that run. A slot whose first is kNone is free. Small, so that it
  // stays in the cache with thousands of macros.
  struct Slot {
    uint32_t tag = 0;
    uint32_t first = kNone;
  };
  // The slot of the first word run `word` with HashWord `hash`, or nullptr.
  const Slot* Find(std::string_view word, uint64_t hash) const;
  // Files macro `index` under its first word run `word`.
  void Insert(std::string_view word, uint64_t hash, uint32_t index);
  uint32_t FindIndexed(std::string_view word, uint64_t hash, size_t first, size_t end) const;

  size_t size_;
  std::string name_prefix_;  // emptied if a name does not begin with it
  std::string text_;  // every name followed by its value, in definition order
  std::vector<Entry> entries_;
  std::vector<Index> index_;  // beside entries_
  size_t single_words_ = 0;
  std::vector<Slot> slots_;  // a power of two in number, at most three quarters used
  size_t used_slots_ = 0;
  // Bit (hash >> 48) is set for the hash of every first word run in the index.
  std::vector<uint64_t> filter_;
  bool first_characters_[256] = {};  // of the first word runs in the index
  std::vector<std::vector<uint32_t>> more_;
  // Macros whose name holds no word character, ascending.
  std::vector<uint32_t> wordless_;
};
