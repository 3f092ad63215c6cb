// The substitution of macros whose names are single words, in one pass over the words of a
// line: a word that names a macro is replaced by its value, whose words meet only the macros
// after that one.
#pragma once

#include <cstddef>
#include <string>

#include "tools/scripter/macro_substitution.h"
#include "tools/scripter/macro_table.h"

// Substitutes in `line` the plain macros [0, plain_end) and then the identifier macros
// [0, id_end), all of whose names must be single words (word characters only), as
// substituting them one after the other in that order does. Returns false, with the line
// unchanged, when one of those steps would make it longer than `max_length`.
bool SubstituteWords(const MacroTable& plain, size_t plain_end, const MacroTable& ids,
                     size_t id_end, std::string* line, size_t max_length,
                     SubstitutionSpace* space);
