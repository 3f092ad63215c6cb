#include "builder/profile_file.h"

#include <gtest/gtest.h>

namespace {

using zorbuild::ProfileFile;

TEST(ProfileFile, ValuesAsTheProfileCallsReadThem) {
  const ProfileFile profile = ProfileFile::FromText(
      "CompilerExe=before any section\r\n"
      "[SoundPlugin]\r\n"
      "CompilerExe=tonepress.exe\r\n"
      "CompilerArgs=\" -quiet \"\r\n"
      "; CompilerExe=a comment\r\n"
      "compilerexe=the second of the same key\r\n"
      "no equals sign\n"
      "[ PalettePlugin ]\n"
      "  CompilerExe  =  \n"
      "CompilerArgs='-quiet -x'\n"
      "Lone=\"\n"
      "[Other]\n"
      "Key=value");
  const struct {
    const char *section, *key;
    std::string expected;
  } cases[] = {
      {"SoundPlugin", "CompilerExe", "tonepress.exe"},
      {"soundplugin", "COMPILEREXE", "tonepress.exe"},
      {"SoundPlugin", "CompilerArgs", " -quiet "},  // the quotes keep the blanks
      {"PalettePlugin", "CompilerExe", ""},           // present and empty: not the fallback
      {"PalettePlugin", "CompilerArgs", "-quiet -x"},
      {"PalettePlugin", "Lone", "\""},                // one quote alone is the value
      {"Other", "Key", "value"},                      // the last line without its line end
      {"Other", "Missing", "fallback"},
      {"Missing", "Key", "fallback"},
      {"", "CompilerExe", "fallback"},                // lines before a section are no keys
  };
  for (const auto& c : cases) {
    EXPECT_EQ(profile.Get(c.section, c.key, "fallback"), c.expected) << c.section << "/" << c.key;
  }
}

TEST(ProfileFile, AnEmptyProfileAnswersEveryDefault) {
  const ProfileFile profile = ProfileFile::FromText("");
  EXPECT_EQ(profile.Get("SoundPlugin", "CompilerExe", "tonepress.exe"), "tonepress.exe");
}

}  // namespace
