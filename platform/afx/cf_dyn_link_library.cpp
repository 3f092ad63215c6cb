/*
 * Ties an object's lifetime to its place in the chain: it is linked once its fields are set and
 * unlinked on destruction.
 */
#include "platform/afx/cf_dyn_link_library.h"

#include "platform/afx/cf_chain_internal.h"
#include "platform/afx/cf_extension_module.h"

CF_IMPLEMENT_CLASS(CfDynLinkLibrary, CfCmdTarget)

CfDynLinkLibrary::CfDynLinkLibrary(CfExtensionModule& module, BOOL bSystem)
    : m_hModule(module.m_bInitialized ? module.m_hModule : nullptr),
      m_hResource(m_hModule),
      m_pModule(module.m_bInitialized ? &module : nullptr),
      m_bSystem(bSystem),
      m_pNextLibrary(nullptr) {
  // A module that is not initialised is linked too, with null handles.
  CfChainLink(this);
}

CfDynLinkLibrary::~CfDynLinkLibrary() { CfChainUnlink(this); }
