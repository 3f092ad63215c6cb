#include "tools/scripter/macro_table.h"

#include <algorithm>

namespace {

// The first run of word characters in `name`; empty when it has none.
std::string_view FirstWord(std::string_view name) {
  size_t start = 0;
  while (start < name.size() && !IsWordCharacter(static_cast<unsigned char>(name[start]))) ++start;
  size_t end = start;
  while (end < name.size() && IsWordCharacter(static_cast<unsigned char>(name[end]))) ++end;
  return name.substr(start, end - start);
}

}  // namespace

MacroTable::MacroTable(size_t size, std::string name_prefix)
    : size_(size), name_prefix_(std::move(name_prefix)) {}

uint64_t MacroTable::HashWord(std::string_view word) {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (unsigned char c : word) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  return hash;
}

void MacroTable::Add(std::string name, std::string value) {
  const uint32_t index = static_cast<uint32_t>(names_.size());
  if (name.compare(0, name_prefix_.size(), name_prefix_) != 0) name_prefix_.clear();
  const std::string_view word = FirstWord(name);
  if (single_words_ == index && !word.empty() && word.size() == name.size()) ++single_words_;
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
  for (size_t i = hash & mask; slots_[i].first != kNone; i = (i + 1) & mask) {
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
      if (slot.first == kNone) continue;
      size_t i = slot.hash & mask;
      while (slots_[i].first != kNone) i = (i + 1) & mask;
      slots_[i] = slot;
    }
  }
  const size_t mask = slots_.size() - 1;
  size_t i = hash & mask;
  while (slots_[i].first != kNone && slots_[i].hash != hash) i = (i + 1) & mask;
  Slot& slot = slots_[i];
  if (slot.first == kNone) {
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

uint32_t MacroTable::FindWord(std::string_view word, uint64_t hash, size_t first,
                              size_t end) const {
  if (word.compare(0, name_prefix_.size(), name_prefix_) != 0) return kNone;
  const Slot* slot = Find(hash);
  if (slot == nullptr || slot->first >= end) return kNone;
  if (slot->first >= first && names_[slot->first] == word) return slot->first;
  if (slot->more == 0) return kNone;
  const std::vector<uint32_t>& more = more_[slot->more - 1];
  for (auto it = std::lower_bound(more.begin(), more.end(), first);
       it != more.end() && *it < end; ++it) {
    if (names_[*it] == word) return *it;
  }
  return kNone;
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
