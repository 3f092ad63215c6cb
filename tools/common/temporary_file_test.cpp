#include "tools/common/temporary_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/testing/temp_dir.h"

namespace {

std::string FileNameOf(const std::string& path) {
  return path.substr(path.find_last_of("/\\") + 1);
}

// Every name the maker gives is one the test knows, and no other file of the folder is.
TEST(TemporaryBeside, TheNamesMadeAreTheNamesKnown) {
  TempDir dir;
  const std::string target = dir.At("out.bin");
  std::string first;
  std::string second;
  std::FILE* a = CreateTemporaryBeside(target.c_str(), false, &first);
  std::FILE* b = CreateTemporaryBeside(target.c_str(), false, &second);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  std::fclose(a);
  std::fclose(b);
  EXPECT_NE(first, second);
  EXPECT_TRUE(IsTemporaryBesideName(FileNameOf(first))) << first;
  EXPECT_TRUE(IsTemporaryBesideName(FileNameOf(second))) << second;
  EXPECT_FALSE(IsTemporaryBesideName(FileNameOf(target)));
}

TEST(TemporaryBeside, OnlyTheMakersFormIsKnown) {
  const struct {
    const char* name;
    bool known;
  } cases[] = {
      {"~0123abcd.tmp", true},  {"~89ABCDEF.TMP", true},  {"~00000000.Tmp", true},
      {"0123abcd.tmp", false},  {"~0123abc.tmp", false},  {"~0123abcde.tmp", false},
      {"~0123abcg.tmp", false}, {"~0123abcd.tmpx", false}, {"~0123abcd.bin", false},
      {"~0123abcd_tmp", false}, {"", false},              {"~", false},
      {"x~0123abcd.tmp", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsTemporaryBesideName(c.name), c.known) << '"' << c.name << '"';
  }
}

}  // namespace
