// Test helpers for what a user does with the mouse and the keyboard. The input goes through
// SendInput, which Wine's X11 driver hands to the X server (XTest): it comes back as the
// events of a real device, so the pointer's window is hit-tested and the keys go to the window
// with the focus, as for a person at the screen. The tests that use these take the display
// one at a time (ctest's resource lock "display").
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>
#include <vector>

// Moves the pointer to ptScreen (screen coordinates) and clicks the left button there.
void ClickAt(POINT ptScreen);
// The middle of rc.
POINT MiddleOf(const RECT& rc);
// Presses and releases nKey while the keys of modifiers (VK_MENU, VK_CONTROL, VK_SHIFT) are
// held down, as a person types a shortcut.
void PressKey(WORD nKey, std::initializer_list<WORD> modifiers = {});

// Dispatches the messages posted to this thread so far (a window that closed may leave some
// for its owner, which would end the next menu at once). Returns false when they were not
// all through within 10 seconds.
bool DispatchQueuedMessages();

// Shows hWnd (a top-level window of this thread), brings it to the front and dispatches
// messages until it is the active window and the focus is on it or below it, and the
// messages queued then are dispatched. Returns false when that did not happen within 10
// seconds.
bool BringToFront(HWND hWnd);

// The rectangle of item nPos of hWnd's menu bar on the screen; empty when there is none.
RECT MenuBarItemRect(HWND hWnd, int nPos);

// MenuWatch: watches the menus of this thread while it lives. Each time a menu loop waits for
// input, the popup menu that has dropped down (window class "#32768") is read: its items'
// texts, IDs and states. Then the next key given to ThenPress is pressed inside the loop, or,
// when none is left, the menu is closed. Each key must drop another popup down or end the
// menu: the next popup is read when the loop waits with another one shown. A dialog (window class
// "#32770") that is activated meanwhile is recorded by its caption and cancelled by the Esc key, so
// that a menu that does what it should not makes the test fail instead of hang (should the key
// miss it, its Cancel command is sent 5 seconds later); so does a watchdog that closes a menu
// still open 15 seconds after the watch began.
//
//   MenuWatch watch;
//   ClickAt(MiddleOf(MenuBarItemRect(hFrame, 0)));
//   PumpMessagesUntil([&] { return watch.MenuLoopsEnded() > 0; });
//   EXPECT_EQ(watch.Popups()[0].Texts(), ...);
class MenuWatch {
 public:
  struct Item {
    std::string text;  // as the menu has it, "&" and "\t" included; "-" for a separator
    UINT nID;          // the command; 0 for a separator, -1 for a popup
    UINT nState;       // GetMenuState's flags (MF_GRAYED, MF_CHECKED, ...)
  };
  struct Popup {
    HMENU hMenu = nullptr;  // nullptr: the menu loop waited with no popup dropped down
    std::vector<Item> items;
    std::vector<std::string> Texts() const;
  };

  MenuWatch();
  ~MenuWatch();
  MenuWatch(const MenuWatch&) = delete;
  MenuWatch& operator=(const MenuWatch&) = delete;

  // A key pressed inside the menu loop after the next popup not yet followed by a key was
  // read (the keys are used in the order given).
  MenuWatch& ThenPress(WORD nKey);

  // The popups read so far, in order.
  const std::vector<Popup>& Popups() const { return m_popups; }
  // The captions of the dialogs that were activated (and cancelled) so far.
  const std::vector<std::string>& Dialogs() const { return m_dialogs; }
  // How many menu loops of this thread have ended (WM_EXITMENULOOP) so far.
  int MenuLoopsEnded() const { return m_nLoopsEnded; }
  // True when a menu was still open 15 seconds after the watch began, and was closed then.
  bool TimedOut() const { return m_bTimedOut; }

 private:
  static LRESULT CALLBACK CallWndProc(int nCode, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK CbtProc(int nCode, WPARAM wParam, LPARAM lParam);
  static void CALLBACK Watchdog(HWND hWnd, UINT nMessage, UINT_PTR nID, DWORD nTime);
  static void CALLBACK DialogWatchdog(HWND hWnd, UINT nMessage, UINT_PTR nID, DWORD nTime);
  void OnMenuIdle();

  HHOOK m_hCallHook = nullptr;
  HHOOK m_hCbtHook = nullptr;
  bool m_bKeyPressed = false;  // a key was pressed after the last popup read
  std::vector<WORD> m_keys;
  size_t m_nNextKey = 0;
  std::vector<Popup> m_popups;
  std::vector<std::string> m_dialogs;
  int m_nLoopsEnded = 0;
  UINT_PTR m_nWatchdog = 0;
  UINT_PTR m_nDialogWatchdog = 0;  // cancels the dialogs still shown 5 seconds after one came
  bool m_bTimedOut = false;
};
