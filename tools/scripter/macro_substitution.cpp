#include "tools/scripter/macro_substitution.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "tools/scripter/word_pass.h"

namespace {

bool ContainsIdPrefix(const std::string& line) {
  return SearchableText(line).find("ID_") != std::string_view::npos;
}

// Applies the macros of `table` from `first` on in definition order. With `while_id`, stops
// once the line no longer contains "ID_". Returns false when a replacement would make the
// line too long.
//
// The candidates wait in a min-heap. A replacement can add whole words only inside the
// inserted values, since the characters around each occurrence are no word characters; so
// after a change only the value's words are looked up, plus the names without any word
// character, which may form across the new boundaries. Words that a replacement removed can
// leave candidates that no longer apply: ReplaceMacro then finds nothing to replace.
bool ApplyTable(const MacroTable& table, size_t first, bool while_id, std::string* line,
                size_t max_length, SubstitutionSpace* space) {
  if (table.Count() <= first) return true;
  std::string* scratch = &space->text;
  std::vector<uint32_t>& heap = space->candidates;
  std::vector<uint32_t>& queued = space->queued;
  if (queued.size() < table.Count()) queued.resize(table.Count(), space->pass);
  if (++space->pass == 0) {  // the counter wrapped: forget the marks of long ago
    std::fill(queued.begin(), queued.end(), 0);
    space->pass = 1;
  }
  const uint32_t pass = space->pass;

  heap.clear();
  table.Candidates(SearchableText(*line), first, &heap);  // ascending: already a min-heap
  for (uint32_t index : heap) queued[index] = pass;
  const auto later = std::greater<uint32_t>();
  while (!heap.empty()) {
    std::pop_heap(heap.begin(), heap.end(), later);
    const uint32_t index = heap.back();
    heap.pop_back();
    const int replaced =
        ReplaceMacro(line, table.Name(index), table.Value(index), max_length, scratch);
    if (replaced < 0) return false;
    if (replaced == 0) continue;
    if (while_id && !ContainsIdPrefix(*line)) return true;
    std::vector<uint32_t>& found = space->found;
    found.clear();
    table.WordCandidates(table.Value(index), index + 1, &found);
    table.WordlessCandidates(SearchableText(*line), index + 1, &found);
    for (uint32_t candidate : found) {
      if (queued[candidate] == pass) continue;
      queued[candidate] = pass;
      heap.push_back(candidate);
      std::push_heap(heap.begin(), heap.end(), later);
    }
  }
  return true;
}

}  // namespace

std::string_view SearchableText(const std::string& line) {
  const void* zero = std::memchr(line.data(), 0, line.size());
  const size_t length =
      zero == nullptr ? line.size() : static_cast<const char*>(zero) - line.data();
  return std::string_view(line.data(), length);
}

int ReplaceMacro(std::string* line, std::string_view name, std::string_view value,
                 size_t max_length, std::string* scratch) {
  const std::string_view text = SearchableText(*line);
  if (name.empty()) return 0;
  // The new line is built in `scratch`: the text up to `copied` has been moved there, with
  // the values in place of the occurrences before it.
  scratch->clear();
  size_t copied = 0;
  size_t from = 0;
  int count = 0;
  for (;;) {
    const size_t at = text.find(name, from);
    if (at == std::string_view::npos) break;
    const size_t end = at + name.size();
    // The character before the occurrence in the line as it stands now: the last character of
    // an inserted value when the occurrence follows one directly.
    bool word_before = false;
    if (at > copied) {
      word_before = kWord(text[at - 1]);
    } else if (!scratch->empty()) {
      word_before = kWord(scratch->back());
    }
    const bool word_after = end < text.size() && kWord(text[end]);
    if (word_before || word_after) {
      from = at + 1;
      continue;
    }
    scratch->append(text, copied, at - copied);
    scratch->append(value);
    copied = end;
    from = end;
    ++count;
    // Every replacement changes the length by the same amount, so checking as it goes keeps
    // the work space bounded.
    if (scratch->size() + (line->size() - copied) > max_length) return -1;
  }
  if (count == 0) return 0;
  scratch->append(*line, copied, std::string::npos);
  line->swap(*scratch);
  return count;
}

bool SubstituteMacros(const MacroTable& plain, const MacroTable& ids, std::string* line,
                      size_t max_length, SubstitutionSpace* space) {
  if (plain.Count() == 0 && ids.Count() == 0) return true;
  const size_t plain_words = plain.SingleWordCount();
  const size_t id_words = ids.SingleWordCount();
  if (plain_words == plain.Count()) {
    // The identifier macros follow the plain ones directly: one pass for both.
    if (!SubstituteWords(plain, plain_words, ids, id_words, line, max_length, space)) {
      return false;
    }
  } else {
    if (!SubstituteWords(plain, plain_words, ids, 0, line, max_length, space) ||
        !ApplyTable(plain, plain_words, false, line, max_length, space) ||
        !SubstituteWords(plain, 0, ids, id_words, line, max_length, space)) {
      return false;
    }
  }
  // The identifier macros can only apply where "ID_" occurs, the prefix of all their names.
  if (id_words == ids.Count() || !ContainsIdPrefix(*line)) return true;
  return ApplyTable(ids, id_words, true, line, max_length, space);
}
