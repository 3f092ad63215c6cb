/*
 * Runs a dialog from a template and ties its window to the object. DoModal passes the object
 * through the system to DialogProc, which attaches it at WM_INITDIALOG; from then on commands
 * reach OnOK and OnCancel through the message map. Data goes to the controls when the dialog opens
 * and comes back on OK only.
 */
#include "platform/afx/cf_dialog.h"

#include "platform/afx/cf_app.h"
#include "platform/afx/cf_module_chain.h"

CF_IMPLEMENT_CLASS(CfDialog, CfWnd)

CF_BEGIN_MESSAGE_MAP(CfDialog, CfWnd)
CF_ON_COMMAND(IDOK, OnOK)
CF_ON_COMMAND(IDCANCEL, OnCancel)
CF_END_MESSAGE_MAP()

CfDialog::CfDialog(UINT nIDTemplate, CfWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

INT_PTR CfDialog::DoModal() {
  LPCSTR lpszTemplate = MAKEINTRESOURCEA(m_nIDTemplate);
  HINSTANCE hModule = CfFindResourceHandle(lpszTemplate, RT_DIALOG);
  CfString message;
  if (hModule == nullptr) {
    message.Format("The dialog cannot be shown: its template %u was not found.", m_nIDTemplate);
    CfMessageBox(message, MB_OK | MB_ICONSTOP);
    return -1;
  }
  INT_PTR nResult = DialogBoxParamA(hModule, lpszTemplate, CfWnd::GetOwnerWindow(m_pParentWnd),
                                    &CfDialog::DialogProc, reinterpret_cast<LPARAM>(this));
  // The system's failure value is also what EndDialog(-1) would give, so a dialog must not end
  // itself with -1.
  if (nResult == -1) {
    message.Format("The dialog of template %u could not be made (error %lu).", m_nIDTemplate,
                   GetLastError());
    CfMessageBox(message, MB_OK | MB_ICONSTOP);
  }
  return nResult;
}

void CfDialog::EndDialog(int nResult) { ::EndDialog(m_hWnd, nResult); }

BOOL CfDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CfDialog::OnOK() {
  // A failed exchange leaves the dialog open, so the user can correct the value and press OK
  // again.
  if (UpdateData(TRUE)) EndDialog(IDOK);
}

void CfDialog::OnCancel() { EndDialog(IDCANCEL); }

INT_PTR CfDialog::InitDialogWindow(CfDialog* pDialog, HWND hWnd) {
  // Without an object or an attached window OnInitDialog is not called, and TRUE leaves the focus
  // to the system.
  if (pDialog == nullptr || !pDialog->SubclassWindow(hWnd)) return TRUE;
  return pDialog->OnInitDialog();
}

INT_PTR CALLBACK CfDialog::DialogProc(HWND hWnd, UINT message, WPARAM /*wParam*/,
                                      LPARAM lParam) {
  // Every other message reaches the object through the library's window procedure, which
  // stands in front of the dialog's own.
  if (message != WM_INITDIALOG) return FALSE;
  return InitDialogWindow(reinterpret_cast<CfDialog*>(lParam), hWnd);
}
