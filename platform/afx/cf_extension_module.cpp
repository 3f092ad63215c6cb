/*
 * Guards a module's class list and chain links with m_bInitialized: Init refuses a second call
 * until Term has released everything and cleared the flag.
 */
#include "platform/afx/cf_extension_module.h"

#include "platform/afx/cf_chain_internal.h"

BOOL CfExtensionModule::Init(HINSTANCE hInstance) {
  if (hInstance == nullptr || m_bInitialized) return FALSE;
  m_hModule = hInstance;
  m_pFirstClass = nullptr;
  CfChainClaimClasses(this);
  m_bInitialized = TRUE;
  return TRUE;
}

void CfExtensionModule::Term() {
  if (!m_bInitialized) return;
  CfChainReleaseModule(m_hModule);
  m_pFirstClass = nullptr;
  m_bInitialized = FALSE;
}
