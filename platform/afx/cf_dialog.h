// CfDialog: a modal dialog from a dialog template that the chain finds (the host's or any
// joined module's, see cf_module_chain.h). Its window is attached at WM_INITDIALOG; OnOK
// exchanges the data and ends the dialog with IDOK, OnCancel ends it with IDCANCEL.
#pragma once

#include "platform/afx/cf_api.h"
#include "platform/afx/cf_wnd.h"

class CF_API CfDialog : public CfWnd {
  CF_DECLARE_CLASS(CfDialog)
  CF_DECLARE_MESSAGE_MAP()

 public:
  // A dialog of template nIDTemplate, owned by pParentWnd (nullptr: the active window, else
  // the application's main window).
  explicit CfDialog(UINT nIDTemplate, CfWnd* pParentWnd = nullptr);

  // Shows the dialog and runs it until it ends. Returns the result given to EndDialog
  // (IDOK, IDCANCEL, ...); -1, after a message, when the template is missing or the system
  // could not make the dialog.
  virtual INT_PTR DoModal();
  // Ends the modal dialog with nResult.
  void EndDialog(int nResult);

  // WM_INITDIALOG: fills the controls (UpdateData(FALSE)). Returns TRUE to let the system set
  // the focus.
  virtual BOOL OnInitDialog();

  UINT m_nIDTemplate;

 protected:
  // IDOK: when UpdateData(TRUE) succeeds, ends the dialog with IDOK.
  virtual void OnOK();
  // IDCANCEL: ends the dialog with IDCANCEL.
  virtual void OnCancel();

  // Attaches pDialog to hWnd in front of the dialog's own procedure and answers its
  // WM_INITDIALOG.
  static INT_PTR InitDialogWindow(CfDialog* pDialog, HWND hWnd);

  CfWnd* m_pParentWnd;

 private:
  static INT_PTR CALLBACK DialogProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
};
