/*
 * Implements a property page that takes its dialog template from the module's own resources and
 * exchanges a name and a count with its controls. Browsing writes the chosen path to both the
 * member and the control, so the two agree without a new exchange.
 */
#include "platform/afx/test_module/module_page.h"

#include "platform/afx/cf_exchange.h"
#include "platform/afx/cf_file_dialog.h"
#include "platform/afx/test_module/module_exports.h"
#include "platform/afx/test_module/module_resource.h"

CF_IMPLEMENT_CREATABLE(CTestModulePage, CfPropertyPage)

CF_BEGIN_MESSAGE_MAP(CTestModulePage, CfPropertyPage)
CF_ON_BN_CLICKED(IDC_BROWSE, OnBrowse)
CF_END_MESSAGE_MAP()

CTestModulePage::CTestModulePage() : CfPropertyPage(IDD_MODULE_PAGE) {
  // A page that already has a template in memory keeps it.
  if (m_psp.dwFlags & PSP_DLGINDIRECT) return;
  HMODULE hModule = TestModuleInstance();
  HRSRC hInfo = FindResourceA(hModule, "#195", RT_DIALOG);
  HGLOBAL hTemplate = hInfo != nullptr ? LoadResource(hModule, hInfo) : nullptr;
  if (hTemplate == nullptr) return;
  // The pointer stays valid while the module is loaded, and nothing has to be freed.
  m_psp.pResource = static_cast<LPCDLGTEMPLATEA>(LockResource(hTemplate));
  // Makes the sheet read pResource, so it is set after it.
  m_psp.dwFlags |= PSP_DLGINDIRECT;
}

void CTestModulePage::DoDataExchange(CfDataExchange* pDX) {
  CfPropertyPage::DoDataExchange(pDX);
  CfExchangeControl(pDX, IDC_BROWSE, m_wndBrowse);
  CfExchangeText(pDX, IDC_NAME, m_strName);
  CfExchangeInt(pDX, IDC_COUNT, m_nCount);
}

void CTestModulePage::OnBrowse() {
  CfFileDialog dialog(TRUE, "exe", m_strName, OFN_HIDEREADONLY,
                      "Program files (*.exe)|*.exe|All files (*.*)|*.*||", this);
  if (dialog.DoModal() != IDOK) return;
  m_strName = dialog.GetPathName();
  SetDlgItemText(IDC_NAME, m_strName);
}
