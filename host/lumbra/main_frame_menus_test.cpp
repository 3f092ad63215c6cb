// The host's menus as a user opens them, and the keys they show: real mouse clicks on the menu
// bar and real keys (Alt and a letter, the arrows, Ctrl and a letter, the tree's keys),
// through the system's input, with the build's plug-ins. What dropped down is read from the
// popup menu window; no dialog may open on the way. The keys go through the application's
// PreTranslateMessage, as in its message loop.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/lumbra/lumbra_host.h"
#include "host/lumbra/main_frame.h"
#include "host/lumbra/project_document.h"
#include "host/lumbra/testing/plugin_folder.h"
#include "host/zyrbase/dob_file.h"
#include "platform/afx/cf_document.h"
#include "platform/afx/testing/recording_app.h"
#include "platform/afx/testing/ui_driver.h"
#include "platform/afx/testing/user_input.h"

namespace {

using Texts = std::vector<std::string>;

const Texts kEditorFile = {"&New\tCtrl+N",
                           "&Open...\tCtrl+O",
                           "&Close",
                           "&Save\tCtrl+S",
                           "Save &As...",
                           "-",
                           "&Print...\tCtrl+P",
                           "Print Pre&view",
                           "P&rint Setup...",
                           "-",
                           "Recent File",
                           "-",
                           "E&xit"};
const Texts kEditorView = {"&Toolbar", "&Status Bar", "-", "&Auto Redraw"};
const Texts kEditorTools = {"Insert &System Colors", "Interpolate"};
const Texts kEditorProject = {"Compile and &Link", "&Launch Server", "-",
                              "&Compile\tF7",      "&Rebuild All",   "S&top Compile\tEsc",
                              "-",                 "&Save Project"};
const Texts kEditorHelp = {"&Index", "&Using Help", "-", "&About Lumbra..."};

// The texts of the items of popup nPos of hWnd's menu bar, a separator as "-".
Texts BarPopupTexts(HWND hWnd, int nPos) {
  HMENU hPopup = GetSubMenu(GetMenu(hWnd), nPos);
  Texts texts;
  for (int i = 0; hPopup != nullptr && i < GetMenuItemCount(hPopup); ++i) {
    char szText[128] = "";
    GetMenuStringA(hPopup, static_cast<UINT>(i), szText, sizeof szText, MF_BYPOSITION);
    texts.push_back(
        (GetMenuState(hPopup, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) ? "-" : szText);
  }
  return texts;
}

class MenusTest : public ::testing::Test {
 protected:
  MenusTest() {
    m_app.SetProfileFile(m_dir.At("Lumbra.ini").c_str());
    m_loader.LoadFolder((FolderOfThisProgram() + "\\plugins").c_str());
  }

  void SetUp() override {
    if (m_loader.FindType("Palette") == nullptr) GTEST_SKIP() << "no HueBoard.zyr in plugins";
    ASSERT_TRUE(m_frame.Create());
    m_dir.Dir().Write("palettes/dusk.pal",
                      std::string("OLD!\x02\0\0\0\x10\x20\x30\0\x40\x50\x60\0", 16));
    m_dir.Dir().Write("demo.lpj",
                      "Lumbra project\r\nVersion 24\r\nOutput \"build\"\r\nRoot \"Demo\"\r\n"
                      "  Group Palette \"Palettes\" ID=2000\r\n"
                      "    File Palette \"Dusk\" ID=2001 Source=\"palettes\\dusk.pal\"\r\n");
    if (m_bOpenProject) {
      ASSERT_TRUE(m_frame.OpenProject(m_dir.At("demo.lpj")));
    }
    m_hFrame = m_frame.m_hWnd;
    ASSERT_TRUE(BringToFront(m_hFrame));
  }

  void OpenEditor() {
    CDOb* pObject = m_document.FindByPath("Demo/Palettes/Dusk");
    ASSERT_NE(pObject, nullptr);
    ASSERT_NE(m_frame.OpenEditor(static_cast<CDObFile*>(pObject)), nullptr);
    ASSERT_EQ(m_frame.Editors().Documents().size(), 1u);
    ASSERT_TRUE(BringToFront(m_hFrame));
  }

  // Dispatches messages, keys through the application's PreTranslateMessage as its message
  // loop does, until done() answers true; false when it did not within 10 seconds.
  bool PumpKeysUntil(const std::function<bool()>& done) {
    return PumpMessagesUntil(
        done, 10000, [this](MSG* pMsg) { return m_app.PreTranslateMessage(pMsg) != FALSE; });
  }

  // Waits until the menu loop that the input started has ended; false when none did, or
  // when the watch's watchdog had to close it.
  bool MenuEnded(const MenuWatch& watch) {
    return PumpMessagesUntil([&] { return watch.MenuLoopsEnded() > 0; }, 20000) &&
           !watch.TimedOut();
  }

  RecordingApp m_app;
  PluginFolder m_dir;
  CPluginLoader m_loader;
  CProjectDocument m_document{m_loader};
  CLumbraHost m_host{m_document, nullptr};
  CMainFrame m_frame{m_document, m_host};
  HWND m_hFrame = nullptr;
  bool m_bOpenProject = true;
};

TEST_F(MenusTest, EveryMenuOfTheHostDropsDownOnAClick) {
  const int nCount = GetMenuItemCount(GetMenu(m_hFrame));
  ASSERT_EQ(nCount, 5);  // File, Object, Project, View, Window
  for (int nPos = 0; nPos < nCount; ++nPos) {
    SCOPED_TRACE(nPos);
    MenuWatch watch;
    ClickAt(MiddleOf(MenuBarItemRect(m_hFrame, nPos)));
    ASSERT_TRUE(MenuEnded(watch));
    ASSERT_EQ(watch.Popups().size(), 1u);
    EXPECT_EQ(watch.Popups()[0].hMenu, GetSubMenu(GetMenu(m_hFrame), nPos));
    EXPECT_EQ(watch.Popups()[0].Texts(), BarPopupTexts(m_hFrame, nPos));
    EXPECT_EQ(watch.Dialogs(), Texts{});
  }
  EXPECT_TRUE(IsWindow(m_hFrame));
  EXPECT_TRUE(m_app.m_boxes.empty());
}

TEST_F(MenusTest, TheArrowsGoFromTheHostsFileMenuToObjectAndIntoItsAddGroupMenu) {
  MenuWatch watch;
  // Right: the next menu of the bar, Object, its first item Add Group selected; Right again
  // opens Add Group, Left closes it; Left once more goes back to File.
  watch.ThenPress(VK_RIGHT).ThenPress(VK_RIGHT).ThenPress(VK_LEFT).ThenPress(VK_LEFT);
  PressKey('F', {VK_MENU});
  ASSERT_TRUE(MenuEnded(watch));
  HMENU hFile = GetSubMenu(GetMenu(m_hFrame), 0);
  HMENU hObject = GetSubMenu(GetMenu(m_hFrame), 1);
  HMENU hAddGroup = GetSubMenu(hObject, 0);
  ASSERT_EQ(watch.Popups().size(), 5u);
  const HMENU kExpected[] = {hFile, hObject, hAddGroup, hObject, hFile};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(watch.Popups()[i].hMenu, kExpected[i]) << i;
  EXPECT_EQ(watch.Popups()[2].Texts(), (Texts{"Palette", "Sound"}));
  EXPECT_EQ(watch.Dialogs(), Texts{});
}

// A menu of the palette editor's bar: its position, the Alt key of its mnemonic (0: none)
// and the items it shows; no items: it stays closed (the Edit menu is inactive as a whole).
struct EditorMenu {
  int nPos;
  char chKey;
  Texts items;
};

const EditorMenu kEditorMenus[] = {
    {0, 'F', kEditorFile},    {1, 'E', {}},          {2, 'V', kEditorView}, {3, 0, kEditorTools},
    {4, 'P', kEditorProject}, {6, 'H', kEditorHelp},
};

TEST_F(MenusTest, EveryMenuOfThePaletteEditorDropsDownOnAClickAndOnItsAltKey) {
  OpenEditor();
  CfDocument* pDoc = m_frame.Editors().Documents()[0];
  for (const EditorMenu& menu : kEditorMenus) {
    for (bool bClick : {true, false}) {
      if (!bClick && menu.chKey == 0) continue;
      SCOPED_TRACE(testing::Message() << "menu " << menu.nPos << (bClick ? " clicked" : " Alt"));
      MenuWatch watch;
      if (bClick) {
        ClickAt(MiddleOf(MenuBarItemRect(m_hFrame, menu.nPos)));
      } else {
        PressKey(static_cast<WORD>(menu.chKey), {VK_MENU});
      }
      ASSERT_TRUE(MenuEnded(watch));
      ASSERT_EQ(watch.Popups().size(), 1u);
      if (menu.items.empty()) {
        EXPECT_EQ(watch.Popups()[0].hMenu, nullptr);
      } else {
        EXPECT_EQ(watch.Popups()[0].hMenu, GetSubMenu(GetMenu(m_hFrame), menu.nPos));
        EXPECT_EQ(watch.Popups()[0].Texts(), menu.items);
      }
      EXPECT_EQ(watch.Dialogs(), Texts{});
      ASSERT_TRUE(IsWindow(m_hFrame));
      ASSERT_EQ(m_frame.Editors().Documents(), std::vector<CfDocument*>{pDoc});
    }
  }
  // Open, Close, Save, Save As and Exit are offered; New, the printing and the recent files
  // are not.
  MenuWatch watch;
  ClickAt(MiddleOf(MenuBarItemRect(m_hFrame, 0)));
  ASSERT_TRUE(MenuEnded(watch));
  ASSERT_EQ(watch.Popups().size(), 1u);
  const std::vector<MenuWatch::Item>& items = watch.Popups()[0].items;
  for (size_t i : {1u, 2u, 3u, 4u, 12u})
    EXPECT_EQ(items[i].nState & MF_GRAYED, 0u) << items[i].text;
  for (size_t i : {0u, 6u, 7u, 8u, 10u})
    EXPECT_NE(items[i].nState & MF_GRAYED, 0u) << items[i].text;
  EXPECT_TRUE(m_app.m_boxes.empty());
}

// Chooses item chKey of the editor's File menu with the keys, Alt+F and the item's letter.
void ChooseFromFile(MenuWatch& watch, char chKey) {
  watch.ThenPress(static_cast<WORD>(chKey));
  PressKey('F', {VK_MENU});
}

TEST_F(MenusTest, TheEditorsFileCloseClosesTheEditorAndExitTheHost) {
  OpenEditor();
  {
    MenuWatch watch;
    ChooseFromFile(watch, 'C');
    ASSERT_TRUE(MenuEnded(watch));
    ASSERT_TRUE(PumpMessagesUntil([&] { return m_frame.Editors().Documents().empty(); }));
    EXPECT_EQ(watch.Popups().size(), 1u);
    EXPECT_TRUE(IsWindow(m_hFrame));
    EXPECT_EQ(watch.Dialogs(), Texts{});
  }
  OpenEditor();
  {
    // Exit closes the host's window, asking nothing as nothing changed.
    MenuWatch watch;
    ChooseFromFile(watch, 'X');
    ASSERT_TRUE(MenuEnded(watch));
    ASSERT_TRUE(PumpMessagesUntil([&] { return !IsWindow(m_hFrame); }));
    EXPECT_EQ(watch.Popups().size(), 1u);
    EXPECT_EQ(watch.Dialogs(), Texts{});
  }
  EXPECT_TRUE(m_app.m_boxes.empty());
}

TEST_F(MenusTest, TheEditorsFileOpenShowsTheHostsOpenDialogOnceTheMenuHasClosed) {
  OpenEditor();
  MenuWatch watch;
  ChooseFromFile(watch, 'O');
  ASSERT_TRUE(MenuEnded(watch));
  EXPECT_EQ(watch.Dialogs(), Texts{});  // not while the menu drops down
  ASSERT_TRUE(PumpMessagesUntil([&] { return !watch.Dialogs().empty(); }));
  EXPECT_EQ(watch.Popups().size(), 1u);
  EXPECT_EQ(watch.Dialogs().size(), 1u);
  // The dialog cancelled, the host and its editor stay.
  EXPECT_TRUE(IsWindow(m_hFrame));
  EXPECT_EQ(m_frame.Editors().Documents().size(), 1u);
  EXPECT_TRUE(m_app.m_boxes.empty());
}

TEST_F(MenusTest, TheEditorsKeysReachTheEditorFirstAndTheHostsCommands) {
  OpenEditor();
  CfDocument* pDoc = m_frame.Editors().Documents()[0];
  // Ctrl+S is the editor's Save: the palette is written, the project is not (its file gone,
  // the host's Save would write it again).
  ASSERT_TRUE(DeleteFileA(m_dir.At("demo.lpj").c_str()));
  pDoc->SetModifiedFlag(TRUE);
  PressKey('S', {VK_CONTROL});
  ASSERT_TRUE(PumpKeysUntil([&] { return !pDoc->IsModified(); }));
  EXPECT_EQ(m_dir.Dir().ReadText("palettes/dusk.pal").substr(0, 4), "CMAP");
  EXPECT_EQ(GetFileAttributesA(m_dir.At("demo.lpj").c_str()), INVALID_FILE_ATTRIBUTES);
  // Ctrl+O is the host's Open project, as the editor's menu says.
  MenuWatch watch;
  PressKey('O', {VK_CONTROL});
  ASSERT_TRUE(PumpKeysUntil([&] { return !watch.Dialogs().empty(); }));
  EXPECT_EQ(watch.Dialogs().size(), 1u);
  EXPECT_EQ(m_frame.Editors().Documents().size(), 1u);
  EXPECT_TRUE(m_app.m_boxes.empty());
}

TEST_F(MenusTest, F7CompilesTheProjectWhileOneIsOpen) {
  const std::string strBefore = WindowText(m_frame.Messages().m_hWnd);
  PressKey(VK_F7);
  ASSERT_TRUE(PumpKeysUntil([&] {
    return WindowText(m_frame.Messages().m_hWnd).find("compiled,", strBefore.size()) !=
           std::string::npos;
  }));
  EXPECT_TRUE(m_app.m_boxes.empty());
}

TEST_F(MenusTest, AKeyWhoseCommandTheEditorsMenuGraysDoesNothing) {
  OpenEditor();
  // New is grayed in the editor's menu: Ctrl+N does nothing (not the host's New project
  // either). Ctrl+O after it opens the host's dialog: the keys are handled in order.
  MenuWatch watch;
  PressKey('N', {VK_CONTROL});
  PressKey('O', {VK_CONTROL});
  ASSERT_TRUE(PumpKeysUntil([&] { return !watch.Dialogs().empty(); }));
  ASSERT_TRUE(DispatchQueuedMessages());
  EXPECT_EQ(watch.Dialogs().size(), 1u);
  EXPECT_TRUE(m_app.m_boxes.empty());
}

class KeysWithoutProjectTest : public MenusTest {
 protected:
  KeysWithoutProjectTest() { m_bOpenProject = false; }
};

TEST_F(KeysWithoutProjectTest, F7DoesNothingWhileCompileIsGrayedAndCtrlNStartsAProject) {
  MenuWatch watch;
  PressKey(VK_F7);  // would tell "Open a project first."
  PressKey('N', {VK_CONTROL});
  ASSERT_TRUE(PumpKeysUntil([&] { return !watch.Dialogs().empty(); }));
  EXPECT_EQ(watch.Dialogs().size(), 1u);
  EXPECT_TRUE(m_app.m_boxes.empty());
  EXPECT_EQ(WindowText(m_frame.Messages().m_hWnd).find("compiled,"), std::string::npos);
}

// The keys of the project tree, with the focus on it and Dusk selected.
class TreeKeysTest : public MenusTest {
 protected:
  void SetUp() override {
    MenusTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(m_frame.Tree().SelectObject(m_document.FindByPath("Demo/Palettes/Dusk")));
    SetFocus(m_frame.Tree().m_hWnd);
    ASSERT_EQ(GetFocus(), m_frame.Tree().m_hWnd);
  }

  HWND LabelEdit() { return TreeView_GetEditControl(m_frame.Tree().m_hWnd); }
};

TEST_F(TreeKeysTest, EnterOpensTheSelectedFilesEditor) {
  PressKey(VK_RETURN);
  ASSERT_TRUE(PumpKeysUntil([&] { return m_frame.Editors().Documents().size() == 1; }));
  EXPECT_TRUE(m_app.m_boxes.empty());
}

TEST_F(TreeKeysTest, AltEnterShowsTheSelectedObjectsProperties) {
  // The palette group's sheet (the file object itself has no pages).
  ASSERT_TRUE(m_frame.Tree().SelectObject(m_document.FindByPath("Demo/Palettes")));
  MenuWatch watch;  // cancels the sheet
  PressKey(VK_RETURN, {VK_MENU});
  ASSERT_TRUE(PumpKeysUntil([&] { return !watch.Dialogs().empty(); }));
  EXPECT_EQ(watch.Dialogs().size(), 1u);  // (its caption is not set yet when it is activated)
  EXPECT_TRUE(m_frame.Editors().Documents().empty());  // Alt+Enter is not Enter
  EXPECT_TRUE(m_app.m_boxes.empty());
}

TEST_F(TreeKeysTest, DelAsksFirstAndRemovesOnYes) {
  m_app.m_nAnswer = IDNO;
  PressKey(VK_DELETE);
  ASSERT_TRUE(PumpKeysUntil([&] { return m_app.m_boxes.size() == 1; }));
  EXPECT_EQ(m_app.m_boxes[0].text,
            "Remove \"Dusk\" from the project? Its files stay where they are.");
  EXPECT_NE(m_document.FindByPath("Demo/Palettes/Dusk"), nullptr);
  m_app.m_nAnswer = IDYES;
  SetFocus(m_frame.Tree().m_hWnd);
  PressKey(VK_DELETE);
  ASSERT_TRUE(
      PumpKeysUntil([&] { return m_document.FindByPath("Demo/Palettes/Dusk") == nullptr; }));
  EXPECT_EQ(m_app.m_boxes.size(), 2u);
}

TEST_F(TreeKeysTest, F2EditsTheNameAndWhileItIsEditedDelAndEnterAreTheEdits) {
  PressKey(VK_F2);
  ASSERT_TRUE(PumpKeysUntil([&] { return LabelEdit() != nullptr; }));
  PressKey(VK_END);
  PressKey(VK_DELETE);  // deletes nothing at the end of the name; removes no object
  PressKey(VK_BACK);
  PressKey(VK_RETURN);  // ends the edit: the name without its last letter
  ASSERT_TRUE(PumpKeysUntil([&] { return LabelEdit() == nullptr; }));
  EXPECT_TRUE(m_app.m_boxes.empty());
  EXPECT_NE(m_document.FindByPath("Demo/Palettes/Dus"), nullptr);
  EXPECT_TRUE(m_frame.Editors().Documents().empty());
}

}  // namespace
