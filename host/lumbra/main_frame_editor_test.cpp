// The host's editors, with the fake type Tint's editor: opening a file object through its
// template inside the MDI client, the menus, the host's commands and the redraw timer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/lumbra/testing/main_frame_fixture.h"
#include "host/zyrbase/zyr_plugin_doc.h"
#include "platform/afx/cf_app.h"
#include "platform/afx/cf_command_ids.h"
#include "platform/afx/cf_document.h"
#include "platform/afx/cf_frame_wnd.h"
#include "platform/afx/cf_multi_doc_template.h"
#include "platform/afx/cf_view.h"
#include "platform/afx/testing/ui_driver.h"

namespace {

using Texts = std::vector<std::string>;

constexpr UINT kTintDarken = 32990;  // the tint editor's own command

// The texts of the items of hMenu, a separator as "-".
Texts MenuTexts(HMENU hMenu) {
  Texts texts;
  for (int nPos = 0; nPos < GetMenuItemCount(hMenu); ++nPos) {
    char szText[64] = "";
    GetMenuStringA(hMenu, static_cast<UINT>(nPos), szText, sizeof szText, MF_BYPOSITION);
    texts.push_back(GetMenuItemID(hMenu, nPos) == 0 ? "-" : szText);
  }
  return texts;
}

class EditorTest : public MainFrameFixture {
 protected:
  void SetUp() override {
    MainFrameFixture::SetUp();
    m_folder.Dir().Write("tints/default.tnt", "FF8000");
    m_folder.Dir().Write("tints/other.tnt", "0000FF");
    std::vector<std::string> lines = DemoLines();
    lines.push_back("    File Tint \"Other\" ID=2002 Source=\"tints\\other.tnt\"");
    ASSERT_TRUE(m_frame.OpenProject(WriteProject("demo.lpj", Lines(lines))));
  }

  // Double-clicks the file object at strPath; returns the editor's document that is active
  // then (nullptr when none is).
  CfDocument* OpenFromTree(const char* lpszPath) {
    Select(lpszPath);
    DoubleClickTree();
    CfFrameWnd* pFrame = m_frame.GetActiveFrame();
    return pFrame != &m_frame ? pFrame->GetActiveDocument() : nullptr;
  }

  static HWND ViewOf(CfDocument* pDoc) { return pDoc->GetView(0)->m_hWnd; }

  // The state of the host's command nID in the popup at nPos of the menu shown, after the
  // popup was brought up to date as before it opens.
  UINT StateInShownMenu(int nPos, UINT nID) {
    HMENU hPopup = GetSubMenu(GetMenu(m_frame.m_hWnd), nPos);
    m_frame.SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hPopup), nPos);
    return GetMenuState(hPopup, nID, MF_BYCOMMAND);
  }

  CfMultiDocTemplate* Template() {
    return m_frame.Editors().FindForFile("x.tnt");
  }
};

TEST_F(EditorTest, ADoubleClickOpensTheSourceInTheTypesEditorInsideTheMdiClient) {
  CfDocument* pDoc = OpenFromTree("Demo/Tints/Default");
  ASSERT_NE(pDoc, nullptr);
  EXPECT_EQ(m_frame.Editors().Documents(), std::vector<CfDocument*>{pDoc});
  EXPECT_STREQ(pDoc->GetPathName(), m_folder.At("tints\\default.tnt").c_str());
  ASSERT_TRUE(pDoc->IsKindOf(CF_CLASS(CZyrPluginDoc)));
  EXPECT_EQ(static_cast<CZyrPluginDoc*>(pDoc)->GetObjectID(), 2001);
  EXPECT_STREQ(pDoc->GetDocTemplate()->m_pDocClass->m_lpszClassName, "CTintDoc");
  HWND hChild = ::GetParent(ViewOf(pDoc));
  EXPECT_EQ(::GetParent(hChild), m_frame.MdiClient());
  EXPECT_EQ(WindowText(hChild), "default.tnt");
  // Opened again: the same editor becomes active, none is added.
  OpenFromTree("Demo/Tints/Other");
  EXPECT_EQ(OpenFromTree("Demo/Tints/Default"), pDoc);
  EXPECT_EQ(m_frame.Editors().Documents().size(), 2u);
  EXPECT_TRUE(m_app.m_boxes.empty());
}

TEST_F(EditorTest, TheEditorsMenuWithTheHostsItemsReplacesTheHostsWhileItIsActive) {
  const Texts hostBar = {"&File", "&Object", "&Project", "&View", "&Window"};
  EXPECT_EQ(MenuTexts(GetMenu(m_frame.m_hWnd)), hostBar);
  CfDocument* pDoc = OpenFromTree("Demo/Tints/Default");
  ASSERT_NE(pDoc, nullptr);
  HMENU hShown = GetMenu(m_frame.m_hWnd);
  EXPECT_EQ(hShown, Template()->m_hMenuShared);
  EXPECT_EQ(MenuTexts(hShown), (Texts{"&File", "&Tint", "&View", "&Project", "&Window"}));
  EXPECT_EQ(MenuTexts(GetSubMenu(hShown, 2)), (Texts{"&Toolbar", "-", "&Auto Redraw"}));
  EXPECT_EQ(MenuTexts(GetSubMenu(hShown, 3)),
            (Texts{"Compile and &Link", "&Launch Server", "-", "&Compile\tF7", "&Rebuild All",
                   "S&top Compile\tEsc", "-", "&Save Project"}));
  Command(kCfIdFileClose);  // the editor's File > Close
  EXPECT_TRUE(m_frame.Editors().Documents().empty());
  EXPECT_EQ(MenuTexts(GetMenu(m_frame.m_hWnd)), hostBar);
  // The editor's Exit is the host's: the whole window closes, not the editor alone.
  ASSERT_NE(OpenFromTree("Demo/Tints/Default"), nullptr);
  Command(kCfIdAppExit);
  EXPECT_EQ(m_frame.m_hWnd, nullptr);
  EXPECT_TRUE(m_app.m_boxes.empty());
}

TEST_F(EditorTest, AutoRedrawGoesToTheActiveViewWhichChecksIt) {
  EXPECT_NE(StateInShownMenu(3, ID_LUMBRA_AUTO_REDRAW) & MF_GRAYED, 0u);  // no view to take it
  ASSERT_NE(OpenFromTree("Demo/Tints/Default"), nullptr);
  EXPECT_EQ(StateInShownMenu(2, ID_LUMBRA_AUTO_REDRAW) & (MF_GRAYED | MF_CHECKED), 0u);
  Command(ID_LUMBRA_AUTO_REDRAW);
  EXPECT_EQ(StateInShownMenu(2, ID_LUMBRA_AUTO_REDRAW) & (MF_GRAYED | MF_CHECKED),
            static_cast<UINT>(MF_CHECKED));
  // The other editor's view has its own switch, off.
  ASSERT_NE(OpenFromTree("Demo/Tints/Other"), nullptr);
  EXPECT_EQ(StateInShownMenu(2, ID_LUMBRA_AUTO_REDRAW) & MF_CHECKED, 0u);
}

TEST_F(EditorTest, Timer998RunsOnTheActiveRenderViewOnly) {
  CfDocument* pDefault = OpenFromTree("Demo/Tints/Default");
  CfDocument* pOther = OpenFromTree("Demo/Tints/Other");
  ASSERT_TRUE(pDefault != nullptr && pOther != nullptr);
  // Activated by the user: the timer follows when the application is next idle.
  ::SendMessageA(m_frame.MdiClient(), WM_MDIACTIVATE,
                 reinterpret_cast<WPARAM>(::GetParent(ViewOf(pDefault))), 0);
  m_app.OnIdle(0);
  EXPECT_FALSE(KillTimer(ViewOf(pOther), kRedrawTimerID));
  EXPECT_TRUE(KillTimer(ViewOf(pDefault), kRedrawTimerID));
  // Closing the active editor puts it on the one that becomes active.
  Command(kCfIdFileClose);
  m_app.OnIdle(0);
  EXPECT_TRUE(KillTimer(ViewOf(pOther), kRedrawTimerID));
}

TEST_F(EditorTest, SaveWritesTheFileAndCompileAndLinkSavesAndCompilesTheObject) {
  CfDocument* pDoc = OpenFromTree("Demo/Tints/Default");
  ASSERT_NE(pDoc, nullptr);
  Command(kTintDarken);  // routed to the active editor's document
  EXPECT_TRUE(pDoc->IsModified());
  Command(kCfIdFileSave);
  EXPECT_FALSE(pDoc->IsModified());
  EXPECT_EQ(m_folder.Dir().ReadText("tints/default.tnt"), "7F4000");

  Command(kTintDarken);
  const std::string strBefore = WindowText(m_frame.Messages().m_hWnd);
  Command(ID_LUMBRA_COMPILE_AND_LINK);
  EXPECT_EQ(m_folder.Dir().ReadText("tints/default.tnt"), "3F2000");
  EXPECT_EQ(WindowText(m_frame.Messages().m_hWnd),
            strBefore + "0 compiled, 1 up to date, 0 failed\r\n");  // the fake compiles silently
  Command(ID_LUMBRA_LAUNCH_SERVER);
  EXPECT_EQ(WindowText(m_frame.Messages().m_hWnd),
            strBefore + "0 compiled, 1 up to date, 0 failed\r\n"
                        "Launch Server: no server is configured for this host\r\n");
  EXPECT_TRUE(m_app.m_boxes.empty());
}

TEST_F(EditorTest, ClosingTheWindowAsksForAChangedEditorAndCancelKeepsEverything) {
  CfDocument* pDoc = OpenFromTree("Demo/Tints/Default");
  ASSERT_NE(pDoc, nullptr);
  Command(kTintDarken);
  m_app.m_nAnswer = IDCANCEL;
  Command(ID_LUMBRA_EXIT);
  ASSERT_EQ(m_app.Texts().size(), 1u);  // the document's own question
  EXPECT_NE(m_app.Texts()[0].find("default.tnt"), std::string::npos) << m_app.Texts()[0];
  EXPECT_TRUE(IsWindow(m_frame.m_hWnd));
  EXPECT_EQ(m_frame.Editors().Documents(), std::vector<CfDocument*>{pDoc});
  m_app.m_nAnswer = IDNO;
  Command(ID_LUMBRA_EXIT);
  EXPECT_EQ(m_frame.m_hWnd, nullptr);
  EXPECT_EQ(m_folder.Dir().ReadText("tints/default.tnt"), "FF8000");
}

TEST_F(EditorTest, AnEditorThatCannotReadTheFileIsReportedAndLeavesNothingOpen) {
  m_folder.Dir().Write("tints/default.tnt", "GREEN!");
  EXPECT_EQ(OpenFromTree("Demo/Tints/Default"), nullptr);
  EXPECT_TRUE(m_frame.Editors().Documents().empty());
  ASSERT_FALSE(m_app.Texts().empty());
  EXPECT_EQ(m_app.Texts()[0], "The tint is no colour");
  EXPECT_NE(WindowText(m_frame.Messages().m_hWnd)
                .find("The editor cannot open " + m_folder.At("tints\\default.tnt") + "\r\n"),
            std::string::npos);
  EXPECT_EQ(MenuTexts(GetMenu(m_frame.m_hWnd)),
            (Texts{"&File", "&Object", "&Project", "&View", "&Window"}));
}

}  // namespace
