/*
 * Runs a modal sheet of the system around page objects that others own. m_pages mirrors the order
 * of the tabs, so an index into it is also the index sent to the system, and adding or removing a
 * page while the sheet is shown changes both. DoModal checks the pages, makes a system handle for
 * each and blocks until the sheet closes; meanwhile SheetCallback attaches the window to this
 * object through t_pShowing. A non-null m_hWnd therefore means the sheet is shown, and the methods
 * that talk to the window depend on it.
 */
#include "platform/afx/cf_property_sheet.h"

#include <algorithm>

#include "platform/afx/cf_app.h"
#include "platform/afx/cf_module_chain.h"
#include "platform/afx/cf_system_calls.h"

CF_IMPLEMENT_CLASS(CfPropertySheet, CfWnd)

namespace {

// The sheet whose DoModal runs: the system hands it its window in SheetCallback.
thread_local CfPropertySheet* t_pShowing = nullptr;

}  // namespace

CfPropertySheet::CfPropertySheet(const char* lpszCaption, CfWnd* pParentWnd, UINT iSelectPage)
    : m_psh(), m_strCaption(lpszCaption), m_pParentWnd(pParentWnd), m_bApplied(FALSE) {
  m_psh.dwSize = sizeof(m_psh);
  m_psh.dwFlags = PSH_USECALLBACK;
  m_psh.nStartPage = iSelectPage;
}

CfPropertySheet::~CfPropertySheet() {
  // A page may outlive the sheet; with its back pointer cleared, its destructor won't call into a
  // destroyed sheet.
  for (CfPropertyPage* pPage : m_pages) pPage->m_pSheet = nullptr;
}

void CfPropertySheet::AddPage(CfPropertyPage* pPage) {
  if (pPage == nullptr || pPage->m_pSheet != nullptr) return;
  // The system must accept the page before it is listed; otherwise m_pages would hold a page
  // without a tab and later indices would be off by one.
  if (m_hWnd != nullptr) {
    HPROPSHEETPAGE hPage = pPage->CreatePageHandle();
    if (hPage == nullptr || !::SendMessageA(m_hWnd, PSM_ADDPAGE, 0,
                                          reinterpret_cast<LPARAM>(hPage))) {
      // The system takes over the handle only when the add succeeds, so after a refusal it must be
      // destroyed here.
      if (hPage != nullptr) CfSysDestroyPropertySheetPage(hPage);
      CfMessageBox("The page could not be added to the property sheet.", MB_OK | MB_ICONSTOP);
      return;
    }
  }
  pPage->m_pSheet = this;
  m_pages.push_back(pPage);
}

// For a page not in the sheet the index is -1, for which GetPage returns nullptr, so the call ends
// without effect.
void CfPropertySheet::RemovePage(CfPropertyPage* pPage) { RemovePage(GetPageIndex(pPage)); }

void CfPropertySheet::RemovePage(int nPage) {
  CfPropertyPage* pPage = GetPage(nPage);
  if (pPage == nullptr) return;
  // Sent before the erase, while nPage still means the same page in the list and in the tabs.
  if (m_hWnd != nullptr) ::SendMessageA(m_hWnd, PSM_REMOVEPAGE, static_cast<WPARAM>(nPage), 0);
  m_pages.erase(m_pages.begin() + nPage);
  pPage->m_pSheet = nullptr;
}

int CfPropertySheet::GetPageCount() const { return static_cast<int>(m_pages.size()); }

CfPropertyPage* CfPropertySheet::GetPage(int nPage) const {
  return nPage >= 0 && nPage < GetPageCount() ? m_pages[static_cast<size_t>(nPage)] : nullptr;
}

int CfPropertySheet::GetPageIndex(const CfPropertyPage* pPage) const {
  auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
  return it != m_pages.end() ? static_cast<int>(it - m_pages.begin()) : -1;
}

CfPropertyPage* CfPropertySheet::GetActivePage() const {
  if (m_hWnd == nullptr) return nullptr;
  HWND hPage = reinterpret_cast<HWND>(::SendMessageA(m_hWnd, PSM_GETCURRENTPAGEHWND, 0, 0));
  for (CfPropertyPage* pPage : m_pages) {
    // A page whose window hasn't been created has a null handle, which must not match a null
    // answer from the system.
    if (pPage->m_hWnd != nullptr && pPage->m_hWnd == hPage) return pPage;
  }
  return nullptr;
}

BOOL CfPropertySheet::SetActivePage(int nPage) {
  if (m_hWnd == nullptr || GetPage(nPage) == nullptr) return FALSE;
  return static_cast<BOOL>(::SendMessageA(m_hWnd, PSM_SETCURSEL, static_cast<WPARAM>(nPage), 0));
}

BOOL CfPropertySheet::PressButton(int nButton) {
  if (m_hWnd == nullptr) return FALSE;
  ::SendMessageA(m_hWnd, PSM_PRESSBUTTON, static_cast<WPARAM>(nButton), 0);
  return TRUE;
}

INT_PTR CfPropertySheet::Refuse(const char* lpszReason) {
  CfString message;
  message.Format("The property sheet \"%s\" cannot be shown: %s", m_strCaption.GetString(),
                 lpszReason);
  CfMessageBox(message, MB_OK | MB_ICONSTOP);
  return -1;
}

INT_PTR CfPropertySheet::DoModal() {
  if (m_hWnd != nullptr) return Refuse("it is shown already.");
  if (m_pages.empty()) return Refuse("it has no pages.");
  // All templates are checked before any handle is made, so a refusal here has nothing to clean up
  // and can name the template.
  for (CfPropertyPage* pPage : m_pages) {
    if (!pPage->HasTemplate()) {
      CfString reason;
      reason.Format("the dialog template %u of a page was not found.", pPage->m_nIDTemplate);
      return Refuse(reason);
    }
  }
  std::vector<HPROPSHEETPAGE> handles;
  for (CfPropertyPage* pPage : m_pages) {
    HPROPSHEETPAGE hPage = pPage->CreatePageHandle();
    if (hPage == nullptr) {
      // These handles haven't been passed to a sheet yet, so nothing else would free them.
      for (HPROPSHEETPAGE hMade : handles) CfSysDestroyPropertySheetPage(hMade);
      return Refuse("the system refused one of its pages.");
    }
    handles.push_back(hPage);
  }
  m_psh.dwFlags |= PSH_USECALLBACK;
  // m_psh is public and its flags may have been changed. PSH_PROPSHEETPAGE would make the system
  // read page records where phpage holds handles, and PSH_MODELESS would make the call return
  // while the sheet is still open.
  m_psh.dwFlags &= ~static_cast<DWORD>(PSH_PROPSHEETPAGE | PSH_MODELESS);
  m_psh.hwndParent = CfWnd::GetOwnerWindow(m_pParentWnd);
  m_psh.hInstance = CfGetResourceHandle();
  m_psh.pszCaption = m_strCaption;
  m_psh.nPages = static_cast<UINT>(handles.size());
  m_psh.phpage = handles.data();
  m_psh.pfnCallback = &CfPropertySheet::SheetCallback;

  m_bApplied = FALSE;
  t_pShowing = this;
  INT_PTR nResult = CfSysPropertySheet(&m_psh);
  t_pShowing = nullptr;
  // The array belongs to the local vector, so the pointer must not outlive this call.
  m_psh.phpage = nullptr;
  // A handle left in m_hWnd would make the next DoModal refuse the sheet as shown already.
  if (m_hWnd != nullptr) Detach();  // the system destroyed the window
  if (nResult < 0) return Refuse("the system could not make it.");
  // Apply followed by Cancel gives nResult 0 with m_bApplied set, hence IDOK; Cancel alone gives 0
  // with the flag clear, hence IDCANCEL.
  return nResult > 0 || m_bApplied ? IDOK : IDCANCEL;
}

int CALLBACK CfPropertySheet::SheetCallback(HWND hWnd, UINT message, LPARAM /*lParam*/) {
  if (message == PSCB_INITIALIZED && t_pShowing != nullptr) {
    t_pShowing->SubclassWindow(hWnd);
    // Cleared as soon as it is used, so a sheet opened from one of the pages can set it for
    // itself.
    t_pShowing = nullptr;
  }
  return 0;
}
