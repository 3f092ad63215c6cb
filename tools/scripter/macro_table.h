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
  size_t Count() const { return names_.size(); }
  bool IsFull() const { return Count() + 1 >= size_; }
  // The number of macros, from the first on, whose names are single words: word characters
  // only. The macro at this index, if any, is the first whose name is not.
  size_t SingleWordCount() const { return single_words_; }

  // Appends a macro; a name defined before gets a further entry. The table must not be full,
  // and the name must not be empty.
  void Add(std::string name, std::string value);

  const std::string& Name(size_t i) const { return names_[i]; }
  const std::string& Value(size_t i) const { return values_[i]; }

  // The hash under which a name's first word run is indexed, for FindWord.
  static uint64_t HashWord(std::string_view word);
  // The first macro from `first` on and before `end` whose name is `word`, a run of word
  // characters whose HashWord is `hash`; kNone when there is none.
  uint32_t FindWord(std::string_view word, uint64_t hash, size_t first, size_t end) const;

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
  // An open-addressing table from the hash of a name's first word run to the macros with
  // that run: the first of them in the slot itself, any further ones, ascending, in
  // more_[slot.more - 1]. A slot whose first is kNone is free.
  struct Slot {
    uint64_t hash = 0;
    uint32_t first = kNone;
    uint32_t more = 0;
  };
  const Slot* Find(uint64_t hash) const;
  void Insert(uint64_t hash, uint32_t index);

  size_t size_;
  std::string name_prefix_;  // emptied if a name does not begin with it
  std::vector<std::string> names_;
  std::vector<std::string> values_;
  size_t single_words_ = 0;
  std::vector<Slot> slots_;  // a power of two in number, at most half of them used
  size_t used_slots_ = 0;
  std::vector<std::vector<uint32_t>> more_;
  // Macros whose name holds no word character, ascending.
  std::vector<uint32_t> wordless_;
};
