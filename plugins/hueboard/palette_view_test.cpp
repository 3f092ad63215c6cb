// The palette view of the real plug-in in a frame of the editor's template: what the pointer
// is over, selections, interpolation, the colour dialog and the commands.
#include <colordlg.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/afx/testing/dialog_script.h"
#include "plugins/hueboard/palette_view_fixture.h"
#include "plugins/hueboard/resource.h"

namespace {

using PaletteView = PaletteViewTest;

constexpr char kUnchanged[] = "(unchanged)";

TEST_F(PaletteView, TheStatusBarNamesTheSquareUnderThePointer) {
  CPaletteDoc* pDoc = OpenNew();
  ASSERT_NE(pDoc, nullptr);
  CPaletteView* pView = View(pDoc);
  SetColors(pDoc, 0, {{200, 100, 255}, {1, 2, 3}});
  SetColors(pDoc, 136, {{7, 8, 9}});
  struct Case {
    int x, y;  // scene
    const char* lpszStatus;
  };
  const Case cases[] = {
      {-310, -310, "You are over color index 0  -  RGB (200,100,255)"},
      {-311, -310, "You are near color index 0"},
      {-275, -310, "You are over color index 0  -  RGB (200,100,255)"},
      {-274, -310, "You are near color index 0"},
      {-271, -310, "You are over color index 1  -  RGB (1,2,3)"},
      {0, 0, "You are near color index 136"},
      {-315, 0, "Not near any color square"},
      {0, -321, "Not near any color square"},
      {312, 0, "Not near any color square"},  // right of the last column
      {320, -310, "Not near any color square"},
      {309, 304, "You are over color index 255  -  RGB (0,0,0)"},
      {310, 305, "You are near color index 255"},
      // Below the grid: indices from 256, which have no entry: nothing is said.
      {-310, 309, kUnchanged},
      {0, 315, kUnchanged},
      {311, 320, kUnchanged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    m_editorHost.m_status = kUnchanged;
    Mouse(pView, WM_MOUSEMOVE, ClientOf(pView, c.x, c.y));
    EXPECT_EQ(m_editorHost.m_status, c.lpszStatus);
  }
}

TEST_F(PaletteView, APressDragAndReleaseSelectsTheRangeWithTheMouseCaptured) {
  CPaletteDoc* pDoc = OpenNew();
  ASSERT_NE(pDoc, nullptr);
  CPaletteView* pView = View(pDoc);
  EXPECT_EQ(CommandEnabled(pView, ID_PALETTE_EDIT_COLOR), 0);
  EXPECT_EQ(CommandEnabled(pView, ID_PALETTE_INTERPOLATE), 0);

  Mouse(pView, WM_LBUTTONDOWN, SquareCentre(pView, 5), MK_LBUTTON);
  EXPECT_EQ(CfWnd::GetCapture(), pView->m_hWnd);
  EXPECT_TRUE(pView->m_bSelecting);
  Mouse(pView, WM_MOUSEMOVE, SquareCentre(pView, 12), MK_LBUTTON);
  Mouse(pView, WM_MOUSEMOVE, SquareCentre(pView, 20), MK_LBUTTON);
  Mouse(pView, WM_LBUTTONUP, SquareCentre(pView, 20));
  EXPECT_EQ(pView->m_nSelAnchor, 5);
  EXPECT_EQ(pView->m_nSelEnd, 20);
  EXPECT_FALSE(pView->m_bSelecting);
  EXPECT_EQ(CfWnd::GetCapture(), nullptr);
  EXPECT_EQ(CommandEnabled(pView, ID_PALETTE_EDIT_COLOR), 1);
  EXPECT_EQ(CommandEnabled(pView, ID_PALETTE_INTERPOLATE), 1);

  // A press near (not over) a square inside the selection starts a new one there.
  CfPoint nearTen = ClientOf(pView, 39 * 10 - 310 - 1, -310);
  Mouse(pView, WM_LBUTTONDOWN, nearTen, MK_LBUTTON);
  Mouse(pView, WM_LBUTTONUP, nearTen);
  EXPECT_EQ(pView->m_nSelAnchor, 10);
  EXPECT_EQ(pView->m_nSelEnd, 10);

  // Moving without the button, or over no square, leaves the selection alone; a press
  // below the grid starts one whose end has no entry.
  Mouse(pView, WM_MOUSEMOVE, SquareCentre(pView, 30));
  Mouse(pView, WM_LBUTTONDOWN, ClientOf(pView, -400, 0), MK_LBUTTON);
  EXPECT_EQ(pView->m_nSelEnd, 10);
  Mouse(pView, WM_LBUTTONDOWN, ClientOf(pView, -300, 312), MK_LBUTTON);
  EXPECT_EQ(pView->m_nSelAnchor, 256);
  Mouse(pView, WM_MOUSEMOVE, SquareCentre(pView, 250), MK_LBUTTON);
  Mouse(pView, WM_LBUTTONUP, SquareCentre(pView, 250));
  EXPECT_EQ(pView->m_nSelEnd, 250);
  EXPECT_EQ(CommandEnabled(pView, ID_PALETTE_INTERPOLATE), 1);
  EXPECT_FALSE(pDoc->IsModified());
}

// The selection dragged onto a square partly outside the window: scrolled 10 pixels that way.
TEST_F(PaletteView, DraggingPastTheWindowsEdgeScrollsTenPixels) {
  CPaletteDoc* pDoc = OpenNew();
  ASSERT_NE(pDoc, nullptr);
  CPaletteView* pView = View(pDoc);
  CfRect client;
  pView->GetClientRect(&client);
  struct Case {
    const char* lpszWhat;
    int nPressed, nDraggedTo;
    CfPoint sceneTo;        // a point of the square dragged to
    CfPoint sceneAtCorner;  // the scene point at the window's top-left corner, before
    CfSize scrolled;
  };
  const Case cases[] = {
      {"up and left", 17, 0, {-300, -300}, {-280, -280}, {-10, -10}},
      {"down and right", 238, 255, {300, 300},
       {300 - client.Width() - 20, 300 - client.Height() - 20}, {10, 10}},
      {"left only", 33, 32, {-300, 39 * 2 - 300}, {-280, -300}, {-10, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpszWhat);
    pView->ScrollToPosition(CfPoint(1024 + c.sceneAtCorner.x, 1024 + c.sceneAtCorner.y));
    const CfPoint before = pView->GetScrollPosition();
    Mouse(pView, WM_LBUTTONDOWN, SquareCentre(pView, c.nPressed), MK_LBUTTON);
    const CfPoint to = ClientOf(pView, c.sceneTo.x, c.sceneTo.y);
    ASSERT_FALSE(client.PtInRect(to));
    Mouse(pView, WM_MOUSEMOVE, to, MK_LBUTTON);
    Mouse(pView, WM_LBUTTONUP, to);
    EXPECT_EQ(pView->m_nSelEnd, c.nDraggedTo);
    EXPECT_EQ(pView->GetScrollPosition(), before + c.scrolled);
  }
}

// Selections set by the mouse, then "&Interpolate" from the main frame's menu.
TEST_F(PaletteView, InterpolateRewritesTheEntriesBetweenTheEndsOfTheSelection) {
  struct Case {
    const char* lpszWhat;
    int nFirst, nLast;
    std::vector<Rgb> before;  // from nFirst on
    std::vector<Rgb> after;
    bool bChanged;
  };
  const Rgb kBlack = {0, 0, 0}, kWhite = {255, 255, 255};
  std::vector<Rgb> before5(16, Rgb{9, 9, 9}), after5;
  before5.front() = {0, 30, 255};
  before5.back() = {150, 30, 0};
  for (int k = 0; k <= 15; ++k) after5.push_back({10 * k, 30, 255 - 17 * k});
  const Case cases[] = {
      {"5 to 20", 5, 20, before5, after5, true},
      {"white to black", 0, 4, {kWhite, kBlack, kBlack, kBlack, kBlack},
       {kWhite, {192, 192, 192}, {128, 128, 128}, {64, 64, 64}, kBlack}, true},
      {"black to white, selected backwards", 4, 0, {kBlack, kBlack, kBlack, kBlack, kWhite},
       {kBlack, {63, 63, 63}, {127, 127, 127}, {191, 191, 191}, kWhite}, true},
      {"four entries", 0, 3, {kBlack, kWhite, kWhite, {30, 60, 90}},
       {kBlack, {10, 20, 30}, {20, 40, 60}, {30, 60, 90}}, true},
      {"three entries", 0, 2, {kBlack, kWhite, {30, 60, 90}}, {kBlack, kWhite, {30, 60, 90}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpszWhat);
    CPaletteDoc* pDoc = OpenNew();
    ASSERT_NE(pDoc, nullptr);
    CPaletteView* pView = View(pDoc);
    const int nLow = std::min(c.nFirst, c.nLast);
    SetColors(pDoc, nLow, c.before);
    SelectSquares(pView, c.nFirst, c.nLast);
    m_pMainFrame->SendMessage(WM_COMMAND, ID_PALETTE_INTERPOLATE);
    for (size_t i = 0; i < c.after.size(); ++i) {
      EXPECT_EQ(ColorOf(pDoc, nLow + static_cast<int>(i)), c.after[i]) << "entry " << nLow + i;
    }
    EXPECT_EQ(ColorOf(pDoc, nLow + static_cast<int>(c.after.size())), kBlack);
    EXPECT_EQ(pDoc->IsModified() != FALSE, c.bChanged);
    m_app.CloseAllDocuments();
  }
}

// A selection whose far end has no entry does not interpolate.
TEST_F(PaletteView, ASelectionEndingBelowTheGridDoesNotInterpolate) {
  CPaletteDoc* pDoc = OpenNew();
  ASSERT_NE(pDoc, nullptr);
  CPaletteView* pView = View(pDoc);
  SetColors(pDoc, 250, {{250, 250, 250}});
  Mouse(pView, WM_LBUTTONDOWN, ClientOf(pView, 0, 312), MK_LBUTTON);
  Mouse(pView, WM_MOUSEMOVE, SquareCentre(pView, 250), MK_LBUTTON);
  Mouse(pView, WM_LBUTTONUP, SquareCentre(pView, 250));
  ASSERT_EQ(pView->m_nSelAnchor, 264);
  m_pMainFrame->SendMessage(WM_COMMAND, ID_PALETTE_INTERPOLATE);
  EXPECT_EQ(ColorOf(pDoc, 251), (Rgb{0, 0, 0}));
  EXPECT_FALSE(pDoc->IsModified());
}


// A second view of the document, in a frame of its own, painted; nullptr after a failure.
CPaletteView* OpenSecondView(CfDocTemplate* pTemplate, CPaletteDoc* pDoc) {
  CfFrameWnd* pFrame = pTemplate->CreateNewFrame(pDoc);
  if (pFrame == nullptr) return nullptr;
  pTemplate->InitialUpdateFrame(pFrame, pDoc, TRUE);
  CPaletteView* pView = static_cast<CPaletteView*>(pDoc->GetView(1));
  if (pView != nullptr) pView->UpdateWindow();
  return pView;
}

// True when part of the window waits to be painted.
bool WaitsForPaint(CfWnd* pWnd) { return GetUpdateRect(pWnd->m_hWnd, nullptr, FALSE) != FALSE; }

// The colour dialog answered as a user would: the colour typed, then OK; or Cancel at once.
void AnswerColorDialog(DialogScript* pUser, const char* lpszRed, const char* lpszGreen,
                       const char* lpszBlue) {
  pUser->WithControl(COLOR_RED).WithControl(COLOR_BLUE);
  if (lpszRed == nullptr) {
    pUser->Click(IDCANCEL);
  } else {
    pUser->SetText(COLOR_RED, lpszRed).SetText(COLOR_GREEN, lpszGreen);
    pUser->SetText(COLOR_BLUE, lpszBlue).Click(IDOK);
  }
  pUser->Arm();
}

// Double-clicks (and "&Edit...") through the colour dialog, on a document with two views and
// the selection 5 to 20.
TEST_F(PaletteView, TheColourDialogSetsOneEntryOrTheWholeSelection) {
  struct Case {
    const char* lpszWhat;
    int nClicked;      // double-clicked square; -1: "&Edit..." from the menu
    const char* lpszRed;  // nullptr: Cancel
    std::vector<int> changed;
  };
  std::vector<int> selection;
  for (int i = 5; i <= 20; ++i) selection.push_back(i);
  const Case cases[] = {
      {"a square outside the selection", 30, "200", {30}},
      {"a square inside it", 7, "200", selection},
      {"Edit", -1, "200", selection},
      {"Cancel", 7, nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpszWhat);
    CPaletteDoc* pDoc = OpenNew(false);
    ASSERT_NE(pDoc, nullptr);
    CPaletteView* pView = View(pDoc);
    CPaletteView* pOther = OpenSecondView(m_pTemplate, pDoc);
    ASSERT_NE(pOther, nullptr);
    m_pMainFrame->MDIActivate(pView->GetParentFrame());
    SetColors(pDoc, 5, {{1, 1, 1}});
    SetColors(pDoc, 30, {{3, 3, 3}});
    SelectSquares(pView, 5, 20);
    pView->UpdateWindow();
    pOther->UpdateWindow();

    DialogScript user;
    AnswerColorDialog(&user, c.lpszRed, "100", "255");
    if (c.nClicked >= 0) {
      // The first click of a double-click comes as a press and a release.
      CfPoint point = SquareCentre(pView, c.nClicked);
      Mouse(pView, WM_LBUTTONDOWN, point, MK_LBUTTON);
      Mouse(pView, WM_LBUTTONUP, point);
      Mouse(pView, WM_LBUTTONDBLCLK, point, MK_LBUTTON);
    } else {
      m_pMainFrame->SendMessage(WM_COMMAND, ID_PALETTE_EDIT_COLOR);
    }
    EXPECT_TRUE(user.Finished()) << user.Problems();
    std::vector<int> changed;
    for (int i = 0; i < 256; ++i) {
      if (ColorOf(pDoc, i) == Rgb{200, 100, 255}) changed.push_back(i);
    }
    EXPECT_EQ(changed, c.changed);
    const bool bChanged = !c.changed.empty();
    EXPECT_EQ(pDoc->IsModified() != FALSE, bChanged);
    EXPECT_EQ(WaitsForPaint(pView), bChanged);
    EXPECT_EQ(WaitsForPaint(pOther), bChanged);
    if (!bChanged) {
      EXPECT_EQ(ColorOf(pDoc, 5), (Rgb{1, 1, 1}));
    }
    m_app.CloseAllDocuments();
  }
}

// Runs *pStep once from the next message loop of this thread: a thread timer's message,
// which the popup menu's own loop dispatches while the menu is open.
std::function<void()>* g_pNextStep = nullptr;

void CALLBACK RunNextStep(HWND /*hWnd*/, UINT /*message*/, UINT_PTR nID, DWORD /*dwTime*/) {
  KillTimer(nullptr, nID);
  (*g_pNextStep)();
}

void RunInsideNextLoop(std::function<void()>* pStep) {
  g_pNextStep = pStep;
  SetTimer(nullptr, 0, USER_TIMER_MINIMUM, RunNextStep);
}

TEST_F(PaletteView, TheContextMenuOffersTheSelectionCommandsAsTheirUpdateHandlersSay) {
  CPaletteDoc* pDoc = OpenNew();
  ASSERT_NE(pDoc, nullptr);
  CPaletteView* pView = View(pDoc);
  SetColors(pDoc, 0, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {30, 60, 90}});
  for (bool bSelection : {false, true}) {
    SCOPED_TRACE(bSelection ? "with a selection" : "without one");
    if (bSelection) SelectSquares(pView, 0, 3);
    std::vector<std::string> items;
    std::vector<UINT> states;
    // While the menu is open: its items, then the second chosen from the keyboard.
    std::function<void()> look = [&] {
      HWND hPopup = FindWindowA("#32768", nullptr);
      HMENU hMenu = reinterpret_cast<HMENU>(SendMessageA(hPopup, MN_GETHMENU, 0, 0));
      for (int i = 0; i < GetMenuItemCount(hMenu); ++i) {
        char szText[64] = "";
        GetMenuStringA(hMenu, i, szText, sizeof(szText), MF_BYPOSITION);
        items.push_back(szText);
        states.push_back(GetMenuState(hMenu, i, MF_BYPOSITION) & MF_GRAYED);
      }
      PostMessageA(hPopup, WM_KEYDOWN, VK_DOWN, 0);
      PostMessageA(hPopup, WM_KEYDOWN, VK_DOWN, 0);
      PostMessageA(hPopup, WM_KEYDOWN, bSelection ? VK_RETURN : VK_ESCAPE, 0);
    };
    RunInsideNextLoop(&look);
    Mouse(pView, WM_RBUTTONDOWN, SquareCentre(pView, 40), MK_RBUTTON);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    EXPECT_EQ(items, (std::vector<std::string>{"&Edit...", "&Interpolate"}));
    const UINT nGrey = bSelection ? 0 : MF_GRAYED;
    EXPECT_EQ(states, (std::vector<UINT>{nGrey, nGrey}));
    EXPECT_EQ(pView->m_nSelAnchor, bSelection ? 0 : -1) << "the menu keeps the selection";
    EXPECT_EQ(ColorOf(pDoc, 1), (bSelection ? Rgb{10, 20, 30} : Rgb{0, 0, 0}));
  }
}

}  // namespace
