#include "platform/afx/cf_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/afx/testing/ui_driver.h"

namespace {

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
  LRESULT OnOwnPing(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    m_calls.push_back("own ping");
    return 99;
  }
  CF_DECLARE_MESSAGE_MAP()
};

CF_BEGIN_MESSAGE_MAP(CDerivedProbeWnd, CProbeWnd)
CF_ON_MESSAGE(kPing, OnOwnPing)
CF_END_MESSAGE_MAP()

HWND CreateChild(const char* lpszClass, int nID, HWND hParent) {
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
  SetWindowTextA(hEdit, "tonepress.exe");
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(kSaveCommand, 0), 0);  // a menu
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(kSaveCommand, 1), 0);  // an accelerator
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(45050, 0), 0);         // inside the range
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(45100, 0), 0);         // beyond it: nobody
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(kApplyButton, BN_DOUBLECLICKED),
                  reinterpret_cast<LPARAM>(hButton));           // another code: nobody
  EXPECT_EQ(wnd.m_calls, Calls({"ping", "apply", "name changed", "save", "save", "tool"}));

  // What no entry takes is the window's default handling.
  wnd.SetWindowText("Renamed");
  EXPECT_STREQ(wnd.GetWindowText(), "Renamed");

  HWND hWnd = wnd.m_hWnd;
  EXPECT_TRUE(wnd.DestroyWindow());
  EXPECT_EQ(wnd.m_calls.back(), "destroyed");
  EXPECT_EQ(wnd.m_hWnd, nullptr);
  EXPECT_EQ(CfWnd::FromHandle(hWnd), nullptr);
  EXPECT_FALSE(IsWindow(hButton));
}

TEST(MessageMap, ADerivedMapComesBeforeItsBasesMap) {
  CDerivedProbeWnd wnd;
  ASSERT_TRUE(wnd.CreateEx(0, nullptr, "Derived", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                           nullptr, 0));
  EXPECT_EQ(wnd.SendMessage(kPing, 2, 3), 99);
  EXPECT_EQ(wnd.SendMessage(kEcho, 7, 0), 7);
  wnd.SendMessage(WM_COMMAND, MAKEWPARAM(kSaveCommand, 0), 0);
  EXPECT_EQ(wnd.m_calls, Calls({"own ping", "echo", "save"}));
}

TEST(Subclassing, PutsTheObjectInFrontOfAWindowsOwnProcedureAndTakesItAway) {
  HWND hEdit = CreateWindowExA(0, "EDIT", "", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(hEdit, nullptr);
  {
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
    EXPECT_EQ(probe.m_calls, Calls({"ping"}));

    ASSERT_TRUE(probe.SubclassWindow(hEdit));
  }
  // The object is gone: the window works on without it.
  EXPECT_TRUE(IsWindow(hEdit));
  EXPECT_EQ(CfWnd::FromHandle(hEdit), nullptr);
  EXPECT_EQ(SendMessageA(hEdit, kPing, 1, 1), 0);
  DestroyWindow(hEdit);
}

TEST(Subclassing, AnObjectDestroysTheWindowItCreated) {
  HWND hWnd = nullptr;
  {
    CProbeWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, "EDIT", "", WS_POPUP, 0, 0, 100, 20, nullptr, 0));
    hWnd = wnd.m_hWnd;
    EXPECT_EQ(SendMessageA(hWnd, kPing, 4, 5), 9);
    EXPECT_FALSE(wnd.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 1, 1, nullptr, 0))
        << "a second window for one object";
  }
  EXPECT_FALSE(IsWindow(hWnd));
}

}  // namespace
