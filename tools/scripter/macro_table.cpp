#include "tools/scripter/macro_table.h"

#include <algorithm>
#include <cstring>

namespace {

uint64_t HashWord(std::string_view word) {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (unsigned char c : word) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

// The first run of word characters in `name`; empty when it has none.
std::string_view FirstWord(std::string_view name) {
  size_t start = 0;
  while (start < name.size() && !IsWordChar(static_cast<unsigned char>(name[start]))) ++start;
  size_t end = start;
  while (end < name.size() && IsWordChar(static_cast<unsigned char>(name[end]))) ++end;
  return name.substr(start, end - start);
}

bool ContainsIdPrefix(const std::string& line) {
  return SearchableText(line).find("ID_") != std::string_view::npos;
}

// Applies the macros of `table` in definition order. With `while_id`, stops once the line no
// longer contains "ID_". Returns false when a replacement would make the line too long.
bool ApplyTable(const MacroTable& table, bool while_id, std::string* line, size_t max_length,
                std::string* scratch) {
  if (table.Count() == 0) return true;
  std::vector<uint32_t> candidates;
  table.Candidates(SearchableText(*line), 0, &candidates);
  size_t next = 0;
  while (next < candidates.size()) {
    const uint32_t index = candidates[next++];
    const int replaced =
        ReplaceMacro(line, table.Name(index), table.Value(index), max_length, scratch);
    if (replaced < 0) return false;
    if (replaced == 0) continue;
    if (while_id && !ContainsIdPrefix(*line)) return true;
    // The line changed: the macros after this one see the new text.
    candidates.clear();
    table.Candidates(SearchableText(*line), index + 1, &candidates);
    next = 0;
  }
  return true;
}

}  // namespace

MacroTable::MacroTable(size_t size) : size_(size) {}

void MacroTable::Add(std::string name, std::string value) {
  const uint32_t index = static_cast<uint32_t>(names_.size());
  const std::string_view word = FirstWord(name);
  if (word.empty()) {
    wordless_.push_back(index);
  } else {
    by_word_[HashWord(word)].push_back(index);
  }
  names_.push_back(std::move(name));
  values_.push_back(std::move(value));
}

void MacroTable::Candidates(std::string_view text, size_t first,
                            std::vector<uint32_t>* out) const {
  const size_t start = out->size();
  if (!by_word_.empty()) {
    size_t i = 0;
    while (i < text.size()) {
      if (!IsWordChar(static_cast<unsigned char>(text[i]))) {
        ++i;
        continue;
      }
      const size_t word_start = i;
      while (i < text.size() && IsWordChar(static_cast<unsigned char>(text[i]))) ++i;
      const auto found = by_word_.find(HashWord(text.substr(word_start, i - word_start)));
      if (found == by_word_.end()) continue;
      const std::vector<uint32_t>& indices = found->second;
      out->insert(out->end(), std::lower_bound(indices.begin(), indices.end(), first),
                  indices.end());
    }
  }
  for (auto it = std::lower_bound(wordless_.begin(), wordless_.end(), first);
       it != wordless_.end(); ++it) {
    if (text.find(names_[*it]) != std::string_view::npos) out->push_back(*it);
  }
  std::sort(out->begin() + start, out->end());
  out->erase(std::unique(out->begin() + start, out->end()), out->end());
}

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
      word_before = IsWordChar(static_cast<unsigned char>(text[at - 1]));
    } else if (!scratch->empty()) {
      word_before = IsWordChar(static_cast<unsigned char>(scratch->back()));
    }
    const bool word_after = end < text.size() && IsWordChar(static_cast<unsigned char>(text[end]));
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
                      size_t max_length, std::string* scratch) {
  if (!ApplyTable(plain, false, line, max_length, scratch)) return false;
  if (ids.Count() == 0 || !ContainsIdPrefix(*line)) return true;
  return ApplyTable(ids, true, line, max_length, scratch);
}
