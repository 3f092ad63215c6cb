/*
 * Moves dialog text and integers between controls and variables, in the direction given by
 * m_bSaveAndValidate, and binds control objects to their windows. Every exchange looks at
 * m_bFailed first, so one failure silences the later calls of the pass. Integers typed by the user
 * go through CfParseInt, which writes its result only on success.
 */
#include "platform/afx/cf_exchange.h"

#include <cctype>
#include <climits>

#include "platform/afx/cf_app.h"
#include "platform/afx/cf_wnd.h"

namespace {

const char kNotAnInteger[] = "Please enter an integer.";

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

}  // namespace

bool CfParseInt(const char* lpszText, int* pnValue) {
  const char* p = lpszText;
  while (IsBlank(*p)) ++p;
  bool bNegative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  // Requires a digit after at most one sign, which refuses "", "-" and "--1". The cast matters
  // because isdigit is undefined for negative char values.
  if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
  long long nMagnitude = 0;
  for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
    nMagnitude = nMagnitude * 10 + (*p - '0');
    // Allows one more than INT_MAX, the magnitude of INT_MIN. Checking after each digit also keeps
    // nMagnitude from overflowing, however long the text is.
    if (nMagnitude > static_cast<long long>(INT_MAX) + 1) return false;
  }
  while (IsBlank(*p)) ++p;
  if (*p != '\0') return false;
  long long nValue = bNegative ? -nMagnitude : nMagnitude;
  // Without a minus sign, 2147483648 passes the loop but is refused here.
  if (nValue > INT_MAX || nValue < INT_MIN) return false;
  *pnValue = static_cast<int>(nValue);
  return true;
}

void CfExchangeText(CfDataExchange* pDX, int nIDC, CfString& value) {
  if (pDX->m_bFailed) return;
  HWND hControl = pDX->PrepareEditCtrl(nIDC);
  if (hControl == nullptr) return;
  if (pDX->m_bSaveAndValidate) {
    value = CfWnd::TextOfWindow(hControl);
  } else {
    SetWindowTextA(hControl, value);
  }
}

void CfExchangeInt(CfDataExchange* pDX, int nIDC, int& value) {
  if (pDX->m_bFailed) return;
  HWND hControl = pDX->PrepareEditCtrl(nIDC);
  if (hControl == nullptr) return;
  if (!pDX->m_bSaveAndValidate) {
    CfString text;
    text.Format("%d", value);
    SetWindowTextA(hControl, text);
    return;
  }
  int nValue = 0;
  if (!CfParseInt(CfWnd::TextOfWindow(hControl), &nValue)) {
    CfMessageBox(kNotAnInteger, MB_OK | MB_ICONEXCLAMATION);
    pDX->Fail();
    return;
  }
  value = nValue;
}

void CfExchangeControl(CfDataExchange* pDX, int nIDC, CfWnd& control) {
  // An object that already has a window is skipped, so later passes do not subclass it again.
  if (pDX->m_bFailed || control.m_hWnd != nullptr) return;
  HWND hControl = pDX->PrepareCtrl(nIDC);
  if (hControl == nullptr) return;
  if (!control.SubclassWindow(hControl)) {
    CfString message;
    message.Format("Control %d of the dialog is already bound to another object.", nIDC);
    CfMessageBox(message, MB_OK | MB_ICONSTOP);
    pDX->Fail();
  }
}
