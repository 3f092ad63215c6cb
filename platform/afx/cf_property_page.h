// CfPropertyPage: a page of a property sheet over the system's property-sheet API. The page
// keeps its sheet-page record m_psp: built for the template nIDTemplate where the chain finds
// it, it may be switched by a derived class to a template held in memory (PSP_DLGINDIRECT and
// pResource), e.g. one loaded from a plug-in's own resources. The page's window exists while
// the sheet shows it; leaving the page or applying the sheet exchanges and checks its data,
// and a refused field keeps the page open.
#pragma once

#include "platform/afx/cf_api.h"  // first: the Windows headers before commctrl.h

#include <commctrl.h>
#include <prsht.h>

#include "platform/afx/cf_dialog.h"

class CfPropertySheet;

class CF_API CfPropertyPage : public CfDialog {
  CF_DECLARE_CLASS(CfPropertyPage)

 public:
  // A page of template nIDTemplate, whose tab shows the caption of the template, or string
  // resource nIDCaption when that is not 0.
  explicit CfPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
  // A page still in a sheet leaves it first.
  ~CfPropertyPage() override;

  // Marks the page changed (enables the sheet's Apply button) or unchanged.
  void SetModified(BOOL bChanged = TRUE);
  // The sheet that holds the page; nullptr when none does.
  CfPropertySheet* GetSheet() const;

  // PSN_SETACTIVE. Returns TRUE to let the page be shown.
  virtual BOOL OnSetActive();
  // PSN_KILLACTIVE: UpdateData(TRUE). Returns FALSE to keep the page open.
  virtual BOOL OnKillActive();
  // PSN_APPLY (OK or Apply): UpdateData(TRUE), then OnOK. Returns FALSE to keep the sheet
  // open on this page.
  virtual BOOL OnApply();
  // PSN_RESET (Cancel): OnCancel.
  virtual void OnReset();
  // PSN_QUERYCANCEL. Returns TRUE to let the sheet be cancelled.
  virtual BOOL OnQueryCancel();

  PROPSHEETPAGEA m_psp;

 protected:
  // OK and Cancel of the sheet: the base page does nothing (its owner reads its fields).
  void OnOK() override;
  void OnCancel() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  friend class CfPropertySheet;
  // The system's page for m_psp, routed to this object; nullptr when it cannot be made.
  HPROPSHEETPAGE CreatePageHandle();
  // TRUE when the template that m_psp names can be found.
  BOOL HasTemplate() const;
  static INT_PTR CALLBACK PageDialogProc(HWND hWnd, UINT message, WPARAM wParam,
                                         LPARAM lParam);

  CfString m_strCaption;
  CfPropertySheet* m_pSheet;
};
