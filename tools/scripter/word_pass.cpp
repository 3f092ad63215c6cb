#include "tools/scripter/word_pass.h"

#include <cstring>

namespace {

// The macros taking part are numbered in the order they apply: the plain table's from 0, then
// the identifier table's from plain.Count() on.
//
// The pass gives what substituting them one after the other gives. A single-word name occurs
// as a whole word only as a whole word of the line, and the characters around such a word are
// no word characters; so a replacement leaves the other words as they are and adds the words
// of the value in its place. Each word thus meets the macros in their order on its own: the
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
    line->assign(space_->expanded.data(), size_);
    return true;
  }

 private:
  using Frame = SubstitutionSpace::Frame;

  // The end of the word that begins at `at`, before `end`.
  static const char* WordEnd(const char* at, const char* end) {
    while (at < end && kWord(*at)) ++at;
    return at;
  }

  // The first macro from `from` on that the word [begin, end) names; kNone when there is none.
  uint32_t Next(const char* begin, const char* end, uint32_t from) const {
    if (!plain_.MayBegin(*begin) && !ids_.MayBegin(*begin)) return MacroTable::kNone;
    const std::string_view word(begin, static_cast<size_t>(end - begin));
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

  std::string_view Name(uint32_t macro) const {
    return macro < plain_.Count() ? plain_.Name(macro) : ids_.Name(macro - plain_.Count());
  }
  std::string_view Value(uint32_t macro) const {
    return macro < plain_.Count() ? plain_.Value(macro) : ids_.Value(macro - plain_.Count());
  }

  // Appends `count` characters to the substituted line; false when it would grow past
  // `max_length`.
  bool Put(const char* from, size_t count, size_t max_length) {
    if (count > max_length - size_) return false;
    std::memcpy(space_->expanded.data() + size_, from, count);
    size_ += count;
    return true;
  }

  // Builds the substituted line in space_->expanded, its first size_ characters, and tells in
  // changed_ whether a word named a macro; adds up the growth of the replacements in growth_,
  // and with `steps` the change of length of each macro's step there. Returns false as soon
  // as the line grows past `max_length`.
  bool Expand(const std::string& line, size_t max_length, std::vector<int64_t>* steps) {
    if (space_->expanded.size() < max_length) space_->expanded.resize(max_length);
    std::vector<Frame>& frames = space_->frames;
    size_ = 0;
    growth_ = 0;
    const std::string_view text = SearchableText(line);
    const char* const end = text.data() + text.size();
    const char* copied = text.data();  // the line's text before this is in the new line
    for (const char* at = text.data(); at < end;) {
      if (!kWord(*at)) {
        ++at;
        continue;
      }
      const char* const word = at;
      at = WordEnd(word, end);
      uint32_t macro = Next(word, at, 0);
      if (macro == MacroTable::kNone) continue;
      if (!Put(copied, static_cast<size_t>(word - copied), max_length)) return false;
      copied = at;
      // The value, and the values inserted into it, word by word.
      frames.clear();
      while (macro != MacroTable::kNone) {
        const std::string_view value = Value(macro);
        const int64_t change = static_cast<int64_t>(value.size()) -
                               static_cast<int64_t>(Name(macro).size());
        if (change > 0) growth_ += static_cast<uint64_t>(change);
        if (steps != nullptr) (*steps)[macro] += change;
        frames.push_back({value.data(), value.data() + value.size(), macro + 1});
        macro = MacroTable::kNone;
        while (macro == MacroTable::kNone && !frames.empty()) {
          Frame& frame = frames.back();
          const char* inner = frame.at;
          while (inner < frame.end && !kWord(*inner)) ++inner;
          const char* inner_end = inner;
          if (inner < frame.end) {
            inner_end = WordEnd(inner, frame.end);
            macro = Next(inner, inner_end, frame.from);
          }
          const char* const taken = macro == MacroTable::kNone ? inner_end : inner;
          if (!Put(frame.at, static_cast<size_t>(taken - frame.at), max_length)) return false;
          frame.at = inner_end;
          if (inner_end == frame.end && macro == MacroTable::kNone) frames.pop_back();
        }
      }
    }
    changed_ = copied != text.data();
    if (!changed_) return true;
    return Put(copied, static_cast<size_t>(line.data() + line.size() - copied), max_length);
  }

  const MacroTable& plain_;
  const size_t plain_end_;
  const MacroTable& ids_;
  const size_t id_end_;
  SubstitutionSpace* const space_;
  size_t size_ = 0;  // of the substituted line
  bool changed_ = false;
  uint64_t growth_ = 0;  // of all replacements that make the line longer
};

}  // namespace

bool SubstituteWords(const MacroTable& plain, size_t plain_end, const MacroTable& ids,
                     size_t id_end, std::string* line, size_t max_length,
                     SubstitutionSpace* space) {
  return WordPass(plain, plain_end, ids, id_end, space).Run(line, max_length);
}
