// CfPropertySheet: a modal property sheet over the system's property-sheet API, with OK,
// Cancel and Apply. It holds pages that others own: they add them (before the sheet is shown
// or while it is), find them again in order (GetPageCount, GetPage), and remove them; the
// sheet never destroys a page object.
#pragma once

#include "platform/afx/cf_api.h"  // first: the Windows headers before commctrl.h

#include <commctrl.h>
#include <prsht.h>

#include <vector>

#include "platform/afx/cf_property_page.h"
#include "platform/afx/cf_wnd.h"

class CF_API CfPropertySheet : public CfWnd {
  CF_DECLARE_CLASS(CfPropertySheet)

 public:
  // A sheet with the caption lpszCaption, owned by pParentWnd (nullptr: the active window,
  // else the application's main window), that opens on page iSelectPage.
  explicit CfPropertySheet(const char* lpszCaption, CfWnd* pParentWnd = nullptr,
                           UINT iSelectPage = 0);
  // Lets go of the pages that are still in it (without destroying them).
  ~CfPropertySheet() override;

  // Appends pPage; while the sheet is shown the page appears at once. A page already in a
  // sheet is left where it is.
  void AddPage(CfPropertyPage* pPage);
  // Takes the page out (its window, when shown, is destroyed); the caller destroys the
  // object. A page that the sheet does not hold is ignored.
  void RemovePage(CfPropertyPage* pPage);
  void RemovePage(int nPage);

  int GetPageCount() const;
  // The page at nPage in the order of the tabs; nullptr outside 0 <= nPage < GetPageCount().
  CfPropertyPage* GetPage(int nPage) const;
  // The position of pPage; -1 when the sheet does not hold it.
  int GetPageIndex(const CfPropertyPage* pPage) const;
  // The page shown; nullptr while the sheet is not shown.
  CfPropertyPage* GetActivePage() const;
  // Shows the page at nPage. Returns FALSE when the sheet is not shown or refused.
  BOOL SetActivePage(int nPage);
  // Presses one of the sheet's buttons (PSBTN_OK, PSBTN_CANCEL, PSBTN_APPLYNOW, ...), as the
  // user would. Returns FALSE while the sheet is not shown.
  BOOL PressButton(int nButton);

  // Shows the sheet and runs it until it closes. Returns IDOK when it closed with OK or was
  // applied (Apply) before it was cancelled: the pages' fields then hold what was applied, or
  // what a page showed when it was last left. IDCANCEL when it was cancelled without; -1,
  // after a message, when it could not be shown (no pages, a page without its template, or
  // a refusal of the system).
  virtual INT_PTR DoModal();

  PROPSHEETHEADERA m_psh;

 private:
  static int CALLBACK SheetCallback(HWND hWnd, UINT message, LPARAM lParam);
  // Tells the user why the sheet is not shown. Returns -1.
  INT_PTR Refuse(const char* lpszReason);

  friend class CfPropertyPage;
  std::vector<CfPropertyPage*> m_pages;
  CfString m_strCaption;
  CfWnd* m_pParentWnd;
  BOOL m_bApplied;  // a page took OK or Apply while the sheet was shown
};
