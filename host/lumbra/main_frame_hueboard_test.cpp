// The host's window with the build's real plug-ins (ToneBoard and HueBoard from the folder
// "plugins" beside the test program): a palette file object opened in HueBoard's editor.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/lumbra/lumbra_host.h"
#include "host/lumbra/main_frame.h"
#include "host/lumbra/project_document.h"
#include "host/lumbra/testing/plugin_folder.h"
#include "host/zyrbase/zyr_plugin_doc.h"
#include "platform/afx/cf_command_ids.h"
#include "platform/afx/cf_document.h"
#include "platform/afx/cf_view.h"
#include "platform/afx/testing/recording_app.h"
#include "platform/afx/testing/ui_driver.h"
#include "platform/fs/win32_error.h"

namespace {

using Texts = std::vector<std::string>;

// Reads by position because popups on a menu bar have no command ID to ask for.
Texts MenuTexts(HMENU hMenu) {
  Texts texts;
  for (int nPos = 0; nPos < GetMenuItemCount(hMenu); ++nPos) {
    char szText[64] = "";
    GetMenuStringA(hMenu, static_cast<UINT>(nPos), szText, sizeof szText, MF_BYPOSITION);
    texts.push_back(szText);
  }
  return texts;
}

// An older-layout palette file of 16 colours: 4 ignored bytes, the count, the entries.
std::string OldPalette() {
  // The length 8 is needed: without it the string would end at the first zero byte, after five
  // characters.
  std::string bytes("OLD!\x10\0\0\0", 8);
  // Entry i starts with i * 16, so the first bytes run 0, 16, up to 240. With the 8 bytes in
  // front, the file has 8 + 16 * 4 = 72 bytes.
  for (int i = 0; i < 16; ++i) bytes += {static_cast<char>(i * 16), 0, 0, 0};
  return bytes;
}

// Each test starts with the palette open in its editor and the document in m_pDoc. The profile is
// set before the plug-ins load, so that they find the test's own file in its folder.
class HueBoardWindowTest : public ::testing::Test {
 protected:
  HueBoardWindowTest() {
    m_app.SetProfileFile(m_dir.At("Lumbra.ini").c_str());
    m_loader.LoadFolder((FolderOfThisProgram() + "\\plugins").c_str());
  }

  // The files must exist before OpenProject, and the object must be selected before the double
  // click is sent.
  void SetUp() override {
    if (m_loader.FindType("Palette") == nullptr) GTEST_SKIP() << "no HueBoard.zyr in plugins";
    ASSERT_TRUE(m_frame.Create());
    m_dir.Dir().Write("palettes/old.pal", OldPalette());
    // The source is relative to the project's folder, where old.pal was just written. ID 2001 is
    // the one the document must carry later.
    m_dir.Dir().Write("demo.lpj",
                      "Lumbra project\r\nVersion 24\r\nOutput \"build\"\r\nRoot \"Demo\"\r\n"
                      "  Group Palette \"Palettes\" ID=2000\r\n"
                      "    File Palette \"Old\" ID=2001 Source=\"palettes\\old.pal\"\r\n");
    ASSERT_TRUE(m_frame.OpenProject(m_dir.At("demo.lpj")));
    ASSERT_TRUE(m_frame.Tree().SelectObject(m_document.FindByPath("Demo/Palettes/Old")));
    // The notification is built by hand as the tree control would send it. SendMessage returns
    // after it is handled, so the document can be checked at once.
    NMHDR header = {m_frame.Tree().m_hWnd, IDC_LUMBRA_TREE, static_cast<UINT>(NM_DBLCLK)};
    m_frame.SendMessage(WM_NOTIFY, IDC_LUMBRA_TREE, reinterpret_cast<LPARAM>(&header));
    // On failure the first recorded message box text, if there is one, tells why.
    ASSERT_EQ(m_frame.Editors().Documents().size(), 1u)
        << (m_app.Texts().empty() ? "" : m_app.Texts()[0]);
    m_pDoc = m_frame.Editors().Documents()[0];
  }

  // Popup 2 is View in the editor's menu bar. Item states are brought up to date when a popup is
  // about to open, so WM_INITMENUPOPUP has to come before the state is read.
  UINT AutoRedrawState() {
    HMENU hView = GetSubMenu(GetMenu(m_frame.m_hWnd), 2);
    m_frame.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hView), 2);
    return GetMenuState(hView, ID_LUMBRA_AUTO_REDRAW, MF_BYCOMMAND);
  }

  // The order matters: members are built from top to bottom and destroyed in reverse. The document
  // takes the loader, the host the document, and the frame both, so each outlives what refers to
  // it.
  RecordingApp m_app;
  PluginFolder m_dir;
  CPluginLoader m_loader;
  CProjectDocument m_document{m_loader};
  CLumbraHost m_host{m_document, nullptr};
  CMainFrame m_frame{m_document, m_host};
  CfDocument* m_pDoc = nullptr;
};

TEST_F(HueBoardWindowTest, APaletteOpensInTheEditorWithMenu133AndTheHostsItems) {
  EXPECT_STREQ(m_pDoc->GetRuntimeClass()->m_lpszClassName, "CPaletteDoc");
  EXPECT_EQ(static_cast<CZyrPluginDoc*>(m_pDoc)->GetObjectID(), 2001);
  CfView* pView = m_pDoc->GetView(0);
  EXPECT_STREQ(pView->GetRuntimeClass()->m_lpszClassName, "CPaletteView");
  // The view's parent is its child frame, and that frame's parent is the MDI client.
  EXPECT_EQ(::GetParent(::GetParent(pView->m_hWnd)), m_frame.MdiClient());
  EXPECT_EQ(MenuTexts(GetMenu(m_frame.m_hWnd)),
            (Texts{"&File", "&Edit", "&View", "Tools", "&Project", "&Window", "&Help"}));
  // KillTimer succeeds just when the window has a timer of this ID, so the check also stops the
  // redraws for the rest of the test.
  EXPECT_TRUE(KillTimer(pView->m_hWnd, kRedrawTimerID));  // the render view has the timer
  // The prompts of the editor's commands show in the host's status bar.
  HMENU hTools = GetSubMenu(GetMenu(m_frame.m_hWnd), 3);
  // The low word is the command's ID, the high word the item's flags, as Windows sends them for a
  // highlighted item.
  m_frame.SendMessage(WM_MENUSELECT, MAKEWPARAM(32986, MF_HILITE),
                      reinterpret_cast<LPARAM>(hTools));
  EXPECT_EQ(m_frame.StatusBar().GetText(), "Inserts Windows System Colors into Palette");
  // Flags 0xFFFF together with a null menu are how Windows tells that a menu has closed.
  m_frame.SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);  // the menu closed
  EXPECT_EQ(m_frame.StatusBar().GetText(), "Ready");
  EXPECT_TRUE(m_app.m_boxes.empty());
}

TEST_F(HueBoardWindowTest, AutoRedrawSaveAndCompileAndLinkReachTheEditorAndItsObject) {
  EXPECT_EQ(AutoRedrawState() & (MF_CHECKED | MF_GRAYED), 0u);
  m_frame.SendMessage(WM_COMMAND, ID_LUMBRA_AUTO_REDRAW);
  EXPECT_EQ(AutoRedrawState() & (MF_CHECKED | MF_GRAYED), static_cast<UINT>(MF_CHECKED));
  // The flag is set by hand; the colours stay as they were, so the saved entries can be compared
  // with the original ones.
  m_pDoc->SetModifiedFlag(TRUE);
  m_frame.SendMessage(WM_COMMAND, kCfIdFileSave);
  EXPECT_FALSE(m_pDoc->IsModified());
  // Written back in the current layout: "CMAP", version 1, reserved 0, count 16, the entries.
  const std::string strSaved = m_dir.Dir().ReadText("palettes/old.pal");
  // 12 bytes of header and 16 entries of 4 bytes: 12 + 64 = 76.
  ASSERT_EQ(strSaved.size(), 76u);
  EXPECT_EQ(strSaved.substr(0, 12), std::string("CMAP\x01\0\0\0\x10\0\0\0", 12));
  // The older header has 8 bytes and the current one 12; the 64 bytes after them must be equal.
  EXPECT_EQ(strSaved.substr(12), OldPalette().substr(8));
  // Compile and Link compiles the editor's object through the palette type, whose default
  // compiler is no part of this system.
  const std::string strBefore = WindowText(m_frame.Messages().m_hWnd);
  // The save above cleared the modified flag, so the command goes straight to compiling without
  // saving again.
  m_frame.SendMessage(WM_COMMAND, ID_LUMBRA_COMPILE_AND_LINK);
  // Just the text added since strBefore is compared. The system's error text is fetched at run
  // time because it depends on the language of Windows.
  EXPECT_EQ(WindowText(m_frame.Messages().m_hWnd).substr(strBefore.size()),
            "  Old (Palette)\r\n"
            "    Error: cannot start \"huepress.exe\": " +
                fs::Win32ErrorText(ERROR_FILE_NOT_FOUND) + "\r\n"
            "    Set CompilerExe in section [PalettePlugin] of the profile to a compiler that "
            "is there, or empty to copy the files\r\n"
            "0 compiled, 0 up to date, 1 failed\r\n");
  EXPECT_TRUE(m_app.m_boxes.empty());
}

}  // namespace
