// CfWnd's thin wrappers over the system's window calls, and its default handlers.
#include "platform/afx/cf_wnd.h"

void CfWnd::SetWindowText(const char* lpszText) { ::SetWindowTextA(m_hWnd, lpszText); }

CfString CfWnd::TextOfWindow(HWND hWnd) {
  CfString text;
  int nLength = hWnd != nullptr ? ::GetWindowTextLengthA(hWnd) : 0;
  if (nLength > 0) {
    // The length leaves out the terminating null, but the count passed must include it: for "abc"
    // nLength is 3 and the count 4. The reported length can exceed the real one, so nCopied sets
    // the final length.
    int nCopied = ::GetWindowTextA(hWnd, text.GetBuffer(nLength), nLength + 1);
    text.ReleaseBuffer(nCopied);
  }
  return text;
}

CfString CfWnd::GetWindowText() const { return TextOfWindow(m_hWnd); }

HWND CfWnd::GetDlgItem(int nID) const { return ::GetDlgItem(m_hWnd, nID); }

void CfWnd::SetDlgItemText(int nID, const char* lpszText) {
  ::SetDlgItemTextA(m_hWnd, nID, lpszText);
}

// An ID without a control gives a null handle, which TextOfWindow turns into an empty string.
CfString CfWnd::GetDlgItemText(int nID) const { return TextOfWindow(GetDlgItem(nID)); }

int CfWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }

// For a top-level popup window the system returns the owner, not a parent.
HWND CfWnd::GetParent() const { return ::GetParent(m_hWnd); }

LRESULT CfWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

// Returns before the message is handled, so anything lParam points to must outlive this call.
BOOL CfWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

// Returns whether the window was visible before, not whether the call succeeded.
BOOL CfWnd::ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }

// Returns nonzero when the window was disabled before, not when the call succeeded.
BOOL CfWnd::EnableWindow(BOOL bEnable) { return ::EnableWindow(m_hWnd, bEnable); }

BOOL CfWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }

HWND CfWnd::SetFocus() { return ::SetFocus(m_hWnd); }

void CfWnd::GetClientRect(RECT* pRect) const { ::GetClientRect(m_hWnd, pRect); }

void CfWnd::GetWindowRect(RECT* pRect) const { ::GetWindowRect(m_hWnd, pRect); }

void CfWnd::ClientToScreen(POINT* pPoint) const { ::ClientToScreen(m_hWnd, pPoint); }

void CfWnd::ScreenToClient(POINT* pPoint) const { ::ScreenToClient(m_hWnd, pPoint); }

BOOL CfWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
  return ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

// TRUE needs WS_VISIBLE on the window and on its parents; a window covered by others still counts
// as visible.
BOOL CfWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }

DWORD CfWnd::GetStyle() const { return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE)); }

void CfWnd::Invalidate(BOOL bErase) { ::InvalidateRect(m_hWnd, nullptr, bErase); }

void CfWnd::InvalidateRect(const RECT* pRect, BOOL bErase) {
  ::InvalidateRect(m_hWnd, pRect, bErase);
}

// Sends nothing when no part of the window is marked.
void CfWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

UINT_PTR CfWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse) {
  // Without a callback the timer arrives as WM_TIMER; an ID already in use by this window replaces
  // that timer.
  return ::SetTimer(m_hWnd, nIDEvent, nElapse, nullptr);
}

BOOL CfWnd::KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }

HWND CfWnd::SetCapture() { return ::SetCapture(m_hWnd); }

HWND CfWnd::GetCapture() { return ::GetCapture(); }

BOOL CfWnd::ReleaseCapture() { return ::ReleaseCapture(); }

// Like the handlers below, ignores its parameters: Default replays the message stored in
// m_current, so a derived handler cannot pass on changed values. A result of -1 makes the creation
// fail.
int CfWnd::OnCreate(CREATESTRUCTA* /*pCreate*/) { return static_cast<int>(Default()); }

void CfWnd::OnDestroy() { Default(); }

// The default handling validates the window; a handler that neither paints nor calls this would
// get WM_PAINT again and again.
void CfWnd::OnPaint() { Default(); }

BOOL CfWnd::OnEraseBkgnd(HDC /*hDC*/) { return static_cast<BOOL>(Default()); }

void CfWnd::OnSize(UINT /*nType*/, int /*cx*/, int /*cy*/) { Default(); }

void CfWnd::OnTimer(UINT_PTR /*nIDEvent*/) { Default(); }

// The system's default passes the message on to the parent of a child window.
void CfWnd::OnContextMenu(HWND /*hWnd*/, CfPoint /*point*/) { Default(); }

void CfWnd::OnMouseMove(UINT /*nFlags*/, CfPoint /*point*/) { Default(); }

void CfWnd::OnLButtonDown(UINT /*nFlags*/, CfPoint /*point*/) { Default(); }

void CfWnd::OnLButtonUp(UINT /*nFlags*/, CfPoint /*point*/) { Default(); }

void CfWnd::OnLButtonDblClk(UINT /*nFlags*/, CfPoint /*point*/) { Default(); }

void CfWnd::OnRButtonDown(UINT /*nFlags*/, CfPoint /*point*/) { Default(); }

// The system's default turns this message into WM_CONTEXTMENU, so a derived handler that leaves
// this call out gets no context menu from the right button.
void CfWnd::OnRButtonUp(UINT /*nFlags*/, CfPoint /*point*/) { Default(); }
