/*
 * Pins down the text rules for project names with tables of inputs and expected results, one table
 * for most functions. No test needs a file or folder, so the Windows names can be checked on any
 * platform. The helpers for ID names are also tested against each other: keys must agree with the
 * comparison of names, and the search for a free name is run with a `taken` test built on that
 * comparison.
 */
#include "host/zyrbase/core/project_paths.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(FilenameRelToAbs, RelativeNamesGoBelowTheProjectFilesFolder) {
  // The edge cases are the project files without a folder, where the name stays relative, and
  // "C:demo.lpj", where only the drive is put in front, with no separator added. Absolute names
  // keep their "/" because they are returned before separators are changed. "1:x.wav" counts as
  // relative, since a drive must be a letter.
  const struct {
    const char* project;
    const char* name;
    const char* absolute;
  } cases[] = {
      {"C:\\work\\demo\\demo.lpj", "sounds\\hello.wav", "C:\\work\\demo\\sounds\\hello.wav"},
      {"C:\\work\\demo\\demo.lpj", "sounds/hello.wav", "C:\\work\\demo\\sounds\\hello.wav"},
      {"C:/work/demo/demo.lpj", "..\\shared\\a.pal", "C:\\work\\demo\\..\\shared\\a.pal"},
      {"demo.lpj", "sounds/hello.wav", "sounds\\hello.wav"},
      {"C:demo.lpj", "hello.wav", "C:hello.wav"},
      {"\\\\server\\share\\p.lpj", "x.wav", "\\\\server\\share\\x.wav"},
      {"C:\\work\\demo.lpj", "D:\\other\\x.wav", "D:\\other\\x.wav"},
      {"C:\\work\\demo.lpj", "d:/other/x.wav", "d:/other/x.wav"},
      {"C:\\work\\demo.lpj", "d:x.wav", "d:x.wav"},
      {"C:\\work\\demo.lpj", "\\root\\x.wav", "\\root\\x.wav"},
      {"C:\\work\\demo.lpj", "/root/x.wav", "/root/x.wav"},
      {"C:\\work\\demo.lpj", "", ""},
      {"C:\\work\\demo.lpj", "1:x.wav", "C:\\work\\1:x.wav"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zyrbase::FilenameRelToAbs(c.project, c.name), c.absolute)
        << c.project << " + " << c.name;
  }
}

TEST(TargetFilename, OutputFolderAndIdNameWithoutExtension) {
  // "build" and "build\" must give the same target, without a doubled separator. An output folder
  // with a drive of its own replaces the project's folder altogether.
  const struct {
    const char* project;
    const char* output;
    const char* id_name;
    const char* target;
  } cases[] = {
      {"C:\\demo\\demo.lpj", "build", "ID_WAV_HELLO", "C:\\demo\\build\\ID_WAV_HELLO"},
      {"C:\\demo\\demo.lpj", "build\\", "ID_WAV_HELLO", "C:\\demo\\build\\ID_WAV_HELLO"},
      {"C:\\demo\\demo.lpj", "out/res", "ID_PAL_X", "C:\\demo\\out\\res\\ID_PAL_X"},
      {"C:\\demo\\demo.lpj", "", "ID_PAL_X", "C:\\demo\\ID_PAL_X"},
      {"C:\\demo\\demo.lpj", "E:\\targets", "ID_PAL_X", "E:\\targets\\ID_PAL_X"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zyrbase::TargetFilename(c.project, c.output, c.id_name), c.target) << c.output;
  }
}

TEST(DefaultIdName, StubAndTheSourcesBaseNameInCapitals) {
  // "dir.d\noext" has its only dot in the folder, which must not cut the name. For "sounds\.wav"
  // and the empty source nothing is left of the base name, so the result is the stub alone.
  const struct {
    const char* stub;
    const char* source;
    const char* id_name;
  } cases[] = {
      {"ID_WAV_", "sounds\\hello.wav", "ID_WAV_HELLO"},
      {"ID_PAL_", "palettes/Default.pal", "ID_PAL_DEFAULT"},
      {"ID_WAV_", "dir.d\\noext", "ID_WAV_NOEXT"},
      {"ID_WAV_", "sounds\\.wav", "ID_WAV_"},
      {"ID_WAV_", "", "ID_WAV_"},
      {"ID_WAV_", "Mixed_Case_09.wav", "ID_WAV_MIXED_CASE_09"},
  };
  for (const auto& c : cases) EXPECT_EQ(zyrbase::DefaultIdName(c.stub, c.source), c.id_name);
}

// A C header must be able to #define the name: every character of the base name that cannot
// stand in an identifier becomes "_", one for each byte.
TEST(DefaultIdName, CharactersOutsideIdentifiersBecomeUnderscores) {
  // Only the last dot starts the extension, so "big.bang.WAV" keeps its first dot as "_". The two
  // bytes C3 A9 give two underscores. The literal with \xdf is split because a hex escape would
  // take the following "e" as another digit. A digit may lead the base name, as in "9lives",
  // because the stub stands before it.
  const struct {
    const char* source;
    const char* id_name;
  } cases[] = {
      {"..\\hello-mono16.wav", "ID_WAV_HELLO_MONO16"},
      {"C:big.bang.WAV", "ID_WAV_BIG_BANG"},
      {"two  blanks.wav", "ID_WAV_TWO__BLANKS"},
      {"\\\\server\\s\"q.wav", "ID_WAV_S_Q"},
      {"a+b=c(1)[2]{3}$@#!~`',;%&^.wav", "ID_WAV_A_B_C_1__2__3_____________"},
      {"gr\xfc\xdf" "e 1.wav", "ID_WAV_GR__E_1"},
      {"caf\xc3\xa9.wav", "ID_WAV_CAF__"},
      {"-leading.wav", "ID_WAV__LEADING"},
      {"9lives.wav", "ID_WAV_9LIVES"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zyrbase::DefaultIdName("ID_WAV_", c.source), c.id_name) << c.source;
  }
}

TEST(IsIdentifier, LettersDigitsAndUnderscoresNotBeginningWithADigit) {
  // Names with separators, a drive or ".." are among those refused, so a name that passes cannot
  // lead out of the output folder when it is appended to it.
  const struct {
    const char* name;
    bool identifier;
  } cases[] = {
      {"ID_WAV_HELLO", true}, {"_x9", true},          {"a", true},
      {"", false},            {"9lives", false},      {"..\\..\\escape", false},
      {"a/b", false},         {"two words", false},   {"caf\xc3\xa9", false},
      {"x.bin", false},       {"C:x", false},         {"id-own", false},
  };
  for (const auto& c : cases) EXPECT_EQ(zyrbase::IsIdentifier(c.name), c.identifier) << c.name;
}

TEST(SameIdName, OnlyLetterCaseIsIgnored) {
  EXPECT_TRUE(zyrbase::SameIdName("ID_WAV_HELLO", "id_wav_Hello"));
  EXPECT_FALSE(zyrbase::SameIdName("ID_WAV_HELLO", "ID_WAV_HELLO_2"));
  EXPECT_FALSE(zyrbase::SameIdName("ID_A", "ID_B"));
  EXPECT_FALSE(zyrbase::SameIdName("A_", "A\x7f"));  // "_" and DEL differ by 32, like a case pair
}

TEST(IdNameKey, EqualKeysExactlyForTheSameIdName) {
  // "@" and "[" are the neighbours of "A" and "Z" in ASCII, so they show a range that is one too
  // wide. "[" and "{" differ by 32 as a letter's two cases do, yet "Z[" and "z{" must stay
  // different names.
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"ID_WAV_HELLO", "id_wav_Hello"}, {"ID_WAV_HELLO", "ID_WAV_HELLO_2"},
      {"ID_A", "ID_B"},                 {"A_", "A\x7f"},
      {"a@", "A@"},                     {"Z[", "z{"},
      {"", ""},                         {"x9", "X9"},
  };
  for (const auto& pair : pairs) {
    // Compares two truth values, so a pair passes when both functions call it equal or both call
    // it different.
    EXPECT_EQ(zyrbase::IdNameKey(pair.first) == zyrbase::IdNameKey(pair.second),
              zyrbase::SameIdName(pair.first, pair.second))
        << pair.first << " " << pair.second;
  }
  // The pairs alone would also pass with keys in small letters; this fixes the form of the key
  // itself.
  EXPECT_EQ(zyrbase::IdNameKey("id_Wav_z9"), "ID_WAV_Z9");
}

TEST(UniqueIdName, TheFirstFreeSuffixFromTwoOn) {
  // The third entry is in small letters, so "ID_WAV_A_3" counts as taken only if case is ignored.
  const std::vector<std::string> taken = {"ID_WAV_A", "ID_WAV_A_2", "id_wav_a_3", "ID_WAV_B_2"};
  const auto is_taken = [&](const std::string& name) {
    for (const std::string& t : taken) {
      if (zyrbase::SameIdName(t, name)) return true;
    }
    return false;
  };
  // The name itself, "_2" and "_3" are taken, so the search ends at "_4".
  EXPECT_EQ(zyrbase::UniqueIdName("ID_WAV_A", is_taken), "ID_WAV_A_4");
  // A free name comes back unchanged, even though its "_2" form is taken.
  EXPECT_EQ(zyrbase::UniqueIdName("ID_WAV_B", is_taken), "ID_WAV_B");
  // A suffix already in the name is not counted on: "_2" is added to the whole name.
  EXPECT_EQ(zyrbase::UniqueIdName("ID_WAV_A_2", is_taken), "ID_WAV_A_2_2");
}

}  // namespace
