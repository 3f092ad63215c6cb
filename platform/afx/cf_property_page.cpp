/*
 * Connects a dialog object to a page of the system's property sheet. The constructor fills the
 * record m_psp, and CreatePageHandle passes a copy of it to the system with this object in lParam,
 * which PageDialogProc uses to bind the new window to the object. From then on the sheet's
 * notifications reach OnNotify, which calls the matching virtual and turns its answer into the
 * code the system expects. The sheet sets and clears m_pSheet as it takes and releases the page.
 */
#include "platform/afx/cf_property_page.h"

#include "platform/afx/cf_module_chain.h"
#include "platform/afx/cf_property_sheet.h"
#include "platform/afx/cf_system_calls.h"

CF_IMPLEMENT_CLASS(CfPropertyPage, CfDialog)

CfPropertyPage::CfPropertyPage(UINT nIDTemplate, UINT nIDCaption)
    : CfDialog(nIDTemplate), m_psp(), m_pSheet(nullptr) {
  LPCSTR lpszTemplate = MAKEINTRESOURCEA(nIDTemplate);
  HINSTANCE hModule = CfFindResourceHandle(lpszTemplate, RT_DIALOG);
  m_psp.dwSize = sizeof(m_psp);
  m_psp.dwFlags = PSP_DEFAULT;
  // When no module has the template the record still gets a usable module handle; the missing
  // template shows up later, when DoModal asks HasTemplate.
  m_psp.hInstance = hModule != nullptr ? hModule : CfGetResourceHandle();
  m_psp.pszTemplate = lpszTemplate;
  if (nIDCaption != 0) {
    CfLoadString(nIDCaption, &m_strCaption);
    m_psp.dwFlags |= PSP_USETITLE;
    // The record points into m_strCaption's own text, so that member must stay unchanged as long
    // as m_psp is used.
    m_psp.pszTitle = m_strCaption;
  }
}

CfPropertyPage::~CfPropertyPage() {
  // Without this the sheet's list would keep a pointer to a destroyed page.
  if (m_pSheet != nullptr) m_pSheet->RemovePage(this);
}

void CfPropertyPage::SetModified(BOOL bChanged) {
  if (m_hWnd == nullptr || m_pSheet == nullptr || m_pSheet->m_hWnd == nullptr) return;
  ::SendMessageA(m_pSheet->m_hWnd, bChanged ? PSM_CHANGED : PSM_UNCHANGED,
               reinterpret_cast<WPARAM>(m_hWnd), 0);
}

CfPropertySheet* CfPropertyPage::GetSheet() const { return m_pSheet; }

BOOL CfPropertyPage::OnSetActive() { return TRUE; }

BOOL CfPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CfPropertyPage::OnApply() {
  if (!UpdateData(TRUE)) return FALSE;
  OnOK();
  return TRUE;
}

void CfPropertyPage::OnReset() { OnCancel(); }

BOOL CfPropertyPage::OnQueryCancel() { return TRUE; }

void CfPropertyPage::OnOK() {}

void CfPropertyPage::OnCancel() {}

// Returning TRUE means handled, with the answer in *pResult. The system's sense is mostly the
// reverse of the virtuals': OnKillActive returning FALSE becomes TRUE, which keeps the page
// active, and a FALSE from OnQueryCancel likewise stops the cancel.
BOOL CfPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const NMHDR* pHeader = reinterpret_cast<const NMHDR*>(lParam);
  switch (pHeader->code) {
    case PSN_SETACTIVE:
      *pResult = OnSetActive() ? 0 : -1;
      return TRUE;
    case PSN_KILLACTIVE:
      *pResult = OnKillActive() ? FALSE : TRUE;
      return TRUE;
    case PSN_APPLY:
      if (OnApply()) {
        // DoModal reads this flag to report IDOK even if the sheet is cancelled after an Apply.
        if (m_pSheet != nullptr) m_pSheet->m_bApplied = TRUE;
        *pResult = PSNRET_NOERROR;
      } else {
        *pResult = PSNRET_INVALID_NOCHANGEPAGE;
      }
      return TRUE;
    case PSN_RESET:
      OnReset();
      *pResult = 0;
      return TRUE;
    case PSN_QUERYCANCEL:
      *pResult = OnQueryCancel() ? FALSE : TRUE;
      return TRUE;
    default:
      return CfDialog::OnNotify(wParam, lParam, pResult);
  }
}

HPROPSHEETPAGE CfPropertyPage::CreatePageHandle() {
  // Only the copy gets the dialog procedure and lParam, so m_psp keeps what the constructor or a
  // derived class put there.
  PROPSHEETPAGEA psp = m_psp;
  psp.pfnDlgProc = &CfPropertyPage::PageDialogProc;
  psp.lParam = reinterpret_cast<LPARAM>(this);
  return CfSysCreatePropertySheetPage(&psp);
}

BOOL CfPropertyPage::HasTemplate() const {
  // A template in memory has no name to look up, so a non-null pointer is all that is checked.
  if (m_psp.dwFlags & PSP_DLGINDIRECT) return m_psp.pResource != nullptr;
  return FindResourceA(m_psp.hInstance, m_psp.pszTemplate, RT_DIALOG) != nullptr;
}

INT_PTR CALLBACK CfPropertyPage::PageDialogProc(HWND hWnd, UINT message, WPARAM /*wParam*/,
                                                LPARAM lParam) {
  if (message != WM_INITDIALOG) return FALSE;
  // The sheet hands the page its copy of the sheet-page record, whose lParam is the page.
  const PROPSHEETPAGEA* pPage = reinterpret_cast<const PROPSHEETPAGEA*>(lParam);
  return InitDialogWindow(reinterpret_cast<CfPropertyPage*>(pPage->lParam), hWnd);
}
