/*
 * Checks how a CfWnd object gets messages through its class's message map and how it is tied to a
 * window handle. The probe classes push a line into m_calls from their handlers; the tests send
 * messages to real windows and compare that log, in order, with what they expect. The later tests
 * cover mouse capture, subclassing, and which of object and window outlives the other. The objects
 * live on the stack, so their logs can still be read after the window is destroyed.
 */
#include "platform/afx/cf_wnd.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/afx/testing/ui_driver.h"

namespace {

// Messages from WM_APP up are private to an application, so a system class such as EDIT does
// nothing with them and answers 0.
constexpr UINT kPing = WM_APP + 1;
constexpr UINT kEcho = WM_APP + 2;
constexpr int kApplyButton = 101;
constexpr int kNameEdit = 102;
constexpr int kSaveCommand = 57603;
constexpr int kFirstTool = 45000;
constexpr int kLastTool = 45099;

class CProbeWnd : public CfWnd {
 public:
  std::vector<std::string> m_calls;

 protected:
  // The sum shows that both parameters arrived and that the result went back to the sender: 2 and
  // 3 give 5.
  LRESULT OnPing(WPARAM wParam, LPARAM lParam) {
    m_calls.push_back("ping");
    return static_cast<LRESULT>(wParam + lParam);
  }
  LRESULT OnEcho(WPARAM wParam, LPARAM /*lParam*/) {
    m_calls.push_back("echo");
    return static_cast<LRESULT>(wParam);
  }
  void OnApply() { m_calls.push_back("apply"); }
  void OnNameChanged() { m_calls.push_back("name changed"); }
  void OnSave() { m_calls.push_back("save"); }
  void OnTool() { m_calls.push_back("tool"); }
  // Does not delete the object, which the test still reads after DestroyWindow.
  void PostNcDestroy() override { m_calls.push_back("destroyed"); }

  CF_DECLARE_MESSAGE_MAP()
};

CF_BEGIN_MESSAGE_MAP(CProbeWnd, CfWnd)
CF_ON_MESSAGE(kPing, OnPing)
CF_ON_MESSAGE(kEcho, OnEcho)
CF_ON_BN_CLICKED(kApplyButton, OnApply)
CF_ON_EN_CHANGE(kNameEdit, OnNameChanged)
CF_ON_COMMAND(kSaveCommand, OnSave)
CF_ON_COMMAND_RANGE(kFirstTool, kLastTool, OnTool)
CF_END_MESSAGE_MAP()

// Its own map first: its ping handler hides the base's, the rest is the base's.
class CDerivedProbeWnd : public CProbeWnd {
 protected:
  // The fixed 99 cannot be mistaken for the base handler's sum, which is 5 for the same message.
  LRESULT OnOwnPing(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    m_calls.push_back("own ping");
    return 99;
  }
  CF_DECLARE_MESSAGE_MAP()
};

CF_BEGIN_MESSAGE_MAP(CDerivedProbeWnd, CProbeWnd)
CF_ON_MESSAGE(kPing, OnOwnPing)
CF_END_MESSAGE_MAP()

// Each typed entry, its handler noting what it was given.
class CTypedProbeWnd : public CfWnd {
 public:
  std::vector<std::string> m_calls;

 protected:
  void Note(const std::string& what) { m_calls.push_back(what); }
  void NoteMouse(const char* lpszName, UINT nFlags, CfPoint point) {
    Note(std::string(lpszName) + " " + std::to_string(nFlags) + " (" + std::to_string(point.x) +
         "," + std::to_string(point.y) + ")");
  }
  // The base's result is passed on because -1 from WM_CREATE would make the window's creation
  // fail.
  int OnCreate(CREATESTRUCTA* pCreate) {
    Note(std::string("create ") + pCreate->lpszName);
    return CfWnd::OnCreate(pCreate);
  }
  void OnMouseMove(UINT nFlags, CfPoint point) { NoteMouse("move", nFlags, point); }
  void OnLButtonDown(UINT nFlags, CfPoint point) { NoteMouse("ldown", nFlags, point); }
  void OnLButtonUp(UINT nFlags, CfPoint point) { NoteMouse("lup", nFlags, point); }
  void OnLButtonDblClk(UINT nFlags, CfPoint point) { NoteMouse("ldbl", nFlags, point); }
  void OnRButtonDown(UINT nFlags, CfPoint point) { NoteMouse("rdown", nFlags, point); }
  void OnRButtonUp(UINT nFlags, CfPoint point) { NoteMouse("rup", nFlags, point); }
  // A timer repeats until it is killed, so stopping it at the first tick keeps further ticks out
  // of the log.
  void OnTimer(UINT_PTR nIDEvent) {
    Note("timer " + std::to_string(nIDEvent));
    KillTimer(nIDEvent);
  }
  void OnSize(UINT /*nType*/, int cx, int cy) {
    Note("size " + std::to_string(cx) + "x" + std::to_string(cy));
  }
  void OnContextMenu(HWND hWnd, CfPoint point) {
    Note(std::string(hWnd == m_hWnd ? "context self" : "context other") + " (" +
         std::to_string(point.x) + "," + std::to_string(point.y) + ")");
  }
  // BeginPaint validates the update region, without which WM_PAINT would come again and again. It
  // also sends WM_ERASEBKGND when an erase is due, so "erase" is logged before "paint".
  void OnPaint() {
    PAINTSTRUCT ps;
    BeginPaint(m_hWnd, &ps);
    EndPaint(m_hWnd, &ps);
    Note("paint");
  }
  BOOL OnEraseBkgnd(HDC hDC) {
    Note(hDC != nullptr ? "erase" : "erase without DC");
    return TRUE;
  }
  // What is put into *pResult becomes the result of the WM_NOTIFY message, so the sender sees 42.
  void OnItemChanged(NMHDR* pNotify, LRESULT* pResult) {
    Note("notify " + std::to_string(pNotify->idFrom));
    *pResult = 42;
  }
  // The text is noted first; Default() then stores it, and without that call the window would keep
  // its old title.
  LRESULT OnSetText(WPARAM /*wParam*/, LPARAM lParam) {
    Note(std::string("set text ") + reinterpret_cast<const char*>(lParam));
    return Default();  // the window's own handling of this very message
  }
  CF_DECLARE_MESSAGE_MAP()
};

constexpr int kListID = 1201;

CF_BEGIN_MESSAGE_MAP(CTypedProbeWnd, CfWnd)
CF_ON_WM_CREATE()
CF_ON_WM_MOUSEMOVE()
CF_ON_WM_LBUTTONDOWN()
CF_ON_WM_LBUTTONUP()
CF_ON_WM_LBUTTONDBLCLK()
CF_ON_WM_RBUTTONDOWN()
CF_ON_WM_RBUTTONUP()
CF_ON_WM_TIMER()
CF_ON_WM_SIZE()
CF_ON_WM_CONTEXTMENU()
CF_ON_WM_PAINT()
CF_ON_WM_ERASEBKGND()
CF_ON_NOTIFY(LVN_ITEMCHANGED, kListID, OnItemChanged)
CF_ON_MESSAGE(WM_SETTEXT, OnSetText)
CF_END_MESSAGE_MAP()

HWND CreateChild(const char* lpszClass, int nID, HWND hParent) {
  // For a child window the menu parameter carries the control ID, which the child sends back to
  // its parent in WM_COMMAND. The cast through INT_PTR widens the int to the size of a handle.
  return CreateWindowExA(0, lpszClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 80, 20, hParent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(nID)),
                         GetModuleHandleA(nullptr), nullptr);
}

std::vector<std::string> Calls(std::initializer_list<const char*> calls) {
  return std::vector<std::string>(calls.begin(), calls.end());
}

TEST(MessageMap, RoutesMessagesCommandsAndNotificationsToTheirHandlers) {
  CProbeWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "Probe", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, 0));
  EXPECT_EQ(CfWnd::FromHandle(wnd.m_hWnd), &wnd);
  EXPECT_EQ(wnd.SendMessage(kPing, 2, 3), 5);

  HWND hButton = CreateChild("BUTTON", kApplyButton, wnd.m_hWnd);
  HWND hEdit = CreateChild("EDIT", kNameEdit, wnd.m_hWnd);
  ASSERT_NE(hButton, nullptr);
  ASSERT_NE(hEdit, nullptr);
  SendMessageA(hButton, BM_CLICK, 0, 0);  // the button itself notifies its parent
  // A single-line edit sends EN_CHANGE for text set by a program too, so no typing is needed.
  SetWindowTextA(hEdit, "tonepress.exe");
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(kSaveCommand, 0), 0);  // a menu
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(kSaveCommand, 1), 0);  // an accelerator
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(45050, 0), 0);         // inside the range
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(45100, 0), 0);         // beyond it: nobody
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(kApplyButton, BN_DOUBLECLICKED),
                  reinterpret_cast<LPARAM>(hButton));           // another code: nobody
  // The two "save" entries are the menu and the accelerator, and the one "tool" is 45050. Neither
  // 45100 nor the double click left a line.
  EXPECT_EQ(wnd.m_calls, Calls({"ping", "apply", "name changed", "save", "save", "tool"}));

  // What no entry takes is the window's default handling.
  wnd.SetWindowText("Renamed");
  EXPECT_STREQ(wnd.GetWindowText(), "Renamed");

  // Copied first, because destroying the window clears m_hWnd.
  HWND hWnd = wnd.m_hWnd;
  EXPECT_TRUE(wnd.DestroyWindow());
  EXPECT_EQ(wnd.m_calls.back(), "destroyed");
  EXPECT_EQ(wnd.m_hWnd, nullptr);
  EXPECT_EQ(CfWnd::FromHandle(hWnd), nullptr);
  // Child windows are destroyed together with their parent.
  EXPECT_FALSE(IsWindow(hButton));
}

// The ping stops at the derived map and gives 99, not 5; the echo and the save command are not in
// that map and are found in the base's.
TEST(MessageMap, ADerivedMapComesBeforeItsBasesMap) {
  CDerivedProbeWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "Derived", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                           nullptr, 0));
  EXPECT_EQ(wnd.SendMessage(kPing, 2, 3), 99);
  EXPECT_EQ(wnd.SendMessage(kEcho, 7, 0), 7);
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(kSaveCommand, 0), 0);
  EXPECT_EQ(wnd.m_calls, Calls({"own ping", "echo", "save"}));
}

TEST(MessageMap, TypedEntriesTakeTheMessagesParametersApart) {
  CTypedProbeWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "Typed", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, 0));
  // The window is created hidden, so no size has been logged yet.
  EXPECT_EQ(wnd.m_calls, std::vector<std::string>{"create Typed"});
  wnd.m_calls.clear();

  struct Mouse {
    UINT message;
    WPARAM nFlags;
    // Mouse coordinates are signed 16-bit halves of lParam. The entry must extend the sign: -5
    // read as unsigned would come out as 65531.
    short x, y;
    const char* lpszCall;
  };
  // The flags are logged as a number: MK_LBUTTON | MK_SHIFT is 1 + 4 = 5, and MK_RBUTTON |
  // MK_CONTROL is 2 + 8 = 10.
  const Mouse mice[] = {
      {WM_MOUSEMOVE, MK_LBUTTON, 10, 20, "move 1 (10,20)"},
      {WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, 0, 0, "ldown 5 (0,0)"},
      {WM_LBUTTONUP, 0, -5, -7, "lup 0 (-5,-7)"},  // outside, while captured
      {WM_LBUTTONDBLCLK, MK_LBUTTON, 299, 1, "ldbl 1 (299,1)"},
      {WM_RBUTTONDOWN, MK_RBUTTON | MK_CONTROL, 3, 4, "rdown 10 (3,4)"},
      {WM_RBUTTONUP, 0, 3, 4, "rup 0 (3,4)"},
  };
  for (const Mouse& mouse : mice) {
    wnd.SendMessage(mouse.message, mouse.nFlags, MAKELPARAM(mouse.x, mouse.y));
    EXPECT_EQ(wnd.m_calls.back(), mouse.lpszCall);
  }
  // Windows sends the position (-1,-1) when the context menu is asked for from the keyboard, so it
  // must arrive unchanged.
  wnd.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(wnd.m_hWnd), MAKELPARAM(-1, -1));
  EXPECT_EQ(wnd.m_calls.back(), "context self (-1,-1)");

  // A plain STATIC is enough as the source, since the notification is filled in by hand and
  // matched by its ID and code.
  HWND hList = CreateChild("STATIC", kListID, wnd.m_hWnd);
  NMHDR notify = {hList, kListID, static_cast<UINT>(LVN_ITEMCHANGED)};
  EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, kListID, reinterpret_cast<LPARAM>(&notify)), 42);
  EXPECT_EQ(wnd.m_calls.back(), "notify 1201");
  notify.code = static_cast<UINT>(LVN_ITEMCHANGING);  // another code: nobody
  EXPECT_EQ(wnd.SendMessage(WM_NOTIFY, kListID, reinterpret_cast<LPARAM>(&notify)), 0);
  EXPECT_EQ(wnd.m_calls.back(), "notify 1201");

  wnd.SetWindowText("Renamed");
  EXPECT_EQ(wnd.m_calls.back(), "set text Renamed");
  EXPECT_STREQ(wnd.GetWindowText(), "Renamed");

  wnd.m_calls.clear();
  wnd.ShowWindow(SW_SHOW);
  wnd.MoveWindow(0, 0, 320, 240);
  CfRect client;
  wnd.GetClientRect(&client);
  // Built from the real client area, because borders and caption take a part of the 320x240 that
  // varies with the system's settings. The log is searched, not just its end, as showing and
  // moving can log other calls around it.
  std::string size = "size " + std::to_string(client.Width()) + "x" +
                     std::to_string(client.Height());
  EXPECT_NE(std::find(wnd.m_calls.begin(), wnd.m_calls.end(), size), wnd.m_calls.end());

  wnd.m_calls.clear();
  wnd.Invalidate(TRUE);
  // UpdateWindow sends WM_PAINT at once instead of leaving it to the message loop, so the log is
  // complete when it returns.
  wnd.UpdateWindow();
  EXPECT_EQ(wnd.m_calls, (std::vector<std::string>{"erase", "paint"}));

  ASSERT_EQ(wnd.SetTimer(997, 1), 997u);
  // The condition reads back(), so the log must not be cleared between the paint step and this
  // wait.
  EXPECT_TRUE(PumpMessagesUntil([&] { return wnd.m_calls.back() == "timer 997"; }));
  EXPECT_FALSE(wnd.KillTimer(997)) << "the handler stopped it";
}

TEST(MouseCapture, TheWindowHoldsTheCaptureUntilReleased) {
  CfWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "Capture", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100,
                           100, nullptr, 0));
  wnd.SetCapture();
  EXPECT_EQ(CfWnd::GetCapture(), wnd.m_hWnd);
  EXPECT_TRUE(CfWnd::ReleaseCapture());
  EXPECT_EQ(CfWnd::GetCapture(), nullptr);
}

TEST(Subclassing, PutsTheObjectInFrontOfAWindowsOwnProcedureAndTakesItAway) {
  HWND hEdit = CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(hEdit, nullptr);
  {
    // The inner block ends while the edit is still subclassed, so the probe's destructor has to
    // put the edit's own procedure back.
    CProbeWnd probe;
    ASSERT_TRUE(probe.SubclassWindow(hEdit));
    CProbeWnd second;
    EXPECT_FALSE(second.SubclassWindow(hEdit)) << "a window has one object";
    EXPECT_EQ(SendMessageA(hEdit, kPing, 1, 1), 2);
    // The edit's own procedure still does the rest.
    SetWindowTextA(hEdit, "typed");
    EXPECT_EQ(SendMessageA(hEdit, EM_GETLIMITTEXT, 0, 0) > 0, true);
    EXPECT_EQ(WindowText(hEdit), "typed");
    EXPECT_EQ(probe.UnsubclassWindow(), hEdit);
    EXPECT_EQ(SendMessageA(hEdit, kPing, 1, 1), 0);
    // One ping only: the one sent after UnsubclassWindow went to the edit's own procedure.
    EXPECT_EQ(probe.m_calls, Calls({"ping"}));

    ASSERT_TRUE(probe.SubclassWindow(hEdit));
  }
  // The object is gone: the window works on without it.
  EXPECT_TRUE(IsWindow(hEdit));
  EXPECT_EQ(CfWnd::FromHandle(hEdit), nullptr);
  EXPECT_EQ(SendMessageA(hEdit, kPing, 1, 1), 0);
  DestroyWindow(hEdit);
}

// The opposite of subclassing: a window made by CreateEx goes away with its object, while a
// subclassed one stays.
TEST(Subclassing, AnObjectDestroysTheWindowItCreated) {
  HWND hWnd = nullptr;
  {
    CProbeWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, "EDIT", "", WS_POPUP, 0, 0, 100, 20, nullptr, 0));
    hWnd = wnd.m_hWnd;
    // The window is of the system class EDIT, yet the map comes first: 4 + 5 = 9.
    EXPECT_EQ(SendMessageA(hWnd, kPing, 4, 5), 9);
    EXPECT_FALSE(wnd.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 1, 1, nullptr, 0))
        << "a second window for one object";
  }
  EXPECT_FALSE(IsWindow(hWnd));
}

}  // namespace
