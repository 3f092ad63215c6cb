// Both plug-ins in the host: lumbra.exe of the runnable folder lists their registrations, and
// lumbra /properties shows a project's groups with their pages and keeps what OK hands over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/lumbra/lumbra_run.h"
#include "platform/afx/testing/dialog_script.h"
#include "platform/afx/testing/recording_app.h"
#include "platform/afx/testing/ui_driver.h"
#include "plugins/common/testing/page_controls.h"
#include "plugins/common/zyr_plugin_resource.h"
#include "plugins/toneboard/resource.h"
#include "platform/testing/captured_stream.h"
#include "platform/testing/temp_dir.h"

namespace {

using Texts = std::vector<std::string>;

// Replaces each forward slash with a backslash, so "C:/t/demo.lpj" becomes "C:\t\demo.lpj"; the
// tests pass their temporary paths through it before they reach the program or the profile API.
std::string WindowsName(std::string name) {
  for (char& ch : name) {
    if (ch == '/') ch = '\\';
  }
  return name;
}

// The lines of lumbra /plugins for one plug-in: "<file>: <Field>=<value>", the ten fields in
// the record's order.
std::string Listing(const std::string& file, const Texts& values) {
  // The index of a value also selects its field name, so a caller may pass at most ten values, in
  // this order. Fewer values give a shorter listing.
  const char* const fields[] = {"TypeName",      "FileClass",  "InfoClass",     "GroupClass",
                                "FileExtension", "FileFilter", "DocTemplateID", "DocClass",
                                "FrameClass",    "ViewClass"};
  std::string text;
  for (size_t i = 0; i < values.size(); ++i)
    text += file + ": " + fields[i] + "=" + values[i] + "\n";
  return text;
}

// The whole output is compared as one string, so an extra line, a missing field or ToneBoard
// listed before HueBoard fails the test. The value "(none)" stands in the listing where a plug-in
// registers nothing for a field.
TEST(PluginsInLumbra, LumbraPluginsPrintsEveryRegistrationValueOfBoth) {
  TempDir dir;
  // The plug-ins of the folder "plugins" beside lumbra.exe, as a user starts it.
  RunResult run = RunProgram(
      LUMBRA_PATH, {LUMBRA_PATH, "/plugins", "/profile", WindowsName(dir.At("Lumbra.ini"))},
      dir.path());
  EXPECT_EQ(
      run.out,
      Listing("HueBoard.zyr", {"Palette", "CDObFilePalette", "(none)", "CDObGroupPalette", "pal",
                               "Color palette files (*.pal)|*.pal|All files (*.*)|*.*||", "133",
                               "CPaletteDoc", "CPalFrameWnd", "CPaletteView"}) +
          Listing("ToneBoard.zyr",
                  {"Sound", "CDObFileSound", "CDObInfoSound", "CDObGroupSound", "wav",
                   "Sound files (*.wav;*.mid)|*.wav;*.mid|WAV Sound files (*.wav)|*.wav|"
                   "MIDI Sound files (*.mid)|*.mid|All files (*.*)|*.*||",
                   "0", "(none)", "(none)", "(none)"}));
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

// lumbra /properties in this process, over a project with a group of each type, the plug-ins
// being those beside this test program.
class PropertiesInLumbra : public ::testing::Test {
 protected:
  // The test framework builds a new fixture for each test, so every test starts from this project
  // and a rate saved by one cannot reach the next.
  PropertiesInLumbra() { m_dir.Write("demo.lpj", Project("-1")); }

  // Only the compression rate varies. Comparing the saved file with Project("8") therefore also
  // proves that the rest of the text, line ends included, came through the save unchanged.
  static std::string Project(const std::string& compressionRate) {
    return "Lumbra project\r\nVersion 24\r\nOutput \"build\"\r\nRoot \"Demo\"\r\n"
           "  Group Sound \"Sounds\" ID=1000\r\n"
           "    Info Sound CompressionRate=" +
           compressionRate +
           " AudibilityLimit=5 FadeOutTime=200 StreamLimit=-1\r\n"
           "  Group Palette \"Palettes\" ID=2000\r\n";
  }

  // Returns the status of the run and leaves its two output texts in m_out and m_err. The sheet is
  // shown and closed within this call, so a test arms its DialogScript first.
  int Run(const std::string& object) {
    char szProgram[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, szProgram, MAX_PATH);
    std::string folder(szProgram);
    LumbraCommandLine line;
    line.mode = LumbraMode::Properties;
    line.project = WindowsName(m_dir.At("demo.lpj"));
    line.object = object;
    // Cuts the file name off the path of the running test program: "C:\out\tests.exe" gives
    // "C:\out", the folder searched for plug-ins.
    line.pluginDir = folder.substr(0, folder.rfind('\\'));
    line.profile = WindowsName(m_dir.At("Lumbra.ini"));
    CapturedStream out;
    CapturedStream err;
    int nStatus = RunLumbra(line, out.stream(), err.stream());
    m_out = out.Text();
    m_err = err.Text();
    return nStatus;
  }

  // A key that is absent reads as "<missing>", which keeps it apart from a key stored with an
  // empty value. A value longer than 255 characters would be cut to fit the buffer.
  std::string Profile(const char* lpszSection, const char* lpszKey) const {
    char szValue[256];
    GetPrivateProfileStringA(lpszSection, lpszKey, "<missing>", szValue, sizeof szValue,
                             WindowsName(m_dir.At("Lumbra.ini")).c_str());
    return szValue;
  }

  RecordingApp m_app;
  TempDir m_dir;
  std::string m_out;
  std::string m_err;
};

// Changes one setting of each kind: the compiler goes to the profile, the compression rate to the
// project file. OK has to store both.
TEST_F(PropertiesInLumbra, TheSoundGroupShowsItsPagesAndOkKeepsCompilerAndSettings) {
  Texts tabs;
  std::string shownLevel;
  // A property page's window is created when the page is first shown, so the script turns to a
  // page before it reads or sets that page's controls.
  DialogScript user;
  user.WithCaption("Sounds")
      .Do([&](HWND hSheet) { tabs = SheetTabTitles(hSheet); })
      .Do(ShowPage(1))
      .SetText(IDC_COMPILER_EXE, "C:\\Tools\\tonepress.exe")
      .Do(ShowPage(2))
      .Do([&](HWND hSheet) { shownLevel = ControlText(hSheet, IDC_OWN_AUDIBILITY_LIMIT); })
      .SetText(IDC_OWN_COMPRESSION_RATE, "8")
      .PressSheetButton(PSBTN_OK)
      .Arm();
  EXPECT_EQ(Run("Demo/Sounds"), 0);
  EXPECT_TRUE(user.Finished()) << user.Problems();
  EXPECT_EQ(tabs, (Texts{"About", "Compiler", "Sound"}));
  // The text comes from AudibilityLimit=5 in the project, which shows that the page was filled
  // from the file.
  EXPECT_EQ(shownLevel, "5");
  EXPECT_EQ(m_dir.ReadText("demo.lpj"), Project("8"));
  EXPECT_EQ(Profile("SoundPlugin", "CompilerExe"), "C:\\Tools\\tonepress.exe");
  // The script leaves the parameters alone, so the profile holds their default.
  EXPECT_EQ(Profile("SoundPlugin", "CompilerArgs"), "-quiet");
  EXPECT_EQ(m_out + m_err, "");
  EXPECT_TRUE(m_app.m_boxes.empty());
}

// This group has no third page, and the "changed.exe" typed before Cancel must reach neither the
// project nor the profile.
TEST_F(PropertiesInLumbra, ThePaletteGroupShowsAboutAndCompilerAndCancelKeepsAll) {
  Texts tabs;
  DialogScript user;
  user.WithCaption("Palettes")
      .Do([&](HWND hSheet) { tabs = SheetTabTitles(hSheet); })
      .Do(ShowPage(1))
      .SetText(IDC_COMPILER_EXE, "changed.exe")
      .PressSheetButton(PSBTN_CANCEL)
      .Arm();
  EXPECT_EQ(Run("Demo/Palettes"), 0);
  EXPECT_TRUE(user.Finished()) << user.Problems();
  EXPECT_EQ(tabs, (Texts{"About", "Compiler"}));
  EXPECT_EQ(m_dir.ReadText("demo.lpj"), Project("-1"));
  // The group was made and destroyed by the run: the profile has the defaults.
  EXPECT_EQ(Profile("PalettePlugin", "CompilerExe"), "huepress.exe");
  EXPECT_EQ(Profile("PalettePlugin", "CompilerArgs"), "-quiet");
  EXPECT_EQ(m_out + m_err, "");
}

}  // namespace
