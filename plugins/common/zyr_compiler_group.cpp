/*
 * Carries a group's two compiler settings from the profile into the property sheet and back. The
 * constructor reads them, EditPropertiesAddPage copies them into a new compiler page,
 * EditPropertiesRemovePage takes them back after OK, and the destructor writes them out. Reading
 * and writing use the same section and keys, so the next group of that section starts from what
 * was written. The values given to the constructor are kept by address and must outlive the group,
 * because the destructor still takes the section from them.
 */
#include "plugins/common/zyr_compiler_group.h"

#include "host/zyrbase/zyr_functions.h"
#include "platform/afx/cf_app.h"
#include "platform/afx/cf_property_sheet.h"
#include "plugins/common/core/file_compile_step.h"
#include "plugins/common/zyr_compiler_page.h"

namespace {

const char* const kExeKey = zyrplugin::kCompilerExeKey;
const char* const kArgsKey = zyrplugin::kCompilerArgsKey;
const char* const kDefaultArgs = zyrplugin::kDefaultCompilerArgs;

// The profile value of the key, or lpszDefault when the key is missing (or there is no
// application object to ask).
CfString ProfileString(const char* lpszSection, const char* lpszKey, const char* lpszDefault) {
  CfApp* pApp = CfGetApp();
  return pApp != nullptr ? pApp->GetProfileString(lpszSection, lpszKey, lpszDefault)
                         : CfString(lpszDefault);
}

}  // namespace

CF_IMPLEMENT_CLASS(CZyrCompilerGroup, CDObGroup)

CZyrCompilerGroup::CZyrCompilerGroup(const ZyrCompilerGroupValues& values)
    : m_strCompilerExe(ProfileString(values.lpszSection, kExeKey, values.lpszDefaultExe)),
      m_strCompilerArgs(ProfileString(values.lpszSection, kArgsKey, kDefaultArgs)),
      m_pValues(&values) {}

CZyrCompilerGroup::~CZyrCompilerGroup() { WriteCompilerSettings(); }

// The two writes stop at the first failure: if the executable cannot be written, the parameters
// are not tried; if only the parameters fail, the new executable is already stored and the result
// is still false.
bool CZyrCompilerGroup::WriteCompilerSettings() const {
  CfApp* pApp = CfGetApp();
  if (pApp != nullptr &&
      pApp->WriteProfileString(m_pValues->lpszSection, kExeKey, m_strCompilerExe) &&
      pApp->WriteProfileString(m_pValues->lpszSection, kArgsKey, m_strCompilerArgs)) {
    return true;
  }
  CfString strWhere("the host has no application profile");
  if (pApp != nullptr && !pApp->GetProfileFile().IsEmpty()) {
    strWhere.Format("profile \"%s\"", pApp->GetProfileFile().GetString());
  }
  CfString strMessage;
  strMessage.Format(
      "Error: the compiler settings of section [%s] could not be written (%s): compiler "
      "\"%s\", parameters \"%s\".\n",
      m_pValues->lpszSection, strWhere.GetString(), m_strCompilerExe.GetString(),
      m_strCompilerArgs.GetString());
  ZyrAppendMessage(strMessage);
  return false;
}

void CZyrCompilerGroup::EditPropertiesAddPage(CfPropertySheet* pSheet) {
  CDObGroup::EditPropertiesAddPage(pSheet);
  pSheet->AddPage(static_cast<CZyrPluginPage*>(m_pValues->pAboutPage->CreateObject()));
  CZyrCompilerPage* pCompiler =
      static_cast<CZyrCompilerPage*>(m_pValues->pCompilerPage->CreateObject());
  pCompiler->m_strCompilerExe = m_strCompilerExe;
  pCompiler->m_strCompilerArgs = m_strCompilerArgs;
  pSheet->AddPage(pCompiler);
}

void CZyrCompilerGroup::EditPropertiesRemovePage(CfPropertySheet* pSheet, BOOL bOK) {
  CDObGroup::EditPropertiesRemovePage(pSheet, bOK);
  for (int nPage = 0; nPage < pSheet->GetPageCount();) {
    CfPropertyPage* pPage = pSheet->GetPage(nPage);
    const bool bCompiler = pPage->IsKindOf(m_pValues->pCompilerPage);
    if (!bCompiler && !pPage->IsKindOf(m_pValues->pAboutPage)) {
      ++nPage;
      continue;
    }
    // Each compiler page overwrites both strings, so with two of them in the sheet the later
    // page's settings stay.
    if (bCompiler && bOK) {
      const CZyrCompilerPage* pCompiler = static_cast<const CZyrCompilerPage*>(pPage);
      m_strCompilerExe = pCompiler->m_strCompilerExe;
      m_strCompilerArgs = pCompiler->m_strCompilerArgs;
    }
    // The page leaves the sheet before it is deleted, so the sheet does not keep a pointer to a
    // destroyed page.
    pSheet->RemovePage(pPage);
    delete pPage;
    nPage = 0;
  }
}
