/*
 * Checks the splitting against a table of lines with their expected words and, on Windows, puts
 * the same table through CommandLineToArgvW, so that the table itself is held to the system's
 * behaviour.
 */
#include "host/zyrbase/core/command_line_split.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

namespace {

using Words = std::vector<std::string>;

// In the line with say and hi, each doubled quote inside the quoted part gives one quote, and the
// last of the three at the end closes it.
const struct {
  const char* line;
  Words words;
} kCases[] = {
    {"a b  c ", {"a", "b", "c"}},
    {"a\t\"b c\"", {"a", "b c"}},
    {"C:\\dir\\t.exe x\\y", {"C:\\dir\\t.exe", "x\\y"}},
    {"p \"a\\\\\"", {"p", "a\\"}},          // 2 backslashes, then a closing quote
    {"p a\\\"b", {"p", "a\"b"}},               // 1 backslash: a literal quote
    {"p \"a\\\\\\\"b\"", {"p", "a\\\"b"}},  // 3 backslashes: one and a literal quote
    {"p \"say \"\"hi\"\"\"", {"p", "say \"hi\""}},
    {"p \"\"", {"p", ""}},
    {"p a\"b c\"d e", {"p", "ab cd", "e"}},
    {"\"C:\\My Tools\\t.exe\" -x", {"C:\\My Tools\\t.exe", "-x"}},
    {"\"C:\\dir\\\\\" -x", {"C:\\dir\\\\", "-x"}},  // the program's name: backslashes literal
    {"t.exe -source \"C:\\My Sounds\\a b.wav\"  -bin \"C:\\o\\A.bin\" -quiet ",
     {"t.exe", "-source", "C:\\My Sounds\\a b.wav", "-bin", "C:\\o\\A.bin", "-quiet"}},
};

TEST(SplitCommandLine, TheRuntimesRules) {
  for (const auto& c : kCases) EXPECT_EQ(zyrbase::SplitCommandLine(c.line), c.words) << c.line;
  // An empty line still gives one argument, an empty program name. It stays out of the table
  // because CommandLineToArgvW answers an empty line with the running program's path.
  EXPECT_EQ(zyrbase::SplitCommandLine(""), Words{""});
}

#ifdef _WIN32
// The system's own splitting agrees on every case.
TEST(SplitCommandLine, AsTheSystemSplitsIt) {
  for (const auto& c : kCases) {
    // Widening character by character, and narrowing the same way below, is exact only for ASCII,
    // so new cases must keep to it.
    std::wstring wide(c.line, c.line + std::string(c.line).size());
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(wide.c_str(), &count);
    ASSERT_NE(arguments, nullptr) << c.line;
    Words words;
    for (int i = 0; i < count; ++i) {
      std::wstring argument(arguments[i]);
      words.emplace_back(argument.begin(), argument.end());
    }
    LocalFree(arguments);
    EXPECT_EQ(words, zyrbase::SplitCommandLine(c.line)) << c.line;
  }
}
#endif

}  // namespace
