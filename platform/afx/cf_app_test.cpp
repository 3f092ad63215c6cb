/*
 * Checks the profile and the message box routing against the real system: values pass through an
 * actual temporary initialisation file, and one test answers a real message box by script. The
 * fixture gives each profile test its own file and application object, so no key carries over from
 * one to the next. The routing tests depend on lifetimes, because constructing and destroying
 * application objects is what changes the current one.
 */
#include "platform/afx/cf_app.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "platform/afx/testing/dialog_script.h"
#include "platform/afx/testing/recording_app.h"
#include "platform/afx/testing/ui_driver.h"

namespace {

// A fresh, empty initialisation file, removed at the end.
class ProfileFile {
 public:
  ProfileFile() {
    char szDirectory[MAX_PATH];
    char szPath[MAX_PATH];
    GetTempPathA(MAX_PATH, szDirectory);
    // With 0 as its number, GetTempFileNameA picks an unused name and also creates the file, so it
    // exists, empty, before the first write.
    GetTempFileNameA(szDirectory, "zpf", 0, szPath);
    m_path = szPath;
  }
  ~ProfileFile() { DeleteFileA(m_path.c_str()); }
  const char* Path() const { return m_path.c_str(); }
  std::string Text() const {
    // Binary mode keeps the bytes as they are on disk, line ends included.
    std::ifstream in(m_path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  std::string m_path;
};

class ProfileTest : public ::testing::Test {
 protected:
  ProfileTest() { m_app.SetProfileFile(m_file.Path()); }
  // Declared before the application, so the file exists before its path is handed over and is
  // deleted only after the application is gone.
  ProfileFile m_file;
  CfApp m_app{"Profile Test"};
};

TEST_F(ProfileTest, AMissingKeyGivesTheDefaultAndAnEmptyValueStaysEmpty) {
  EXPECT_STREQ(m_app.GetProfileString("SoundPlugin", "CompilerExe", "tonepress.exe"),
               "tonepress.exe");
  EXPECT_STREQ(m_app.GetProfileString("SoundPlugin", "CompilerExe"), "");

  ASSERT_TRUE(m_app.WriteProfileString("SoundPlugin", "CompilerExe", ""));
  // The default is passed again on purpose: were the empty value treated as missing,
  // "tonepress.exe" would come back.
  EXPECT_STREQ(m_app.GetProfileString("SoundPlugin", "CompilerExe", "tonepress.exe"), "");
  // Another key and another section of the same name are still missing.
  EXPECT_STREQ(m_app.GetProfileString("SoundPlugin", "CompilerArgs", "-quiet"), "-quiet");
  EXPECT_STREQ(m_app.GetProfileString("PalettePlugin", "CompilerExe", "huepress.exe"),
               "huepress.exe");

  // nullptr removes the key, unlike "" above, so the default applies again.
  ASSERT_TRUE(m_app.WriteProfileString("SoundPlugin", "CompilerExe", nullptr));
  EXPECT_STREQ(m_app.GetProfileString("SoundPlugin", "CompilerExe", "tonepress.exe"),
               "tonepress.exe");
}

class ProfileValueTest : public ProfileTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ProfileValueTest, AValueWrittenReadsBackExactly) {
  const std::string& value = GetParam();
  ASSERT_TRUE(m_app.WriteProfileString("PalettePlugin", "CompilerArgs", value.c_str()));
  // The default differs from every value in the list, so a lost key cannot pass for a value read
  // back.
  EXPECT_EQ(std::string(m_app.GetProfileString("PalettePlugin", "CompilerArgs", "default")),
            value);
  // Written as a real initialisation file.
  EXPECT_NE(m_file.Text().find("[PalettePlugin]"), std::string::npos);
}

// The blanks and the quote pairs need the extra quotes of WriteProfileString; the value that only
// ends with a quote must survive without them. The 3000 characters make the reading buffer grow
// from 256 through 512, 1024 and 2048 to 4096.
INSTANTIATE_TEST_SUITE_P(
    Values, ProfileValueTest,
    ::testing::Values("huepress.exe", "C:\\Program Files\\Zor\\huepress.exe", "-quiet -x 3",
                      " padded ", "\ttab", "\"C:\\My Tools\\huepress.exe\" -quiet",
                      "\"quoted\"", "'single'", "a=b;c # d", "ends with a quote\"",
                      std::string(3000, 'v')));

TEST(Profile, WithoutAFileReadsGiveDefaultsAndWritesFail) {
  CfApp app("No Profile");
  EXPECT_STREQ(app.GetProfileString("SoundPlugin", "CompilerExe", "tonepress.exe"),
               "tonepress.exe");
  EXPECT_FALSE(app.WriteProfileString("SoundPlugin", "CompilerExe", "x.exe"));
}

TEST_F(ProfileTest, AValueWithALineBreakIsRefusedAndLeavesTheOldOne) {
  ASSERT_TRUE(m_app.WriteProfileString("SoundPlugin", "CompilerArgs", "-quiet"));
  // Written unchecked, this value would open a section named Injected; the search of the raw text
  // below shows that nothing of it reached the file.
  EXPECT_FALSE(m_app.WriteProfileString("SoundPlugin", "CompilerArgs", "-a\n[Injected]"));
  EXPECT_FALSE(m_app.WriteProfileString("SoundPlugin", "CompilerArgs", "-a\r"));
  EXPECT_STREQ(m_app.GetProfileString("SoundPlugin", "CompilerArgs"), "-quiet");
  EXPECT_EQ(m_file.Text().find("Injected"), std::string::npos);
}

TEST(MessageBoxHook, EveryLibraryMessageBoxGoesThroughTheCurrentApplication) {
  // Holds only if no application object of another test is still alive.
  EXPECT_EQ(CfGetApp(), nullptr);
  RecordingApp outer;
  EXPECT_EQ(CfGetApp(), &outer);
  outer.m_nAnswer = IDNO;
  EXPECT_EQ(CfMessageBox("Compile all?", MB_YESNO), IDNO);
  {
    // Stands in for the outer object until the end of this block; its box must not show up in
    // outer.m_boxes, which still counts one afterwards.
    RecordingApp inner;
    EXPECT_EQ(CfGetApp(), &inner);
    EXPECT_EQ(CfMessageBox("Inner"), IDOK);
    ASSERT_EQ(inner.m_boxes.size(), 1u);
    EXPECT_EQ(inner.m_boxes[0].nType, static_cast<UINT>(MB_OK));
  }
  EXPECT_EQ(CfGetApp(), &outer);
  ASSERT_EQ(outer.m_boxes.size(), 1u);
  EXPECT_EQ(outer.m_boxes[0].text, "Compile all?");
  EXPECT_EQ(outer.m_boxes[0].nType, static_cast<UINT>(MB_YESNO));
}

TEST(MessageBoxHook, TheBaseApplicationShowsARealMessageBoxWithItsName) {
  CfApp app("Zor Test App");
  DialogScript answer;
  std::string shown;
  // Armed before the call, because CfMessageBox does not return until the box is closed. The text
  // is read before the click, while the control still exists.
  answer.WithCaption("Zor Test App")
      .Do([&shown](HWND hBox) { shown = ControlText(hBox, 0xFFFF); })
      .Click(IDCANCEL)
      .Arm();
  EXPECT_EQ(CfMessageBox("The compiler was not found.", MB_OKCANCEL), IDCANCEL);
  EXPECT_TRUE(answer.Finished()) << answer.Problems();
  EXPECT_EQ(shown, "The compiler was not found.");
}

TEST(Application, NamesItselfAfterTheProgramByDefault) {
  CfApp app;
  // Ties the test to its program's file name: renaming the executable makes it fail.
  EXPECT_STREQ(app.m_strAppName, "zorframe_test");
  EXPECT_EQ(app.m_hInstance, GetModuleHandleA(nullptr));
  EXPECT_EQ(app.m_pMainWnd, nullptr);
}

}  // namespace
