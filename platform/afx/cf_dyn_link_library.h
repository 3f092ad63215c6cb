// CfDynLinkLibrary: a DLL's place in the chain of resource modules and class lists. Created
// with new on the DLL's initialised CfExtensionModule, it links itself at the end of the chain;
// from then on the host finds the DLL's classes by name and its resources by number. The chain
// owns it: it is destroyed when the module's CfExtensionModule terminates (or when this
// library unloads); nobody keeps a pointer to it. Each one created is another link.
#pragma once

#include "platform/afx/cf_api.h"
#include "platform/afx/cf_cmd_target.h"

class CfExtensionModule;

class CF_API CfDynLinkLibrary : public CfCmdTarget {
  CF_DECLARE_CLASS(CfDynLinkLibrary)

 public:
  // bSystem: TRUE for a module of the library's own; plug-ins pass FALSE.
  explicit CfDynLinkLibrary(CfExtensionModule& module, BOOL bSystem = FALSE);
  // Leaves the chain.
  ~CfDynLinkLibrary() override;

  CfDynLinkLibrary(const CfDynLinkLibrary&) = delete;
  CfDynLinkLibrary& operator=(const CfDynLinkLibrary&) = delete;

  HMODULE m_hModule;
  HINSTANCE m_hResource;
  CfExtensionModule* m_pModule;  // nullptr when the record was not initialised
  BOOL m_bSystem;
  CfDynLinkLibrary* m_pNextLibrary;
};
