/*
 * Drives a whole sample editor through real windows: each test opens a document, sends the
 * messages a user's action would cause and reads the result back from the controls, the menus or
 * the log of handler calls. Between them the tests cover layout, docking, command updating and
 * routing, prompts, tool tips and a context menu. Apart from the context menu's modal loop no
 * message loop runs, so idle updates are called by hand and posted messages are drained with
 * DispatchPending. The log is shared by the whole program, so a test empties it before the calls
 * it counts.
 */
#include "platform/afx/cf_frame_wnd.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/afx/cf_menu.h"
#include "platform/afx/test_editor/probe_editor.h"
#include "platform/afx/testing/ui_driver.h"

namespace {

using Calls = std::vector<std::string>;

// GetWindowRect gives screen coordinates. A RECT is laid out as two POINTs, so one call maps both
// corners into the parent's client area, where the layout places its windows.
CfRect RectInParent(HWND hWnd) {
  CfRect rect;
  GetWindowRect(hWnd, &rect);
  MapWindowPoints(nullptr, GetParent(hWnd), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// Asks the control itself, so a pass proves that the update reached the window and not just the
// library's own data.
bool ButtonEnabled(CfToolBar& bar, UINT nID) {
  return bar.SendMessage(TB_ISBUTTONENABLED, nID) != 0;
}

// Pane 0 of the main frame's status bar is where SetMessageText writes, also for child frames,
// which have to look outward for a bar.
std::string StatusText(ProbeEditor& editor) {
  return static_cast<const char*>(editor.m_pMainFrame->m_wndStatusBar.GetPaneText(0));
}

// Empties the thread's queue and returns without waiting for more.
void DispatchPending() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// Runs a step from a posted message: from inside a modal loop (a popup menu's), which
// dispatches it.
class CStepRunner : public CfWnd {
 public:
  // A child of HWND_MESSAGE is a message-only window: it gets posted messages but is never shown
  // and takes no part in the layout.
  CStepRunner() { CreateEx(0, nullptr, "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  // The step is stored before the message is posted, and there is room for one: a second Post
  // before the first has run would replace it.
  void Post(std::function<void()> step) {
    m_step = std::move(step);
    PostMessage(WM_APP);
  }

 protected:
  LRESULT OnStep(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    m_step();
    return 0;
  }
  std::function<void()> m_step;
  CF_DECLARE_MESSAGE_MAP()
};

CF_BEGIN_MESSAGE_MAP(CStepRunner, CfWnd)
CF_ON_MESSAGE(WM_APP, OnStep)
CF_END_MESSAGE_MAP()

TEST(Frame, LaysOutTheToolbarAtTheTopTheStatusBarAtTheBottomAndTheViewBetween) {
  ProbeEditor editor;
  ASSERT_NE(editor.m_pMainFrame, nullptr);
  CProbeDoc* pDoc = editor.Open();
  ASSERT_NE(pDoc, nullptr);
  CProbeFrame* pFrame = ProbeEditor::Frame(pDoc);
  CfToolBar& bar = pFrame->m_wndToolBar;

  // A zero is a gap between groups and counts as a position, which is why the fifth real button,
  // ID_PROBE_INSERT, is found at index 7.
  const UINT kButtons[] = {57603,           0, ID_PROBE_COMPILE,     0,
                           ID_PROBE_LAUNCH, 0, ID_PROBE_INTERPOLATE, ID_PROBE_INSERT};
  ASSERT_EQ(bar.GetCount(), 8);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(bar.GetItemID(i), kButtons[i]) << "position " << i + 1;
  EXPECT_EQ(bar.CommandToIndex(ID_PROBE_INSERT), 7);
  // An index past the last button reads as a separator rather than failing.
  EXPECT_EQ(bar.GetItemID(8), kCfIdSeparator);

  CfRect client;
  pFrame->GetClientRect(&client);
  CfRect barRect = RectInParent(bar.m_hWnd);
  CfRect viewRect = RectInParent(ProbeEditor::View(pDoc)->m_hWnd);
  EXPECT_EQ(barRect, CfRect(0, 0, client.right, 28));  // 22 + 6, then the 2-pixel border
  // The view starts at 30, not 28: the two rows between belong to the border that RecalcLayout
  // leaves to the frame.
  EXPECT_EQ(viewRect, CfRect(0, 30, client.right, client.bottom));
  CfRect item;
  bar.GetItemRect(0, &item);
  EXPECT_EQ(item.Size(), CfSize(23, 22));

  CfRect mainClient;
  editor.m_pMainFrame->GetClientRect(&mainClient);
  CfRect statusRect = RectInParent(editor.m_pMainFrame->m_wndStatusBar.m_hWnd);
  CfRect mdiRect = RectInParent(editor.m_pMainFrame->m_hWndMDIClient);
  EXPECT_EQ(statusRect.bottom, mainClient.bottom);
  EXPECT_GT(statusRect.Height(), 10);
  // The MDI client starts at 0 because the main frame has no bar at its top, and it ends exactly
  // where the status bar begins.
  EXPECT_EQ(mdiRect, CfRect(0, 0, mainClient.right, statusRect.top));

  // A hidden bar gives its room to the view.
  pFrame->ShowControlBar(&bar, FALSE);
  // ShowControlBar has already laid the frame out again, so the view's new place can be read at
  // once.
  EXPECT_EQ(RectInParent(ProbeEditor::View(pDoc)->m_hWnd).top, 0);
}

TEST(Frame, DocksABarAtAnEdgeBothAllowAndItsStatusBarHasPanes) {
  ProbeEditor editor;
  CProbeDoc* pDoc = editor.Open();
  ASSERT_NE(pDoc, nullptr);
  CProbeFrame* pFrame = ProbeEditor::Frame(pDoc);
  CfToolBar& bar = pFrame->m_wndToolBar;
  CfRect client;
  pFrame->GetClientRect(&client);
  // Of the two edges the frame now allows, DockControlBar can use the bottom one; left isn't among
  // those it picks.
  pFrame->EnableDocking(kCfBarAlignBottom | kCfBarAlignLeft);
  EXPECT_TRUE(pFrame->DockControlBar(&bar));
  EXPECT_EQ(bar.GetBarStyle() & kCfBarAlignAny, kCfBarAlignBottom);
  // The band is the lowest 30 rows. The border is still below the bar, so the bar covers the first
  // 28 of them and the frame keeps the last 2.
  EXPECT_EQ(RectInParent(bar.m_hWnd).top, client.bottom - 28 - 2);
  EXPECT_EQ(RectInParent(ProbeEditor::View(pDoc)->m_hWnd).top, 0);
  // The frame still allows bottom and left, the bar now top and right: the shared mask is 0, and
  // the refusal comes before the style is touched.
  bar.EnableDocking(kCfBarAlignTop | kCfBarAlignRight);
  EXPECT_FALSE(pFrame->DockControlBar(&bar)) << "no edge both allow";
  EXPECT_EQ(bar.GetBarStyle() & kCfBarAlignAny, kCfBarAlignBottom);

  CfStatusBar& status = editor.m_pMainFrame->m_wndStatusBar;
  // Right edges in pixels: the first pane ends at 200, and -1 stretches the second to the end of
  // the bar. Valid panes are therefore 0 and 1, and 2 is refused below.
  const int kEdges[] = {200, -1};
  ASSERT_TRUE(status.SetParts(kEdges, 2));
  EXPECT_TRUE(status.SetPaneText(1, "Compiling"));
  EXPECT_STREQ(status.GetPaneText(1), "Compiling");
  EXPECT_FALSE(status.SetPaneText(2, "nowhere"));
  EXPECT_STREQ(status.GetPaneText(2), "");
}

TEST(Frame, UpdateHandlersGreyAMenuItemAndAToolbarButton) {
  ProbeEditor editor;
  CProbeDoc* pDoc = editor.Open();
  ASSERT_NE(pDoc, nullptr);
  CProbeView* pView = ProbeEditor::View(pDoc);
  CfToolBar& bar = ProbeEditor::Frame(pDoc)->m_wndToolBar;
  // While the child is active the main frame shows the template's menu.
  HMENU hMenu = GetMenu(editor.m_pMainFrame->m_hWnd);
  // The menu was put there by the child's OnMDIActivate. If it were another one, the lookups below
  // would test the wrong items.
  ASSERT_EQ(hMenu, editor.m_pTemplate->m_hMenuShared);

  // Greyed comes first, so the second round shows that the handlers can also turn the items back
  // on.
  for (BOOL bOn : {FALSE, TRUE}) {
    SCOPED_TRACE(bOn ? "enabled by the handlers" : "greyed by the handlers");
    pView->m_bSelection = bOn;
    pDoc->m_bInsertEnabled = bOn;
    // Toolbar buttons get their state at idle time, so one idle pass is run by hand; menu items
    // are updated when their popup is about to open.
    editor.m_app.OnIdle(0);
    EXPECT_EQ(ButtonEnabled(bar, ID_PROBE_INTERPOLATE), bOn == TRUE);  // the view's handler
    EXPECT_EQ(ButtonEnabled(bar, ID_PROBE_INSERT), bOn == TRUE);       // the document's
    // Without update handlers: enabled where the route has a command handler.
    EXPECT_TRUE(ButtonEnabled(bar, 57603));             // the document's Save
    EXPECT_TRUE(ButtonEnabled(bar, ID_PROBE_COMPILE));  // the child frame's
    EXPECT_TRUE(ButtonEnabled(bar, ID_PROBE_LAUNCH));   // the main frame's

    HMENU hTools = GetSubMenu(hMenu, 2);
    // This is what the system sends just before a popup opens. The low word of lParam is the
    // popup's position, and FALSE says it isn't the window menu.
    editor.m_pMainFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hTools),
                                     MAKELPARAM(2, FALSE));
    UINT nGrey = bOn ? 0 : MF_GRAYED;
    EXPECT_EQ(GetMenuState(hTools, ID_PROBE_INSERT, MF_BYCOMMAND) & MF_GRAYED, nGrey);
    EXPECT_EQ(GetMenuState(hTools, ID_PROBE_INTERPOLATE, MF_BYCOMMAND) & MF_GRAYED, nGrey);
    EXPECT_EQ(GetMenuState(hTools, ID_PROBE_LAUNCH, MF_BYCOMMAND) & MF_GRAYED, 0u);
  }

  // The "View" items say which bars are shown; a hidden toolbar loses its check mark.
  HMENU hViewMenu = GetSubMenu(hMenu, 1);
  // The two items find their bars in different frames: the toolbar in the child, the status bar
  // one frame further out.
  ProbeEditor::Frame(pDoc)->ShowControlBar(&bar, FALSE);
  // The check marks are worked out as the popup opens, so without this message the menu would
  // still show the old state.
  editor.m_pMainFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hViewMenu),
                                   MAKELPARAM(1, FALSE));
  EXPECT_EQ(GetMenuState(hViewMenu, kCfIdToolBar, MF_BYCOMMAND) & MF_CHECKED, 0u);
  EXPECT_NE(GetMenuState(hViewMenu, kCfIdStatusBar, MF_BYCOMMAND) & MF_CHECKED, 0u);
}

TEST(Frame, CommandsTakeTheRouteViewDocumentChildFrameMainFrameApplication) {
  ProbeEditor editor;
  CProbeDoc* pDoc = editor.Open();
  ASSERT_NE(pDoc, nullptr);
  CProbeFrame* pFrame = ProbeEditor::Frame(pDoc);
  // Drops what opening the document may have logged, so that the comparison sees the commands
  // below and nothing else.
  TakeProbeCalls();
  // One command for each stop of the route, in route order, so the log also shows who answered.
  const UINT kCommands[] = {ID_PROBE_INTERPOLATE, ID_PROBE_INSERT, ID_PROBE_COMPILE,
                            ID_PROBE_LAUNCH, kCfIdHelpIndex};
  // From the main frame's menu.
  for (UINT nID : kCommands) editor.m_pMainFrame->SendMessage(WM_COMMAND, nID, 0);
  const Calls route = {"view interpolates", "doc inserts", "child frame compiles",
                       "main frame launches", "app shows help"};
  EXPECT_EQ(TakeProbeCalls(), route);
  // From the toolbar, as its buttons send them to the child frame.
  for (UINT nID : kCommands) {
    // A control's command carries its window in lParam and arrives at the child frame first, not
    // at the main frame. The same log is expected, so the starting point makes no difference.
    pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED),
                        reinterpret_cast<LPARAM>(pFrame->m_wndToolBar.m_hWnd));
  }
  EXPECT_EQ(TakeProbeCalls(), route);
}

TEST(Frame, TheStatusBarShowsTheCommandsPromptOnMenuSelect) {
  ProbeEditor editor;
  ASSERT_NE(editor.Open(), nullptr);
  // The pane starts out empty; the idle message first appears when a menu closes or a hot item is
  // left.
  EXPECT_EQ(StatusText(editor), "");
  HMENU hMenu = GetMenu(editor.m_pMainFrame->m_hWnd);
  struct Case {
    WPARAM wParam;
    // Used as a flag: 1 stands for the real menu handle, which the loop puts in, and 0 stays null
    // as in the message for a closed menu.
    LPARAM lParam;
    const char* lpszStatus;
  };
  const Case cases[] = {
      {MAKEWPARAM(ID_PROBE_INTERPOLATE, MF_HILITE), 1,
       "Interpolates smoothly between the selected colors"},
      {MAKEWPARAM(57603, MF_HILITE), 1, "Save the active document"},
      {MAKEWPARAM(2, MF_POPUP | MF_HILITE), 1, ""},  // the "Tools" popup itself
      {MAKEWPARAM(57650, MF_HILITE), 1,  // the library's own string, found last
       "Lays the windows one over the other, each caption in sight"},
      {MAKEWPARAM(57616, MF_HILITE), 1, ""},  // a command without a string
      {MAKEWPARAM(0, 0xFFFF), 0, kCfIdleMessage},    // the menu closed
  };
  for (const Case& c : cases) {
    LPARAM lParam = c.lParam != 0 ? reinterpret_cast<LPARAM>(hMenu) : 0;
    editor.m_pMainFrame->SendMessage(WM_MENUSELECT, c.wParam, lParam);
    EXPECT_EQ(StatusText(editor), c.lpszStatus);
  }
}

TEST(Frame, ToolTipsAndFlyByPromptsComeFromTheCommandsStrings) {
  ProbeEditor editor;
  CProbeDoc* pDoc = editor.Open();
  ASSERT_NE(pDoc, nullptr);
  CfToolBar& bar = ProbeEditor::Frame(pDoc)->m_wndToolBar;
  HWND hTips = bar.GetToolTips();
  ASSERT_NE(hTips, nullptr);
  // The tool tip control doesn't hold the text. Being asked for it, it sends a request for display
  // information, which CfFrameWnd::OnNotify answers from the second part of the command's string.
  // The bar's window and the command together name the tool.
  auto tip = [&](UINT nID) {
    char szText[256] = "";
    TOOLINFOA tool = {};
    tool.cbSize = sizeof(tool);
    tool.hwnd = bar.m_hWnd;
    tool.uId = nID;
    tool.lpszText = szText;
    SendMessageA(hTips, TTM_GETTEXTA, sizeof(szText), reinterpret_cast<LPARAM>(&tool));
    return std::string(szText);
  };
  EXPECT_EQ(tip(ID_PROBE_COMPILE), "Compile and Link");
  EXPECT_EQ(tip(ID_PROBE_INSERT), "Insert System Colors");
  EXPECT_EQ(tip(57603), "Save");

  // The message takes a position, not a command. Changing the hot item makes the toolbar notify
  // the frame, just as moving the mouse over the button does.
  bar.SendMessage(TB_SETHOTITEM, static_cast<WPARAM>(bar.CommandToIndex(ID_PROBE_LAUNCH)));
  EXPECT_EQ(StatusText(editor), "Launches the server executable");
  // With -1 no item is hot, which the toolbar reports as leaving, and the frame goes back to the
  // idle message.
  bar.SendMessage(TB_SETHOTITEM, static_cast<WPARAM>(-1));
  EXPECT_EQ(StatusText(editor), kCfIdleMessage);

  // Without the styles the bar says nothing.
  bar.SetBarStyle(bar.GetBarStyle() & ~(kCfBarToolTips | kCfBarFlyBy));
  EXPECT_EQ(tip(ID_PROBE_COMPILE), "");
  bar.SendMessage(TB_SETHOTITEM, static_cast<WPARAM>(bar.CommandToIndex(ID_PROBE_LAUNCH)));
  // The launch button is hot again, but without kCfBarFlyBy its prompt isn't shown and the earlier
  // text stays.
  EXPECT_EQ(StatusText(editor), kCfIdleMessage);
}

TEST(Frame, AContextMenuIsUpdatedByTheViewAndItsChoiceRoutedLikeAnyCommand) {
  ProbeEditor editor;
  CProbeDoc* pDoc = editor.Open();
  ASSERT_NE(pDoc, nullptr);
  CProbeView* pView = ProbeEditor::View(pDoc);
  CStepRunner runner;
  for (BOOL bSelection : {FALSE, TRUE}) {
    SCOPED_TRACE(bSelection ? "with a selection" : "without a selection");
    pView->m_bSelection = bSelection;
    TakeProbeCalls();
    std::vector<UINT> states;
    std::string status;
    // While the menu is open: its items' states, then the second item chosen by the keys.
    runner.Post([&] {
      // "#32768" is the system's window class for popup menus; the menu's window is needed to read
      // its handle and to send it keys.
      HWND hPopup = FindWindowA("#32768", nullptr);
      HMENU hMenu = reinterpret_cast<HMENU>(SendMessageA(hPopup, MN_GETHMENU, 0, 0));
      for (int i = 0; i < 2; ++i) states.push_back(GetMenuState(hMenu, i, MF_BYPOSITION));
      // The first key highlights the first item, the second key the second. Both are posted, so
      // the menu handles them after this step has returned.
      PostMessageA(hPopup, WM_KEYDOWN, VK_DOWN, 0);
      PostMessageA(hPopup, WM_KEYDOWN, VK_DOWN, 0);
      // Queued behind the two keys, so the status is read once the second item is highlighted. The
      // window handle is captured by value because the outer step's locals are gone by then.
      runner.Post([&, hPopup] {
        status = StatusText(editor);
        // A greyed item can be highlighted but not chosen, so without a selection the menu is
        // closed with Escape.
        PostMessageA(hPopup, WM_KEYDOWN, bSelection ? VK_RETURN : VK_ESCAPE, 0);
      });
    });
    // Doesn't return until the menu has closed, so the step had to be posted beforehand.
    pView->SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(40, 40));
    DispatchPending();  // the chosen command, posted before the menu returned
    UINT nGrey = bSelection ? 0 : MF_GRAYED;
    // Stops here if the step never ran, since the next lines index into the list.
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0] & MF_GRAYED, nGrey);
    EXPECT_EQ(states[1] & MF_GRAYED, nGrey);
    EXPECT_EQ(status, "Interpolates smoothly between the selected colors");
    // The prompt is the same in both rounds, but the command reaches the view just in the round
    // where its item was enabled.
    EXPECT_EQ(ProbeCalls(), bSelection ? Calls{"view interpolates"} : Calls{});
  }
}

}  // namespace
