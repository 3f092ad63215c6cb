/*
 * Matches a whole text against one fixed pattern, which is built on the first call and reused.
 */
#include "tools/common/testing/banner.h"

#include <regex>

bool IsBanner(const std::string& text) {
  static const std::regex banner(
      "Zor framework tool 0\\.7\\.0 \\(RELEASE\\)\r\n"
      " \\(compiled [A-Z][a-z]{2} [ 0-9][0-9] [0-9]{4} at [0-9]{2}:[0-9]{2}:[0-9]{2}\\)\r\n"
      "[^\r\n]*\r\n");
  return std::regex_match(text, banner);
}
