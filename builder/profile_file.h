// The host's profile (an initialisation file of [Section] lines and Key=value lines) read as
// the platform's profile calls read it, for a program that runs without the host.
#pragma once

#include <string>
#include <vector>

namespace zorbuild {

class ProfileFile {
 public:
  // A profile of `text`. Lines end in LF or CR LF; a line "[Name]" starts a section (blanks
  // around the name dropped); a line "Key=value" below a section is a key, the blanks around
  // key and value dropped, and a value that begins and ends with the same quote (" or ') of
  // two or more characters loses that pair. Lines before the first section, lines beginning
  // with ";" and lines without "=" are no keys.
  static ProfileFile FromText(const std::string& text);

  // The value of `key` in `section` (both compared ignoring ASCII letter case; the first of
  // several wins), or `fallback` when the profile has no such key. A key that is present
  // but empty answers "".
  std::string Get(const std::string& section, const std::string& key,
                  const std::string& fallback) const;

 private:
  struct Entry {
    std::string section, key, value;
  };
  std::vector<Entry> entries_;
};

}  // namespace zorbuild
