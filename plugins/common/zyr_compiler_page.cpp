/*
 * Ties the compiler's executable and parameters to the page's controls, and sends the Browse click
 * to OnBrowse, which fills the same executable string that DoDataExchange exchanges.
 */
#include "plugins/common/zyr_compiler_page.h"

#include "host/zyrbase/zyr_functions.h"
#include "platform/afx/cf_exchange.h"
#include "plugins/common/zyr_plugin_resource.h"

CF_IMPLEMENT_CLASS(CZyrCompilerPage, CZyrPluginPage)

CF_BEGIN_MESSAGE_MAP(CZyrCompilerPage, CZyrPluginPage)
CF_ON_BN_CLICKED(IDC_COMPILER_BROWSE, OnBrowse)
CF_END_MESSAGE_MAP()

namespace {
// Each label is followed by its pattern, with | between them and || at the end of the list.
const char kProgramFilter[] = "Program files (*.exe)|*.exe|All files (*.*)|*.*||";
}

CZyrCompilerPage::CZyrCompilerPage() : CZyrPluginPage(IDD_DOBGROUP_COMPILER) {}

CZyrCompilerPage::~CZyrCompilerPage() = default;

void CZyrCompilerPage::DoDataExchange(CfDataExchange* pDX) {
  CZyrPluginPage::DoDataExchange(pDX);
  CfExchangeControl(pDX, IDC_COMPILER_BROWSE, m_wndBrowse);
  CfExchangeText(pDX, IDC_COMPILER_EXE, m_strCompilerExe);
  CfExchangeText(pDX, IDC_COMPILER_ARGS, m_strCompilerArgs);
}

void CZyrCompilerPage::OnBrowse() {
  BrowseForFilename(m_strCompilerExe, this, "exe", kProgramFilter);
}
