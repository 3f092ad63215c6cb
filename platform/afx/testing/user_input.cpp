/*
 * Feeds real mouse and keyboard input to windows of this thread and records the menus and dialogs
 * that open in response. The input goes through SendInput to whatever is in front, so BringToFront
 * belongs before a click or a key press. While a MenuWatch lives, its hooks note the popup shown
 * when a menu loop goes idle, then press the next queued key or, with none left, end the menu.
 * Dialogs that activate meanwhile have their captions kept and get Escape. Timers end a menu or
 * dialog that would otherwise stay open.
 */
#include "platform/afx/testing/user_input.h"

#include "platform/afx/testing/ui_driver.h"

namespace {

// Hook and timer procedures receive no pointer of the caller's, so they reach the watch through
// this one and do nothing for it when it is nullptr.
MenuWatch* g_pWatch = nullptr;  // the watch of this thread, or nullptr

INPUT KeyInput(WORD nKey, bool bUp) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = nKey;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(nKey, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = bUp ? KEYEVENTF_KEYUP : 0;
  return input;
}

BOOL CALLBACK FindShownPopup(HWND hWnd, LPARAM lParam) {
  // The windows come topmost first: the first popup shown is the innermost one.
  if (!IsWindowVisible(hWnd) || WindowClass(hWnd) != "#32768") return TRUE;
  *reinterpret_cast<HWND*>(lParam) = hWnd;
  // Stops the enumeration, so that an outer popup cannot replace the innermost; with none shown,
  // the caller's nullptr stays.
  return FALSE;
}

// Cancels a dialog of the thread as its Cancel button would, without the keyboard.
BOOL CALLBACK CancelShownDialog(HWND hWnd, LPARAM /*lParam*/) {
  if (IsWindowVisible(hWnd) && WindowClass(hWnd) == "#32770") {
    // Posted, not sent, so that the dialog's handler does not run inside the enumeration.
    PostMessageA(hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  }
  return TRUE;
}

}  // namespace

void ClickAt(POINT ptScreen) {
  // The size of the primary monitor, which absolute positions span here. Positions are rounded up
  // so that scaling back finds the same pixel: x = 100 at width 1920 gives 3414, which scales back
  // to 100.02; 3413 would give 99.99, pixel 99.
  const int nWidth = GetSystemMetrics(SM_CXSCREEN);
  const int nHeight = GetSystemMetrics(SM_CYSCREEN);
  INPUT inputs[3] = {};
  for (INPUT& input : inputs) input.type = INPUT_MOUSE;
  // Absolute positions run from 0 to 65535 across the screen.
  inputs[0].mi.dx = (ptScreen.x * 65536 + nWidth - 1) / nWidth;
  inputs[0].mi.dy = (ptScreen.y * 65536 + nHeight - 1) / nHeight;
  inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(3, inputs, sizeof(INPUT));
}

POINT MiddleOf(const RECT& rc) { return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}; }

// Modifiers go down in the order given and come up in reverse: S with Ctrl and Shift is Ctrl,
// Shift, S down, then S, Shift, Ctrl up. A single SendInput call keeps other input from slipping
// in between.
void PressKey(WORD nKey, std::initializer_list<WORD> modifiers) {
  std::vector<INPUT> inputs;
  for (WORD nModifier : modifiers) inputs.push_back(KeyInput(nModifier, false));
  inputs.push_back(KeyInput(nKey, false));
  inputs.push_back(KeyInput(nKey, true));
  for (auto it = modifiers.end(); it != modifiers.begin();) inputs.push_back(KeyInput(*--it, true));
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

bool DispatchQueuedMessages() {
  // Posted messages are taken in order, so once the marker comes back, those posted before it have
  // been dispatched.
  const UINT nMarker = RegisterWindowMessageA("DispatchQueuedMessages");
  if (nMarker == 0 || !PostThreadMessageA(GetCurrentThreadId(), nMarker, 0, 0)) return false;
  const DWORD nStart = GetTickCount();
  for (;;) {
    MSG msg;
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.hwnd == nullptr && msg.message == nMarker) return true;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
      continue;
    }
    // Unsigned subtraction gives the right span even when the tick count wraps to 0.
    const DWORD nElapsed = GetTickCount() - nStart;
    if (nElapsed >= 10000) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10000 - nElapsed, QS_ALLINPUT);
  }
}

bool BringToFront(HWND hWnd) {
  ShowWindow(hWnd, SW_SHOW);
  SetForegroundWindow(hWnd);
  SetActiveWindow(hWnd);
  // Being active is not enough: keys go to the focus window, so that must be hWnd or lie below it.
  return PumpMessagesUntil([hWnd] {
           HWND hFocus = GetFocus();
           return GetActiveWindow() == hWnd && (hFocus == hWnd || IsChild(hWnd, hFocus));
         }) &&
         DispatchQueuedMessages();
}

RECT MenuBarItemRect(HWND hWnd, int nPos) {
  RECT rc = {};
  if (!GetMenuItemRect(hWnd, GetMenu(hWnd), static_cast<UINT>(nPos), &rc)) rc = RECT{};
  return rc;
}

std::vector<std::string> MenuWatch::Popup::Texts() const {
  std::vector<std::string> texts;
  for (const Item& item : items) texts.push_back(item.text);
  return texts;
}

MenuWatch::MenuWatch() {
  g_pWatch = this;

  const DWORD nThread = GetCurrentThreadId();
  m_hCallHook = SetWindowsHookExA(WH_CALLWNDPROC, CallWndProc, nullptr, nThread);
  m_hCbtHook = SetWindowsHookExA(WH_CBT, CbtProc, nullptr, nThread);
  m_nWatchdog = SetTimer(nullptr, 0, 15000, Watchdog);
}

void CALLBACK MenuWatch::Watchdog(HWND /*hWnd*/, UINT /*nMessage*/, UINT_PTR /*nID*/,
                                  DWORD /*nTime*/) {
  if (g_pWatch == nullptr || g_pWatch->m_bTimedOut) return;
  g_pWatch->m_bTimedOut = true;
  EndMenu();
}

void CALLBACK MenuWatch::DialogWatchdog(HWND /*hWnd*/, UINT /*nMessage*/, UINT_PTR nID,
                                        DWORD /*nTime*/) {
  // A timer repeats until killed; this one is to fire once.
  KillTimer(nullptr, nID);
  if (g_pWatch == nullptr || g_pWatch->m_nDialogWatchdog != nID) return;
  g_pWatch->m_nDialogWatchdog = 0;
  EnumThreadWindows(GetCurrentThreadId(), CancelShownDialog, 0);
}

MenuWatch::~MenuWatch() {
  if (m_nWatchdog != 0) KillTimer(nullptr, m_nWatchdog);
  if (m_nDialogWatchdog != 0) KillTimer(nullptr, m_nDialogWatchdog);
  if (m_hCallHook != nullptr) UnhookWindowsHookEx(m_hCallHook);
  if (m_hCbtHook != nullptr) UnhookWindowsHookEx(m_hCbtHook);
  if (g_pWatch == this) g_pWatch = nullptr;
}

MenuWatch& MenuWatch::ThenPress(WORD nKey) {
  m_keys.push_back(nKey);
  return *this;
}

void MenuWatch::OnMenuIdle() {
  HWND hShown = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindShownPopup, reinterpret_cast<LPARAM>(&hShown));
  HMENU hMenu = hShown != nullptr ? reinterpret_cast<HMENU>(SendMessageA(hShown, MN_GETHMENU, 0, 0))
                                  : nullptr;
  // After a key, the loop may wait once more before the key has reached it.
  if (m_bKeyPressed && hMenu == m_popups.back().hMenu) return;
  m_bKeyPressed = false;
  Popup popup;
  popup.hMenu = hMenu;
  for (int nPos = 0; hMenu != nullptr && nPos < GetMenuItemCount(hMenu); ++nPos) {
    char szText[128] = "";
    GetMenuStringA(hMenu, static_cast<UINT>(nPos), szText, sizeof szText, MF_BYPOSITION);
    Item item;
    // An item that opens a submenu has no command ID and yields 0xFFFFFFFF.
    item.nID = GetMenuItemID(hMenu, nPos);
    item.nState = GetMenuState(hMenu, static_cast<UINT>(nPos), MF_BYPOSITION);
    item.text = (item.nState & MF_SEPARATOR) != 0 ? "-" : szText;
    popup.items.push_back(item);
  }
  m_popups.push_back(popup);
  if (m_nNextKey < m_keys.size()) {
    m_bKeyPressed = true;
    PressKey(m_keys[m_nNextKey++]);
  } else {
    EndMenu();
  }
}

LRESULT CALLBACK MenuWatch::CallWndProc(int nCode, WPARAM wParam, LPARAM lParam) {
  MenuWatch* pWatch = g_pWatch;
  if (nCode == HC_ACTION && pWatch != nullptr) {
    const CWPSTRUCT* pMessage = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // The menu loop sends this to its owner when its queue is empty, so the popup is already up.
    if (pMessage->message == WM_ENTERIDLE && pMessage->wParam == MSGF_MENU) {
      pWatch->OnMenuIdle();
    } else if (pMessage->message == WM_EXITMENULOOP) {
      ++pWatch->m_nLoopsEnded;
    }
  }
  return CallNextHookEx(nullptr, nCode, wParam, lParam);
}

LRESULT CALLBACK MenuWatch::CbtProc(int nCode, WPARAM wParam, LPARAM lParam) {
  MenuWatch* pWatch = g_pWatch;
  if (nCode == HCBT_ACTIVATE && pWatch != nullptr) {
    HWND hWnd = reinterpret_cast<HWND>(wParam);
    if (WindowClass(hWnd) == "#32770") {
      pWatch->m_dialogs.push_back(WindowText(hWnd));
      PressKey(VK_ESCAPE);  // reaches the dialog once it is active
      // The key goes where the system's focus is: should another program's window take it
      // meanwhile, the dialog is cancelled by its Cancel command, so that the test goes on.
      if (pWatch->m_nDialogWatchdog == 0) {
        pWatch->m_nDialogWatchdog = SetTimer(nullptr, 0, 5000, DialogWatchdog);
      }
    }
  }
  return CallNextHookEx(nullptr, nCode, wParam, lParam);
}
