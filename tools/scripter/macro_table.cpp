#include "tools/scripter/macro_table.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

// IsWordCharacter as a table, for the loops that run over every character of a line.
struct WordCharacters {
  bool is_word[256] = {};
  constexpr WordCharacters() {
    for (int c = 0; c < 256; ++c) is_word[c] = IsWordCharacter(static_cast<unsigned char>(c));
  }
  bool operator()(char c) const { return is_word[static_cast<unsigned char>(c)]; }
};
constexpr WordCharacters kWord;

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
  while (start < name.size() && !IsWordCharacter(static_cast<unsigned char>(name[start]))) ++start;
  size_t end = start;
  while (end < name.size() && IsWordCharacter(static_cast<unsigned char>(name[end]))) ++end;
  return name.substr(start, end - start);
}

bool ContainsIdPrefix(const std::string& line) {
  return SearchableText(line).find("ID_") != std::string_view::npos;
}

// Applies the macros of `table` in definition order. With `while_id`, stops once the line no
// longer contains "ID_". Returns false when a replacement would make the line too long.
//
// The candidates wait in a min-heap. A replacement can add whole words only inside the
// inserted values, since the characters around each occurrence are no word characters; so
// after a change only the value's words are looked up, plus the names without any word
// character, which may form across the new boundaries. Words that a replacement removed can
// leave candidates that no longer apply: ReplaceMacro then finds nothing to replace.
bool ApplyTable(const MacroTable& table, bool while_id, std::string* line, size_t max_length,
                SubstitutionSpace* space) {
  if (table.Count() == 0) return true;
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
  table.Candidates(SearchableText(*line), 0, &heap);  // ascending: already a min-heap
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

MacroTable::MacroTable(size_t size, std::string name_prefix)
    : size_(size), name_prefix_(std::move(name_prefix)) {}

void MacroTable::Add(std::string name, std::string value) {
  const uint32_t index = static_cast<uint32_t>(names_.size());
  if (name.compare(0, name_prefix_.size(), name_prefix_) != 0) name_prefix_.clear();
  const std::string_view word = FirstWord(name);
  if (word.empty()) {
    wordless_.push_back(index);
  } else {
    Insert(HashWord(word), index);
  }
  names_.push_back(std::move(name));
  values_.push_back(std::move(value));
}

const MacroTable::Slot* MacroTable::Find(uint64_t hash) const {
  if (slots_.empty()) return nullptr;
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask; slots_[i].first != kFree; i = (i + 1) & mask) {
    if (slots_[i].hash == hash) return &slots_[i];
  }
  return nullptr;
}

void MacroTable::Insert(uint64_t hash, uint32_t index) {
  if ((used_slots_ + 1) * 2 > slots_.size()) {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.resize(old.empty() ? 64 : old.size() * 2);
    const size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.first == kFree) continue;
      size_t i = slot.hash & mask;
      while (slots_[i].first != kFree) i = (i + 1) & mask;
      slots_[i] = slot;
    }
  }
  const size_t mask = slots_.size() - 1;
  size_t i = hash & mask;
  while (slots_[i].first != kFree && slots_[i].hash != hash) i = (i + 1) & mask;
  Slot& slot = slots_[i];
  if (slot.first == kFree) {
    slot.hash = hash;
    slot.first = index;
    ++used_slots_;
    return;
  }
  if (slot.more == 0) {
    more_.emplace_back();
    slot.more = static_cast<uint32_t>(more_.size());
  }
  more_[slot.more - 1].push_back(index);
}

void MacroTable::WordCandidates(std::string_view text, size_t first,
                                std::vector<uint32_t>* out) const {
  if (slots_.empty()) return;
  const auto look_up = [&](size_t start, size_t end) {
    const Slot* slot = Find(HashWord(text.substr(start, end - start)));
    if (slot == nullptr) return;
    if (slot->first >= first) out->push_back(slot->first);
    if (slot->more == 0) return;
    const std::vector<uint32_t>& more = more_[slot->more - 1];
    out->insert(out->end(), std::lower_bound(more.begin(), more.end(), first), more.end());
  };
  if (!name_prefix_.empty()) {
    // Every first word run begins with the prefix, at the start of a word of the line.
    size_t at = text.find(name_prefix_);
    while (at != std::string_view::npos) {
      if (at > 0 && kWord(text[at - 1])) {
        at = text.find(name_prefix_, at + 1);
        continue;
      }
      size_t end = at + name_prefix_.size();
      while (end < text.size() && kWord(text[end])) ++end;
      look_up(at, end);
      at = text.find(name_prefix_, end);
    }
    return;
  }
  size_t i = 0;
  while (i < text.size()) {
    if (!kWord(text[i])) {
      ++i;
      continue;
    }
    const size_t start = i;
    while (i < text.size() && kWord(text[i])) ++i;
    look_up(start, i);
  }
}

void MacroTable::WordlessCandidates(std::string_view text, size_t first,
                                    std::vector<uint32_t>* out) const {
  for (auto it = std::lower_bound(wordless_.begin(), wordless_.end(), first);
       it != wordless_.end(); ++it) {
    if (text.find(names_[*it]) != std::string_view::npos) out->push_back(*it);
  }
}

void MacroTable::Candidates(std::string_view text, size_t first,
                            std::vector<uint32_t>* out) const {
  const size_t start = out->size();
  WordCandidates(text, first, out);
  WordlessCandidates(text, first, out);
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
      word_before = IsWordCharacter(static_cast<unsigned char>(text[at - 1]));
    } else if (!scratch->empty()) {
      word_before = IsWordCharacter(static_cast<unsigned char>(scratch->back()));
    }
    const bool word_after =
        end < text.size() && IsWordCharacter(static_cast<unsigned char>(text[end]));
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
  if (!ApplyTable(plain, false, line, max_length, space)) return false;
  if (ids.Count() == 0 || !ContainsIdPrefix(*line)) return true;
  return ApplyTable(ids, true, line, max_length, space);
}
