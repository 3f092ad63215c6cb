// The version resources of the console programs, read back the way the system's file
// properties read them.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One console program under test. The single description is the expected value of four string
// entries: Comments, FileDescription, InternalName and ProductName.
struct Program {
  const char* path;
  const wchar_t* description;
  const wchar_t* original_filename;
};

const Program kPrograms[] = {
    {TONEPRESS_PATH, L"Zor wave compiler", L"tonepress.exe"},
    {SCRIPTER_PATH, L"Zor script compiler", L"scripter.exe"},
    {REPLACE_PATH, L"Zor recursive replacer", L"replace.exe"},
};

// The Windows name of a path of the build: absolute POSIX paths lie on drive Z: under Wine.
std::wstring WindowsName(const char* path) {
  // An absolute "/b/x.exe" becomes "Z:\b\x.exe"; a relative path gets no drive, only its slashes
  // turned.
  std::wstring name = path[0] == '/' ? L"Z:" : L"";
  for (const char* c = path; *c != '\0'; ++c) name += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
  return name;
}

// SetUp loads the whole resource of the current program into block_ before each test body, and the
// tests then query that copy.
class VersionResource : public testing::TestWithParam<Program> {
 protected:
  void SetUp() override {
    const std::wstring name = WindowsName(GetParam().path);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(name.c_str(), &ignored);
    // The size call signals failure by returning 0. A fatal assertion in SetUp also keeps the test
    // body from running on an empty block.
    ASSERT_GT(size, 0u) << "no version resource in " << GetParam().path;
    block_.resize(size);
    ASSERT_TRUE(GetFileVersionInfoW(name.c_str(), 0, size, block_.data()));
  }

  // The string value `key` of the German (0407) Unicode table, or "<missing>".
  std::wstring String(const wchar_t* key) {
    // 0407 is the language and 04B0 the code page in hexadecimal, 1200 in decimal: the same pair
    // the translation test expects.
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040704B0\\") + key;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block_.data(), path.c_str(), &value, &length) || length == 0) {
      return L"<missing>";
    }
    // The length counts characters including the closing zero, so "Zor" is reported as 4 and 3 are
    // copied.
    return std::wstring(static_cast<const wchar_t*>(value), length - 1);
  }

  // Pointers from VerQueryValueW lead into this buffer, so it must stay unchanged while they are
  // in use.
  std::vector<BYTE> block_;
};

TEST_P(VersionResource, FixedPartNamesVersionZeroSevenOneZero) {
  void* value = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block_.data(), L"\\", &value, &length));
  ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  // MAKELONG takes the low word first: (7, 0) is 0x00000007, read as 0.7, and (0, 1) is
  // 0x00010000, read as 1.0.
  EXPECT_EQ(fixed->dwFileVersionMS, static_cast<DWORD>(MAKELONG(7, 0)));
  EXPECT_EQ(fixed->dwFileVersionLS, static_cast<DWORD>(MAKELONG(0, 1)));
  EXPECT_EQ(fixed->dwProductVersionMS, static_cast<DWORD>(MAKELONG(7, 0)));
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

TEST_P(VersionResource, TranslationIsGermanWithUnicodeStrings) {
  void* value = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block_.data(), L"\\VarFileInfo\\Translation", &value, &length));
  // Four bytes are exactly one pair of language and code page, so both words may be read.
  ASSERT_EQ(length, 4u);
  const auto* words = static_cast<const WORD*>(value);
  EXPECT_EQ(words[0], 0x0407);
  EXPECT_EQ(words[1], 1200);
}

TEST_P(VersionResource, StringTableHoldsTheProgramsValues) {
  const Program& program = GetParam();
  EXPECT_EQ(String(L"Comments"), program.description);
  EXPECT_EQ(String(L"CompanyName"), L"Zor");
  EXPECT_EQ(String(L"FileDescription"), program.description);
  EXPECT_EQ(String(L"FileVersion"), L"0, 7, 1, 0");
  EXPECT_EQ(String(L"InternalName"), program.description);
  EXPECT_EQ(String(L"LegalCopyright"), L"Copyright (C) Zor");
  EXPECT_EQ(String(L"OriginalFilename"), program.original_filename);
  EXPECT_EQ(String(L"ProductName"), program.description);
  EXPECT_EQ(String(L"ProductVersion"), L"0, 7, 1, 0");
}

INSTANTIATE_TEST_SUITE_P(ConsolePrograms, VersionResource, testing::ValuesIn(kPrograms),
                         [](const testing::TestParamInfo<Program>& info) {
                           std::string name;
                           // Test names may not contain a dot, so "tonepress.exe" gives
                           // "tonepress". The loop has no other end, so every original_filename
                           // needs a dot.
                           for (const wchar_t* c = info.param.original_filename; *c != L'.'; ++c) {
                             name += static_cast<char>(*c);
                           }
                           return name;
                         });

}  // namespace
