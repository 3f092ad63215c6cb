/*
 * Points a page's sheet record at the dialog template in the plug-in's own module, so that the
 * sheet does not look the number up elsewhere.
 */
#include "plugins/common/zyr_plugin_page.h"

#include "plugins/common/zyr_plugin_entry.h"

CF_IMPLEMENT_CLASS(CZyrPluginPage, CfPropertyPage)

CZyrPluginPage::CZyrPluginPage(UINT nIDTemplate) : CfPropertyPage(nIDTemplate) {
  if (m_psp.dwFlags & PSP_DLGINDIRECT) return;
  HMODULE hModule = ExtensionModule.m_hModule;
  CfString strName;
  // The resource functions read a name such as "#195" as the integer ID 195.
  strName.Format("#%u", nIDTemplate);
  HRSRC hInfo = hModule != nullptr ? FindResourceA(hModule, strName, RT_DIALOG) : nullptr;
  HGLOBAL hTemplate = hInfo != nullptr ? LoadResource(hModule, hInfo) : nullptr;
  const void* pTemplate = hTemplate != nullptr ? LockResource(hTemplate) : nullptr;
  if (pTemplate == nullptr) return;
  // The pointer leads into the loaded module, which must stay loaded while the page is in use.
  m_psp.pResource = static_cast<LPCDLGTEMPLATEA>(pTemplate);
  m_psp.hInstance = hModule;
  m_psp.dwFlags |= PSP_DLGINDIRECT;
}

CZyrPluginPage::~CZyrPluginPage() = default;
