// The calls that reach the host, and the two that reach the user: the sound call and the file
// dialog.
#include <gtest/gtest.h>

#include <string>

#include "host/zyrbase/testing/recording_host.h"
#include "host/zyrbase/zyr_functions.h"
#include "platform/afx/cf_dialog.h"
#include "platform/afx/cf_exchange.h"
#include "platform/afx/testing/dialog_script.h"
#include "platform/afx/testing/recording_app.h"
#include "platform/afx/testing/ui_driver.h"
#include "platform/testing/captured_descriptor.h"
#include "platform/testing/temp_dir.h"

namespace {

TEST(ZyrHost, WithoutAHostMessagesGoToStandardOutputAndLookupsFindNothing) {
  // Needs a process in which no earlier test left a host installed; otherwise the texts below
  // would go to that host.
  ASSERT_EQ(ZyrGetHost(), nullptr);
  CapturedDescriptor out(1, stdout);
  ZyrAppendMessage("  Hello (Sound)\n");
  ZyrAppendMessage("no line end");
  EXPECT_EQ(out.Finish(), "  Hello (Sound)\nno line end");
  ZyrSetStatusBarText("ignored");
  EXPECT_EQ(ZyrIsCompiling(), 0);
  EXPECT_EQ(ZyrGetObjectFromID(1001), nullptr);
  EXPECT_EQ(ZyrGetResource(1001), nullptr);
  CfString strPath = "sounds/hello.wav";
  ZyrFilenameRelToAbs(strPath);
  // With no project there is no folder to put in front, but the separator is still turned into a
  // backslash.
  EXPECT_STREQ(strPath, "sounds\\hello.wav");
}

TEST(ZyrHost, AnInstalledHostGetsTheCallsAndUninstallsItselfWhenDestroyed) {
  {
    // The inner block ends the host's life before the last check. Its destructor puts back the
    // host it found at construction, here none.
    RecordingHost host;
    host.m_strProject = "C:\\work\\demo.lpj";
    host.m_nCompiling = 1;
    ZyrAppendMessage("one\n");
    ZyrAppendMessage("two");
    ZyrSetStatusBarText("Not near any color square");
    // The two texts join with nothing between them, since no line end is added on the way.
    EXPECT_EQ(host.m_messages, "one\ntwo");
    EXPECT_EQ(host.m_statusTexts, std::vector<std::string>{"Not near any color square"});
    EXPECT_EQ(ZyrIsCompiling(), 1);
    CfString strPath = "sounds/hello.wav";
    ZyrFilenameRelToAbs(strPath);
    // The folder of the project file, "C:\work", goes in front; the file's own name, demo.lpj, is
    // dropped.
    EXPECT_STREQ(strPath, "C:\\work\\sounds\\hello.wav");
    CfString strAbsolute = "D:\\x.wav";
    ZyrFilenameRelToAbs(strAbsolute);
    EXPECT_STREQ(strAbsolute, "D:\\x.wav");
  }
  EXPECT_EQ(ZyrGetHost(), nullptr);
}

TEST(ZyrPlaySound, PlaysAWaveFileAndRefusesWhatIsNoWaveformAudio) {
  TempDir dir;
  // The length 14 is given because the text holds zero bytes; without it the string would end
  // after "MThd".
  dir.Write("tune.mid", std::string("MThd\0\0\0\6\0\0\0\1\0\x60", 14));
  // 8-bit mono at 8000 Hz, four samples of silence.
  const char kWave[] =
      "RIFF\x28\0\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x40\x1f\0\0\x40\x1f\0\0\1\0\x08\0"
      "data\4\0\0\0\x80\x80\x80\x80";
  // The size less 1 leaves out the literal's closing zero. That gives 48 bytes, which agrees with
  // the RIFF size 0x28 (40), as that does not count the first eight.
  dir.Write("quiet.wav", std::string(kWave, sizeof kWave - 1));
  // 0 means that the call accepted the file; the sound may still be playing, or not yet begun.
  EXPECT_EQ(ZyrPlaySound((dir.path() + "\\quiet.wav").c_str()), 0);
  // Refused by its first four bytes, and the missing file because it cannot be opened; neither
  // gets as far as the platform's sound call.
  EXPECT_EQ(ZyrPlaySound((dir.path() + "\\tune.mid").c_str()), 1);
  EXPECT_EQ(ZyrPlaySound((dir.path() + "\\missing.wav").c_str()), 1);
}

// A dialog with the compiler settings page's fields, whose Browse button browses.
class CBrowseTestDialog : public CfDialog {
 public:
  CBrowseTestDialog() : CfDialog(300) {}
  CfString m_strExe;
  CfString m_strArgs;
  BOOL m_bPicked = FALSE;

 protected:
  // The same two lines serve both directions: controls into fields before the file dialog opens
  // and at OK, fields into controls after a file was picked.
  void DoDataExchange(CfDataExchange* pDX) override {
    CfExchangeText(pDX, 1082, m_strExe);
    CfExchangeText(pDX, 1089, m_strArgs);
  }
  void OnBrowse() {
    // The bound field itself is passed, so the typed path is read into it first and the picked
    // path then replaces it.
    m_bPicked = BrowseForFilename(m_strExe, this, "exe",
                                  "Program files (*.exe)|*.exe|All files (*.*)|*.*||");
  }
  CF_DECLARE_MESSAGE_MAP()
};

CF_BEGIN_MESSAGE_MAP(CBrowseTestDialog, CfDialog)
CF_ON_BN_CLICKED(1083, OnBrowse)
CF_END_MESSAGE_MAP()

class BrowseTest : public ::testing::Test {
 protected:
  BrowseTest() : m_picked(m_dir.path() + "\\picked.exe") {
    m_dir.Write("picked.exe", std::string("MZ"));
    // These start values differ from the texts typed in Run, so a control or field that was not
    // brought up to date shows in the checks.
    m_dialog.m_strExe = "tonepress.exe";
    m_dialog.m_strArgs = "-quiet";
  }

  // The user types into both fields, presses Browse, and answers the file dialog with
  // fileDialog's steps; then the dialog's field texts are kept and OK pressed.
  void Run(DialogScript& fileDialog) {
    // DoModal does not return until the dialog closes, so the steps are armed beforehand. The
    // texts are read after Browse and before OK, while the controls still exist.
    m_user.WithCaption("Browse Test")
        .SetText(1082, "typed.exe")
        .SetText(1089, "-fast")
        .Click(1083)
        .Do([this](HWND hDialog) {
          m_exeShown = ControlText(hDialog, 1082);
          m_argsShown = ControlText(hDialog, 1089);
        })
        .Click(IDOK)
        .Arm();
    // The file dialog opens inside the click on 1083, during the same DoModal, so its script has
    // to be waiting as well.
    fileDialog.Arm();
    EXPECT_EQ(m_dialog.DoModal(), IDOK);
    EXPECT_TRUE(m_user.Finished()) << m_user.Problems();
    EXPECT_TRUE(fileDialog.Finished()) << fileDialog.Problems();
  }

  RecordingApp m_app;
  // Must stay above m_picked, whose initial value is built from this folder's path.
  TempDir m_dir;
  std::string m_picked;
  CBrowseTestDialog m_dialog;
  DialogScript m_user;
  std::string m_startName;
  std::string m_exeShown;
  std::string m_argsShown;
};

TEST_F(BrowseTest, APickedFileIsInTheStringAndTheFieldAndTheOtherFieldKeepsItsTyping) {
  DialogScript fileDialog;
  fileDialog.WithCaption("Open")
      .Do([this](HWND hDialog) {
        m_startName = ControlText(hDialog, 0x47c);
        // The name is looked for in a second control when the first gives no text.
        if (m_startName.empty()) m_startName = ControlText(hDialog, 0x480);
        TypeFileName(hDialog, m_picked);
      })
      .Click(IDOK);
  Run(fileDialog);
  // "typed.exe" and not "tonepress.exe": the controls were read before the dialog opened.
  EXPECT_EQ(m_startName, "typed.exe");
  EXPECT_TRUE(m_dialog.m_bPicked);
  EXPECT_EQ(m_exeShown, m_picked);
  // Showing the picked path refreshes both controls. Had only the first been read beforehand, this
  // one would have gone back to "-quiet".
  EXPECT_EQ(m_argsShown, "-fast");
  EXPECT_STREQ(m_dialog.m_strExe, m_picked.c_str());
  EXPECT_STREQ(m_dialog.m_strArgs, "-fast");
  EXPECT_TRUE(m_app.m_boxes.empty());
}

TEST_F(BrowseTest, CancelLeavesTheTypedTextInTheField) {
  DialogScript fileDialog;
  fileDialog.WithCaption("Open").Click(IDCANCEL);
  Run(fileDialog);
  EXPECT_FALSE(m_dialog.m_bPicked);
  // On Cancel the string keeps what was read from the control, not the "tonepress.exe" it held at
  // the start.
  EXPECT_EQ(m_exeShown, "typed.exe");
  EXPECT_STREQ(m_dialog.m_strExe, "typed.exe");
}

}  // namespace
