#include "tools/scripter/macro_substitution.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

bool ContainsIdPrefix(const std::string& line) {
  return SearchableText(line).find("ID_") != std::string_view::npos;
}

// The substitution of single-word macros in one pass over the line's words. The macros taking
// part are numbered in the order they apply: the plain table's from 0, then the identifier
// table's from plain.Count() on.
//
// It gives what substituting them one after the other gives. A single-word name occurs as a
// whole word only as a whole word of the line, and the characters around such a word are no
// word characters; so a replacement leaves the other words as they are and adds the words of
// the value in its place. Each word thus meets the macros in their order on its own: the
// first one named by it replaces it, and the words of the value meet the macros after that
// one, since the earlier ones and the macro itself are done with the line by then.
class WordPass {
 public:
  // Plain macros [0, plain_end) and identifier macros [0, id_end) take part.
  WordPass(const MacroTable& plain, size_t plain_end, const MacroTable& ids, size_t id_end,
           SubstitutionSpace* space)
      : plain_(plain), plain_end_(plain_end), ids_(ids), id_end_(id_end), space_(space) {}

  // Substitutes in `line`. Returns false, with the line unchanged, when the macros taking
  // part would make it longer than `max_length` at some step.
  bool Run(std::string* line, size_t max_length) {
    if (plain_end_ == 0 && id_end_ == 0) return true;
    if (!Expand(*line, max_length, nullptr)) return false;
    if (!changed_) return true;
    // Each step changes the length by the growth of its macro times its replacements; only
    // when all growth together could pass the limit must the steps be added up one by one.
    if (line->size() + growth_ > max_length) {
      std::vector<int64_t> steps(plain_.Count() + id_end_, 0);
      Expand(*line, max_length, &steps);
      int64_t length = static_cast<int64_t>(line->size());
      for (int64_t step : steps) {
        length += step;
        if (length > static_cast<int64_t>(max_length)) return false;
      }
    }
    line->swap(space_->text);
    return true;
  }

 private:
  // The first macro from `from` on that `word` names; kNone when there is none.
  uint32_t Next(std::string_view word, uint32_t from) const {
    const uint64_t hash = MacroTable::HashWord(word);
    if (from < plain_end_) {
      const uint32_t macro = plain_.FindWord(word, hash, from, plain_end_);
      if (macro != MacroTable::kNone) return macro;
    }
    const size_t first = from > plain_.Count() ? from - plain_.Count() : 0;
    if (first >= id_end_) return MacroTable::kNone;
    const uint32_t macro = ids_.FindWord(word, hash, first, id_end_);
    return macro == MacroTable::kNone ? macro : static_cast<uint32_t>(plain_.Count() + macro);
  }

  const std::string& Name(uint32_t macro) const {
    return macro < plain_.Count() ? plain_.Name(macro) : ids_.Name(macro - plain_.Count());
  }
  const std::string& Value(uint32_t macro) const {
    return macro < plain_.Count() ? plain_.Value(macro) : ids_.Value(macro - plain_.Count());
  }

  // Builds the substituted line in space_->text and tells in changed_ whether a word named a
  // macro; adds up the growth of the replacements in growth_, and with `steps` the change of
  // length of each macro's step there. Returns false as soon as the line grows past
  // `max_length`.
  bool Expand(const std::string& line, size_t max_length, std::vector<int64_t>* steps) {
    std::string& out = space_->text;
    std::vector<SubstitutionSpace::Frame>& frames = space_->frames;
    out.clear();
    growth_ = 0;
    const std::string_view text = SearchableText(line);
    size_t copied = 0;  // the line's text before this is in `out`
    size_t i = 0;
    while (i < text.size()) {
      if (!kWord(text[i])) {
        ++i;
        continue;
      }
      const size_t start = i;
      while (i < text.size() && kWord(text[i])) ++i;
      uint32_t macro = Next(text.substr(start, i - start), 0);
      if (macro == MacroTable::kNone) continue;
      out.append(text, copied, start - copied);
      copied = i;
      // The value, and the values inserted into it, word by word.
      frames.clear();
      for (;;) {
        const std::string& value = Value(macro);
        const int64_t change = static_cast<int64_t>(value.size() - Name(macro).size());
        if (change > 0) growth_ += static_cast<uint64_t>(change);
        if (steps != nullptr) (*steps)[macro] += change;
        frames.push_back({value.data(), value.data() + value.size(), macro + 1});
        macro = MacroTable::kNone;
        while (macro == MacroTable::kNone && !frames.empty()) {
          SubstitutionSpace::Frame& frame = frames.back();
          const char* word = frame.at;
          while (word < frame.end && !kWord(*word)) ++word;
          const char* end = word;
          while (end < frame.end && kWord(*end)) ++end;
          if (end > word) macro = Next(std::string_view(word, end - word), frame.from);
          const char* const taken = macro == MacroTable::kNone ? end : word;
          out.append(frame.at, static_cast<size_t>(taken - frame.at));
          frame.at = end;
          if (end == frame.end && macro == MacroTable::kNone) frames.pop_back();
        }
        if (out.size() > max_length) return false;
        if (macro == MacroTable::kNone) break;
      }
    }
    changed_ = copied > 0;
    if (changed_) out.append(line, copied, std::string::npos);
    return out.size() <= max_length;
  }

  const MacroTable& plain_;
  const size_t plain_end_;
  const MacroTable& ids_;
  const size_t id_end_;
  SubstitutionSpace* const space_;
  bool changed_ = false;
  uint64_t growth_ = 0;  // of all replacements that make the line longer
};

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
  const size_t plain_words = plain.SingleWordCount();
  const size_t id_words = ids.SingleWordCount();
  if (plain_words == plain.Count()) {
    // The identifier macros follow the plain ones directly: one pass for both.
    if (!WordPass(plain, plain_words, ids, id_words, space).Run(line, max_length)) return false;
  } else {
    if (!WordPass(plain, plain_words, ids, 0, space).Run(line, max_length) ||
        !ApplyTable(plain, plain_words, false, line, max_length, space) ||
        !WordPass(plain, 0, ids, id_words, space).Run(line, max_length)) {
      return false;
    }
  }
  // The identifier macros can only apply where "ID_" occurs, the prefix of all their names.
  if (id_words == ids.Count() || !ContainsIdPrefix(*line)) return true;
  return ApplyTable(ids, id_words, true, line, max_length, space);
}
