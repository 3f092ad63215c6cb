/*
 * Shows messages in a read-only edit control, turning line feeds into the line breaks it
 * understands.
 */
#include "host/lumbra/message_window.h"

#include <string>

BOOL CMessageWindow::Create(HWND hParent, UINT nID) {
  const DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
                        ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL;
  if (!CreateEx(WS_EX_CLIENTEDGE, "EDIT", "", dwStyle, 0, 0, 0, 0, hParent, nID)) return FALSE;
  // Zero asks for the largest limit instead of the control's default.
  LimitText(0);
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  return TRUE;
}

void CMessageWindow::Append(const char* lpszText) {
  // An edit control breaks lines at CR LF only.
  std::string shown;
  for (const char* p = lpszText; *p != '\0'; ++p) {
    // "a\nb" becomes "a\r\nb", while "a\r\nb" stays as it is.
    if (*p == '\n' && (p == lpszText || p[-1] != '\r')) shown += '\r';
    shown += *p;
  }
  const int nEnd = GetWindowTextLengthA(m_hWnd);
  // An empty selection at the end makes EM_REPLACESEL insert there instead of replacing what the
  // user had selected.
  SetSel(nEnd, nEnd);
  SendMessage(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(shown.c_str()));
  SendMessage(EM_SCROLLCARET);
}
