/*
 * Runs the system's colour dialog on a structure the object keeps, so a second DoModal starts at
 * the colour last picked. The constructor sets size, colour and flags; DoModal adds the owner and
 * the custom colours before each call.
 */
#include "platform/afx/cf_color_dialog.h"

#include "platform/afx/cf_app.h"
#include "platform/afx/cf_string.h"
#include "platform/afx/cf_system_calls.h"
#include "platform/afx/cf_wnd.h"

CF_IMPLEMENT_CLASS(CfColorDialog, CfObject)

namespace {

// The custom colours while there is no application object.
COLORREF g_crLooseCustomColors[16] = {
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)};

}  // namespace

CfColorDialog::CfColorDialog(COLORREF crInit, DWORD dwFlags, CfWnd* pParentWnd)
    : m_cc(), m_pParentWnd(pParentWnd) {
  m_cc.lStructSize = sizeof(m_cc);
  m_cc.rgbResult = crInit;
  m_cc.Flags = dwFlags | CC_RGBINIT;
}

INT_PTR CfColorDialog::DoModal() {
  CfApp* pApp = CfGetApp();
  // The dialog writes the user's custom colours back into this array, so it must outlast the call.
  m_cc.lpCustColors = pApp != nullptr ? pApp->m_crCustomColors : g_crLooseCustomColors;
  m_cc.hwndOwner = CfWnd::GetOwnerWindow(m_pParentWnd);
  COLORREF crBefore = m_cc.rgbResult;
  if (CfSysChooseColor(&m_cc)) return IDOK;
  // The dialog may have changed the field before it was cancelled.
  m_cc.rgbResult = crBefore;
  // Zero means the user cancelled; other values mean the dialog failed.
  DWORD nError = CfSysCommDlgExtendedError();
  if (nError != 0) {
    CfString message;
    message.Format("The colour dialog could not be shown (error 0x%04lx).", nError);
    CfMessageBox(message, MB_OK | MB_ICONSTOP);
  }
  return IDCANCEL;
}
