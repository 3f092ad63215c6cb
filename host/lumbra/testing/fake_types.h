// A fixture of the host's tests: the fake types Beep and Tint loaded as the host loads its
// plug-ins, an application object whose profile is a file of the test's folder, and the
// demo project of these types.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/lumbra/lumbra_run.h"
#include "host/lumbra/plugin_loader.h"
#include "host/lumbra/testing/plugin_folder.h"
#include "platform/afx/testing/dialog_script.h"
#include "platform/afx/testing/recording_app.h"
#include "platform/afx/testing/ui_driver.h"
#include "platform/testing/captured_stream.h"

// The lines of the demo project, each ended by CR LF.
inline std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

inline std::vector<std::string> DemoLines() {
  return {
      "Lumbra project",
      "Version 24",
      "Output \"build\"",
      "Root \"Demo\"",
      "  Group Beep \"Beeps\" ID=1000",
      "    Info Beep Pitch=5",
      "    Folder \"Effects\"",
      "      File Beep \"Hello\" ID=1001 IDName=\"ID_BEEP_GREETING\" Source=\"beeps\\hello.bep\"",
      "  Group Tint \"Tints\" ID=2000",
      "    File Tint \"Default\" ID=2001 Source=\"tints\\default.tnt\"",
  };
}

// What the user saw of a property sheet: its tabs' titles and the text of one control.
struct SheetSeen {
  std::vector<std::string> tabs;
  std::string strText;
};

// Arms user for the sheet captioned strCaption: it notes what it shows into *pSeen (the text of
// control nID), types strText into that control and presses OK.
inline void TypeIntoSheet(DialogScript& user, const std::string& strCaption, int nID,
                          const std::string& strText, SheetSeen* pSeen) {
  user.WithCaption(strCaption)
      .Do([pSeen, nID](HWND hSheet) {
        pSeen->tabs = SheetTabTitles(hSheet);
        pSeen->strText = ControlText(hSheet, nID);
      })
      .SetText(nID, strText)
      .PressSheetButton(PSBTN_OK)
      .Arm();
}

class FakeTypesTest : public ::testing::Test {
 protected:
  FakeTypesTest() {
    m_app.SetProfileFile(m_folder.At("Lumbra.ini").c_str());
    m_loader.LoadFolder(m_folder.Plugins().c_str());
  }
  void SetUp() override { ASSERT_TRUE(m_loader.Problems().empty()) << m_loader.Problems()[0]; }

  // Writes a project file into the test's folder; returns its name.
  std::string WriteProject(const std::string& strName, const std::string& strText) {
    m_folder.Dir().Write(strName, strText);
    return m_folder.At(strName);
  }

  // RunLumbra of line in this process with the test's plug-ins and profile, its standard
  // output in m_out and its errors in m_err. Returns its exit status.
  int RunInProcess(LumbraCommandLine line) {
    line.pluginDir = m_folder.Plugins();
    line.profile = m_folder.At("Lumbra.ini");
    CapturedStream out;
    CapturedStream err;
    int nStatus = RunLumbra(line, out.stream(), err.stream());
    m_out = out.Text();
    m_err = err.Text();
    return nStatus;
  }

  RecordingApp m_app;
  PluginFolder m_folder{{"Beep.zyr", "Tint.zyr"}};
  CPluginLoader m_loader;
  std::string m_out;
  std::string m_err;
};
