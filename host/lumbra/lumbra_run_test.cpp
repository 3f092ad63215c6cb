// lumbra /properties run in this process, its sheet answered through the hook.
#include "host/lumbra/lumbra_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/lumbra/testing/fake_types.h"
#include "platform/afx/testing/dialog_script.h"
#include "platform/afx/testing/recording_app.h"
#include "platform/afx/testing/ui_driver.h"
#include "platform/fs/win32_error.h"
#include "platform/testing/captured_stream.h"

namespace {

using Texts = std::vector<std::string>;

// Runs the Properties and Preview modes inside the test process and compares the status, both
// output streams, the profile and the project file on disk. The constructor writes the demo
// project; a test arms the script that answers the sheet before it calls Run, because Run returns
// only once the sheet is closed.
class PropertiesRunTest : public FakeTypesTest {
 protected:
  PropertiesRunTest() {
    m_folder.Dir().Write("demo.lpj", Lines(DemoLines()));
    m_strProject = m_folder.At("demo.lpj");
  }

  // lumbra /properties PROJECT OBJECT /plugin-dir ... /profile ...
  int Run(const std::string& strObject, const std::string& strProject = "") {
    LumbraCommandLine line;
    line.mode = LumbraMode::Properties;
    line.project = strProject.empty() ? m_strProject : strProject;
    line.object = strObject;
    return RunInProcess(line);
  }

  // The default text tells a key that was not written from one written with an empty value.
  std::string Profile(const char* lpszKey) {
    char szValue[256];
    GetPrivateProfileStringA("BeepPlugin", lpszKey, "<missing>", szValue, sizeof szValue,
                             m_folder.At("Lumbra.ini").c_str());
    return szValue;
  }

  std::string m_strProject;
  DialogScript m_user;
};

TEST_F(PropertiesRunTest, AGroupsSheetShowsThePageOnlyItsPluginHasAndOkKeepsTheValue) {
  // The test program itself must have no dialog 501. If it had, the page could be built from the
  // wrong module and the test would pass without the plug-in's resources.
  ASSERT_EQ(FindResourceA(GetModuleHandleA(nullptr), "#501", RT_DIALOG), nullptr);
  SheetSeen seen;
  TypeIntoSheet(m_user, "Beeps", 1082, "high", &seen);
  EXPECT_EQ(Run("Demo/Beeps"), 0);
  EXPECT_TRUE(m_user.Finished()) << m_user.Problems();
  EXPECT_EQ(seen.tabs, (Texts{"Tone", "Pitch"}));  // the group's page, then its info's
  EXPECT_EQ(seen.strText, "low");
  EXPECT_EQ(Profile("Tone"), "high");
  // A group's value goes to the profile, so OK here leaves the project file as it was; a file
  // object's settings go into the project instead.
  EXPECT_EQ(m_folder.Dir().ReadText("demo.lpj"), Lines(DemoLines()));
  EXPECT_EQ(m_out, "");
  EXPECT_EQ(m_err, "");
  EXPECT_TRUE(m_app.m_boxes.empty());
}

TEST_F(PropertiesRunTest, OkOnAFilesSettingsSavesTheProjectAndCancelChangesNothing) {
  // The cancelled run types a value first, so an unchanged file proves that the value was dropped,
  // not that there was none.
  m_user.WithCaption("Hello").SetText(1300, "12").PressSheetButton(PSBTN_CANCEL).Arm();
  EXPECT_EQ(Run("Demo/Beeps/Effects/Hello"), 0);
  EXPECT_TRUE(m_user.Finished()) << m_user.Problems();
  EXPECT_EQ(m_folder.Dir().ReadText("demo.lpj"), Lines(DemoLines()));

  SheetSeen seen;
  DialogScript again;
  TypeIntoSheet(again, "Hello", 1300, "7", &seen);
  EXPECT_EQ(Run("Demo/Beeps/Effects/Hello"), 0);
  EXPECT_TRUE(again.Finished()) << again.Problems();
  EXPECT_EQ(seen.tabs, Texts{"Pitch"});
  // The second sheet starts from -1, not from the 12 typed before Cancel.
  EXPECT_EQ(seen.strText, "-1");
  std::vector<std::string> expected = DemoLines();
  // The value becomes an Info line of its own, the ninth line of the file (index 8). The insertion
  // comes before the use of back(), which still means the last line afterwards.
  expected.insert(expected.begin() + 8, "        Info Beep Pitch=7");
  expected.back() =
      "    File Tint \"Default\" ID=2001 IDName=\"ID_TINT_DEFAULT\" Source=\"tints\\default.tnt\"";
  EXPECT_EQ(m_folder.Dir().ReadText("demo.lpj"), Lines(expected));
  EXPECT_EQ(m_err, "");
}

TEST_F(PropertiesRunTest, AMissingObjectOrProjectIsReportedWithStatus1) {
  EXPECT_EQ(Run("Demo/Nope"), 1);
  EXPECT_EQ(m_err, "lumbra: no object \"Demo/Nope\" in " + m_strProject + "\n");
  const std::string strMissing = m_folder.At("missing.lpj");
  EXPECT_EQ(Run("Demo", strMissing), 1);
  // A match at position 0 means "starts with"; the reason after the path is left open. It also
  // needs m_err to hold the latest run's text alone.
  EXPECT_EQ(m_err.rfind("lumbra: " + strMissing + ": ", 0), 0u) << m_err;
  EXPECT_TRUE(m_app.m_boxes.empty());
}

TEST_F(PropertiesRunTest, LoadingProblemsAreToldAndTheRunGoesOn) {
  // A plain text file with the plug-in extension makes the loader fail, while the plug-in behind
  // Beeps still has to load for its sheet to appear.
  m_folder.AddText("x.zyr", "text");
  m_user.WithCaption("Beeps").PressSheetButton(PSBTN_CANCEL).Arm();
  EXPECT_EQ(Run("Demo/Beeps"), 0);
  EXPECT_TRUE(m_user.Finished()) << m_user.Problems();
  EXPECT_EQ(m_out, "Problem: x.zyr: not a plug-in library: " +
                       fs::Win32ErrorText(ERROR_BAD_EXE_FORMAT, "x.zyr") + "\n");
}

TEST_F(PropertiesRunTest, PreviewRefusesAMissingObjectOrOneThatIsNoFile) {
  // Each case gets one step further: the object is not found, it is found but is a group, it is a
  // file whose OnPreview refuses.
  const std::pair<std::string, std::string> cases[] = {
      {"Demo/Beeps/Nothing", "lumbra: no object \"Demo/Beeps/Nothing\" in " + m_strProject + "\n"},
      {"Demo/Beeps", "lumbra: \"Demo/Beeps\" is not a file\n"},
      // The fake type has no preview of its own: the base's refuses.
      {"Demo/Beeps/Effects/Hello", "lumbra: \"Demo/Beeps/Effects/Hello\" cannot be previewed\n"},
  };
  for (const auto& c : cases) {
    LumbraCommandLine line;
    line.mode = LumbraMode::Preview;
    line.project = m_strProject;
    line.object = c.first;
    EXPECT_EQ(RunInProcess(line), 1) << c.first;
    EXPECT_EQ(m_err, c.second);
  }
}

}  // namespace
