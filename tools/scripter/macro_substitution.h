// The substitution of macros in a raw line.
//
// A macro is substituted where its name occurs as a whole word: the characters before and
// after the occurrence are no ASCII letter, digit or '_'. The macros apply one after the
// other in definition order, the plain table's before the identifier table's; each replaces
// its occurrences from left to right and goes on after each inserted value, so a later macro
// acts on values inserted by earlier ones, and neither an earlier one nor the macro itself
// does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/scripter/macro_table.h"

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
  std::vector<char> expanded;  // the line substituted in one pass over its words
  // The values being expanded by the pass over the line's words, innermost last: the part
  // not yet expanded, and the first macro that may act on it.
  struct Frame {
    const char* at;
    const char* end;
    uint32_t from;
  };
  std::vector<Frame> frames;
  std::vector<uint32_t> candidates;
  std::vector<uint32_t> found;
  // queued[i] == pass: macro i is waiting in `candidates` or was taken from it in this pass,
  // so it is not queued again however many words name it.
  std::vector<uint32_t> queued;
  uint32_t pass = 0;
};

// Substitutes the macros of both tables in `line`: every plain macro in definition order,
// then every identifier macro in definition order. Returns false when a step would make the
// line longer than `max_length`, with the line left as it was before that step or a later
// one.
//
// Macros whose names are single words are substituted in one pass over the words of the
// line: a word that names a macro is replaced by its value, whose words are substituted by
// the macros after that one only. Where a table holds a name that is no single word, that
// macro and the ones after it in the same table take the general path: each candidate macro
// searched in the whole line.
bool SubstituteMacros(const MacroTable& plain, const MacroTable& ids, std::string* line,
                      size_t max_length, SubstitutionSpace* space);
