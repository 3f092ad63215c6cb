// CfDataExchange: one pass of dialog data exchange, between the controls of a dialog (or
// property page) and the fields of its object, in one direction. DoDataExchange makes one
// exchange call per field (cf_exchange.h); the first that fails ends the pass: the later
// calls do nothing, and UpdateData answers FALSE.
#pragma once

#include "platform/afx/cf_api.h"

class CfWnd;

class CF_API CfDataExchange {
 public:
  // bSaveAndValidate TRUE: from the controls to the fields, checking the texts; FALSE: from
  // the fields to the controls.
  CfDataExchange(CfWnd* pDlgWnd, BOOL bSaveAndValidate);

  // The control nIDC of the dialog, remembered as the control a failure puts the focus on.
  // nullptr when the dialog has no such control: the user is told and the pass fails.
  HWND PrepareCtrl(int nIDC);
  // PrepareCtrl for an edit control, whose text a failure selects.
  HWND PrepareEditCtrl(int nIDC);
  // Ends the pass as failed and puts the focus on the last prepared control.
  void Fail();

  BOOL m_bSaveAndValidate;
  CfWnd* m_pDlgWnd;
  HWND m_hWndLastControl;    // the control of the current (or failing) exchange
  BOOL m_bEditLastControl;
  BOOL m_bFailed;
};
