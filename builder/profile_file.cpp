/*
 * Turns profile text into a flat list of section, key and value entries in file order, and answers
 * lookups by walking that list. FromText carries the current section from line to line and stores
 * a copy with each key, so a section that appears twice simply adds more entries. Get then needs
 * no state but the list.
 */
#include "builder/profile_file.h"

#include <cctype>

namespace zorbuild {
namespace {

std::string Trimmed(const std::string& text) {
  size_t start = 0;
  size_t end = text.size();
  while (start < end && (text[start] == ' ' || text[start] == '\t')) ++start;
  while (end > start && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  return text.substr(start, end - start);
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // tolower is undefined for negative values, which a plain char above 127 may have.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

ProfileFile ProfileFile::FromText(const std::string& text) {
  ProfileFile profile;
  std::string section;
  bool in_section = false;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    // The CR goes first, since Trimmed strips only blanks and tabs and would stop at it.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line = Trimmed(line);
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      const size_t close = line.find(']');
      // For "[ab]" the bracket is at 3, so 2 characters are taken; without a closing bracket the
      // rest of the line is the name.
      section = Trimmed(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
      in_section = true;
      continue;
    }
    // The first "=" splits the line, so a value may contain more of them.
    const size_t equals = line.find('=');
    if (!in_section || equals == std::string::npos) continue;
    std::string value = Trimmed(line.substr(equals + 1));
    // The size check keeps a lone quote from matching itself as both ends.
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') &&
        value.back() == value[0]) {
      value = value.substr(1, value.size() - 2);
    }
    profile.entries_.push_back({section, Trimmed(line.substr(0, equals)), value});
  }
  return profile;
}

std::string ProfileFile::Get(const std::string& section, const std::string& key,
                             const std::string& fallback) const {
  for (const Entry& entry : entries_) {
    if (SameIgnoringCase(entry.section, section) && SameIgnoringCase(entry.key, key)) {
      return entry.value;
    }
  }
  return fallback;
}

}  // namespace zorbuild
