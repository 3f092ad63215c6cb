/*
 * Stores macros in one growing text buffer and finds them again by exact name or as candidates for
 * a line of text. Add files a name under its first word run through Insert, which keeps the first
 * macro of a run in a hash slot and later ones in an overflow list; a name without word characters
 * goes to a list of its own. Indices are handed out in ascending order, so these lists stay sorted
 * and the look-ups can binary search them from a starting index. Exact look-ups and candidate
 * searches by word both go through Find.
 */
#include "tools/scripter/macro_table.h"

#include <algorithm>

namespace {

// The first run of word characters in `name`; empty when it has none.
std::string_view FirstWord(std::string_view name) {
  size_t start = 0;
  while (start < name.size() && !IsWordCharacter(static_cast<unsigned char>(name[start]))) ++start;
  size_t end = start;
  while (end < name.size() && IsWordCharacter(static_cast<unsigned char>(name[end]))) ++end;
  // When there is no word character, start equals the size, which substr accepts and turns into an
  // empty view. Otherwise the view points into `name`, which Add needs to compute the offset:
  // "(X)" gives "X" at offset 1.
  return name.substr(start, end - start);
}

}  // namespace

MacroTable::MacroTable(size_t size, std::string name_prefix)
    : size_(size), name_prefix_(std::move(name_prefix)) {}

void MacroTable::Add(std::string_view name, std::string_view value) {
  const uint32_t index = static_cast<uint32_t>(entries_.size());
  // One name without the prefix drops it for good, because WordCandidates would otherwise skip the
  // words that find this macro.
  if (name.substr(0, name_prefix_.size()) != name_prefix_) name_prefix_.clear();
  const std::string_view found = FirstWord(name);
  const size_t word_start = found.empty() ? 0 : static_cast<size_t>(found.data() - name.data());
  index_.push_back({static_cast<uint32_t>(word_start), static_cast<uint32_t>(found.size()), 0});
  entries_.push_back({static_cast<uint32_t>(text_.size()), static_cast<uint32_t>(name.size()),
                      static_cast<uint32_t>(value.size())});
  text_ += name;
  text_ += value;
  // FirstWordOf reads text_, entries_ and index_, so all three must already hold the new macro.
  const std::string_view word = FirstWordOf(index);
  // The count equals the new index only while every earlier name was a single word: "A", "B.C",
  // "D" leave it at 1.
  if (single_words_ == index && !word.empty() && word.size() == Name(index).size()) {
    ++single_words_;
  }
  if (word.empty()) {
    wordless_.push_back(index);
  } else {
    first_characters_[static_cast<unsigned char>(word[0])] = true;
    Insert(word, HashWord(word), index);
  }
}

const MacroTable::Slot* MacroTable::Find(std::string_view word, uint64_t hash) const {
  if (slots_.empty()) return nullptr;
  const size_t mask = slots_.size() - 1;
  const uint32_t tag = static_cast<uint32_t>(hash >> 32);
  // The probe ends because Insert keeps at least a quarter of the slots free.
  for (size_t i = hash & mask; slots_[i].first != kNone; i = (i + 1) & mask) {
    if (slots_[i].tag != tag) continue;
    // A name that is the word itself has it as its first word run: the usual case needs
    // nothing but the entry.
    const uint32_t first = slots_[i].first;
    if (Name(first) == word || FirstWordOf(first) == word) return &slots_[i];
  }
  return nullptr;
}

void MacroTable::Insert(std::string_view word, uint64_t hash, uint32_t index) {
  if (filter_.empty()) filter_.resize((uint64_t{1} << 16) / 64);
  // The top 16 bits of the hash choose one of 65536 filter bits, the same ones FindWord tests.
  const uint32_t bit = static_cast<uint32_t>(hash >> 48);
  filter_[bit / 64] |= uint64_t{1} << (bit % 64);
  if (const Slot* slot = Find(word, hash)) {
    Index& head = index_[slot->first];
    // The list number is stored plus one, so that 0 can mean no list.
    if (head.more == 0) {
      more_.emplace_back();
      head.more = static_cast<uint32_t>(more_.size());
    }
    more_[head.more - 1].push_back(index);
    return;
  }
  // With 64 slots, 48 runs fit and the 49th doubles the table first; an empty table starts at 64.
  if ((used_slots_ + 1) * 4 > slots_.size() * 3) {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.resize(old.empty() ? 64 : old.size() * 2);
    const size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
      if (slot.first == kNone) continue;
      // A slot keeps only the upper half of the hash, so its new place needs the hash recomputed
      // from the text.
      size_t i = HashWord(FirstWordOf(slot.first)) & mask;
      while (slots_[i].first != kNone) i = (i + 1) & mask;
      slots_[i] = slot;
    }
  }
  const size_t mask = slots_.size() - 1;
  size_t i = hash & mask;
  while (slots_[i].first != kNone) i = (i + 1) & mask;
  slots_[i] = {static_cast<uint32_t>(hash >> 32), index};
  ++used_slots_;
}

uint32_t MacroTable::FindIndexed(std::string_view word, uint64_t hash, size_t first,
                                 size_t end) const {
  if (word.substr(0, name_prefix_.size()) != name_prefix_) return kNone;
  const Slot* slot = Find(word, hash);
  // The slot holds the lowest index of its run, so when that is past the range, all later ones are
  // too.
  if (slot == nullptr || slot->first >= end) return kNone;
  // Every macro of the slot has `word` as its first word run: the name is the word when it is
  // as long.
  if (slot->first >= first && entries_[slot->first].name_length == word.size()) {
    return slot->first;
  }
  const uint32_t more_index = index_[slot->first].more;
  if (more_index == 0) return kNone;
  const std::vector<uint32_t>& more = more_[more_index - 1];
  // If "A" has the later macros 2, 3 and 4 and macro 3 is "A.X", the range 3 to 5 passes over 3 by
  // its length and returns 4.
  for (auto it = std::lower_bound(more.begin(), more.end(), first);
       it != more.end() && *it < end; ++it) {
    if (entries_[*it].name_length == word.size()) return *it;
  }
  return kNone;
}

void MacroTable::WordCandidates(std::string_view text, size_t first,
                                std::vector<uint32_t>* out) const {
  if (slots_.empty()) return;
  const auto look_up = [&](size_t start, size_t end) {
    const std::string_view word = text.substr(start, end - start);
    const Slot* slot = Find(word, HashWord(word));
    if (slot == nullptr) return;
    if (slot->first >= first) out->push_back(slot->first);
    const uint32_t more_index = index_[slot->first].more;
    if (more_index == 0) return;
    const std::vector<uint32_t>& more = more_[more_index - 1];
    out->insert(out->end(), std::lower_bound(more.begin(), more.end(), first), more.end());
  };
  if (!name_prefix_.empty()) {
    // Every first word run begins with the prefix, at the start of a word of the line.
    size_t at = text.find(name_prefix_);
    while (at != std::string_view::npos) {
      // The prefix inside a longer word, as in "XID_A", starts no word, so the search resumes one
      // character on.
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
    if (text.find(Name(*it)) != std::string_view::npos) out->push_back(*it);
  }
}

void MacroTable::Candidates(std::string_view text, size_t first,
                            std::vector<uint32_t>* out) const {
  const size_t start = out->size();
  WordCandidates(text, first, out);
  WordlessCandidates(text, first, out);
  // Only the part appended here is sorted, and unique needs the sorting to see repeats side by
  // side: 1, 0, 1 becomes 0, 1.
  std::sort(out->begin() + start, out->end());
  out->erase(std::unique(out->begin() + start, out->end()), out->end());
}
