/*
 * Finds the controls for one exchange pass and records its failure. An exchange prepares its
 * control first, so that Fail knows where to put the focus.
 */
#include "platform/afx/cf_data_exchange.h"

#include "platform/afx/cf_app.h"
#include "platform/afx/cf_wnd.h"

CfDataExchange::CfDataExchange(CfWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate),
      m_pDlgWnd(pDlgWnd),
      m_hWndLastControl(nullptr),
      m_bEditLastControl(FALSE),
      m_bFailed(FALSE) {}

HWND CfDataExchange::PrepareCtrl(int nIDC) {
  HWND hControl = m_pDlgWnd->GetDlgItem(nIDC);
  if (hControl == nullptr) {
    CfString message;
    message.Format("The dialog has no control %d for its data.", nIDC);
    CfMessageBox(message, MB_OK | MB_ICONSTOP);
    // Forgets the control of an earlier exchange, so that Fail does not move the focus to it.
    m_hWndLastControl = nullptr;
    Fail();
    return nullptr;
  }
  m_hWndLastControl = hControl;
  m_bEditLastControl = FALSE;
  return hControl;
}

HWND CfDataExchange::PrepareEditCtrl(int nIDC) {
  HWND hControl = PrepareCtrl(nIDC);
  // Set after PrepareCtrl, which clears the flag.
  m_bEditLastControl = hControl != nullptr ? TRUE : FALSE;
  return hControl;
}

void CfDataExchange::Fail() {
  m_bFailed = TRUE;
  if (m_hWndLastControl == nullptr) return;
  SetFocus(m_hWndLastControl);
  // The range 0 to -1 selects the whole text, ready to be typed over.
  if (m_bEditLastControl) SendMessageA(m_hWndLastControl, EM_SETSEL, 0, -1);
}
