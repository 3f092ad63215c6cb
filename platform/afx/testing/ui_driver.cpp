/*
 * Drives windows through messages and window calls, without real mouse or keyboard input. The
 * helpers that take a control ID look it up with FindControl and report a missing control by their
 * result, while PumpMessagesUntil lets the windows react until a condition holds.
 */
#include "platform/afx/testing/ui_driver.h"

#include <commctrl.h>
#include <prsht.h>

namespace {

struct ControlSearch {
  int nID;
  HWND hFound;
};

// Returning FALSE ends the enumeration, so the first match is kept.
BOOL CALLBACK MatchControl(HWND hWnd, LPARAM lParam) {
  ControlSearch* pSearch = reinterpret_cast<ControlSearch*>(lParam);
  if (GetDlgCtrlID(hWnd) != pSearch->nID) return TRUE;
  pSearch->hFound = hWnd;
  return FALSE;
}

// IDs of the file-name field of the system's file dialogs (a combo box's edit, or an edit).
constexpr int kFileNameCombo = 0x47c;
constexpr int kFileNameEdit = 0x480;

}  // namespace

bool PumpMessagesUntil(const std::function<bool()>& done, DWORD nTimeoutMs,
                       const std::function<bool(MSG*)>& preTranslate) {
  DWORD nStart = GetTickCount();
  while (!done()) {
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives
    // 32.
    DWORD nElapsed = GetTickCount() - nStart;
    if (nElapsed >= nTimeoutMs) return done();
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (preTranslate && preTranslate(&msg)) {
        if (done()) return true;
        continue;
      }
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
      // Asked after each message, so that those behind the decisive one stay queued for the
      // caller.
      if (done()) return true;
    }
    // Wakes for new input or when the rest of the time is over; the check above keeps that rest
    // above zero.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, nTimeoutMs - nElapsed, QS_ALLINPUT);
  }
  return true;
}

HWND FindControl(HWND hRoot, int nID) {
  if (hRoot == nullptr) return nullptr;
  // A child of the root itself first (a dialog's own OK button, say), then every other
  // descendant, depth first.
  if (HWND hChild = GetDlgItem(hRoot, nID)) return hChild;
  ControlSearch search = {nID, nullptr};
  EnumChildWindows(hRoot, &MatchControl, reinterpret_cast<LPARAM>(&search));
  return search.hFound;
}

std::string WindowText(HWND hWnd) {
  if (hWnd == nullptr) return "";
  // One more for the terminating null. The length may be an overestimate, so the text is cut to
  // what was really copied.
  std::string text(static_cast<size_t>(GetWindowTextLengthA(hWnd)) + 1, '\0');
  text.resize(static_cast<size_t>(GetWindowTextA(hWnd, &text[0], static_cast<int>(text.size()))));
  return text;
}

std::string WindowClass(HWND hWnd) {
  char szClass[256] = "";
  if (hWnd != nullptr) GetClassNameA(hWnd, szClass, sizeof(szClass));
  return szClass;
}

std::string ControlText(HWND hRoot, int nID) { return WindowText(FindControl(hRoot, nID)); }

bool SetControlText(HWND hRoot, int nID, const std::string& text) {
  HWND hControl = FindControl(hRoot, nID);
  if (hControl == nullptr) return false;
  SetWindowTextA(hControl, text.c_str());
  return true;
}

bool ClickButton(HWND hRoot, int nID) {
  HWND hButton = FindControl(hRoot, nID);
  if (hButton == nullptr) return false;
  // Sent, so it returns only when the parent has handled the click; if that opens a modal dialog,
  // not before the dialog closes.
  SendMessageA(GetParent(hButton), WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED),
               reinterpret_cast<LPARAM>(hButton));
  return true;
}

std::vector<std::string> SheetTabTitles(HWND hSheet) {
  std::vector<std::string> titles;
  HWND hTabs = reinterpret_cast<HWND>(SendMessageA(hSheet, PSM_GETTABCONTROL, 0, 0));
  // Without a tab control the count is 0 and the list stays empty.
  int nCount = hTabs != nullptr ? static_cast<int>(SendMessageA(hTabs, TCM_GETITEMCOUNT, 0, 0)) : 0;
  for (int i = 0; i < nCount; ++i) {
    char szTitle[256] = "";
    TCITEMA item = {};
    item.mask = TCIF_TEXT;
    item.pszText = szTitle;
    item.cchTextMax = sizeof(szTitle);
    SendMessageA(hTabs, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    titles.push_back(szTitle);
  }
  return titles;
}

bool TypeFileName(HWND hFileDialog, const std::string& path) {
  HWND hField = FindControl(hFileDialog, kFileNameCombo);
  // The edit is tried only when there is no combo box with the first ID.
  if (hField == nullptr) hField = FindControl(hFileDialog, kFileNameEdit);
  if (hField == nullptr) return false;
  SetWindowTextA(hField, path.c_str());
  return true;
}
