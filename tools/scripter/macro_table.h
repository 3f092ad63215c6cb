// The macro tables of the script reader and the substitution of macros in a raw line.
//
// A macro is substituted where its name occurs as a whole word: the characters before and
// after the occurrence are no ASCII letter, digit or '_'. Tables are applied in definition
// order, so a later macro acts on values inserted by earlier ones and an earlier one does not.
// To avoid trying every macro on every line, each table indexes its macros by the first run
// of word characters in the name: at a whole-word occurrence that run is a whole word of the
// line as well, so only macros whose run is a word of the line can apply.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/common/word_chars.h"

class MacroTable {
 public:
  // A table of `size` entries, which holds at most size - 1 macros. When all names will begin
  // with `name_prefix` (word characters only, as "ID_"), lines are searched for words only
  // where the prefix occurs.
  explicit MacroTable(size_t size, std::string name_prefix = std::string());

  size_t Size() const { return size_; }
  size_t Count() const { return names_.size(); }
  bool IsFull() const { return Count() + 1 >= size_; }

  // Appends a macro; a name defined before gets a further entry. The table must not be full,
  // and the name must not be empty.
  void Add(std::string name, std::string value);

  const std::string& Name(size_t i) const { return names_[i]; }
  const std::string& Value(size_t i) const { return values_[i]; }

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
  // more_[slot.more - 1]. A slot whose first is kFree is free.
  static constexpr uint32_t kFree = 0xffffffffu;
  struct Slot {
    uint64_t hash = 0;
    uint32_t first = kFree;
    uint32_t more = 0;
  };
  const Slot* Find(uint64_t hash) const;
  void Insert(uint64_t hash, uint32_t index);

  size_t size_;
  std::string name_prefix_;  // emptied if a name does not begin with it
  std::vector<std::string> names_;
  std::vector<std::string> values_;
  std::vector<Slot> slots_;  // a power of two in number, at most half of them used
  size_t used_slots_ = 0;
  std::vector<std::vector<uint32_t>> more_;
  // Macros whose name holds no word character, ascending.
  std::vector<uint32_t> wordless_;
};

// The text of a raw line that macros can see: everything before its first zero character.
std::string_view SearchableText(const std::string& line);

// Replaces each whole-word occurrence of `name` in `line` by `value`, from left to right; the
// search goes on after each inserted value, or one character after an occurrence that is no
// whole word. The search ends at the line's first zero character; what follows stays.
// Returns the number of replacements, or -1 with `line` unchanged when the result would be
// longer than `max_length`. `scratch` is work space.
int ReplaceMacro(std::string* line, std::string_view name, std::string_view value,
                 size_t max_length, std::string* scratch);

// Work space of SubstituteMacros, kept between lines so that they need no allocations.
struct SubstitutionSpace {
  std::string text;
  std::vector<uint32_t> candidates;
  std::vector<uint32_t> found;
  // queued[i] == pass: macro i is waiting in `candidates` or was taken from it in this pass,
  // so it is not queued again however many words name it.
  std::vector<uint32_t> queued;
  uint32_t pass = 0;
};

// Substitutes the macros of both tables in `line`: every plain macro in definition order;
// then, only if the line contains "ID_", the identifier macros in definition order, stopping
// as soon as the line no longer contains "ID_". Returns false, with the line as it was before
// the step that failed, when the line would grow longer than `max_length`.
bool SubstituteMacros(const MacroTable& plain, const MacroTable& ids, std::string* line,
                      size_t max_length, SubstitutionSpace* space);
