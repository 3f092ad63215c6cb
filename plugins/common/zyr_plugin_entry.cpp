#include "plugins/common/zyr_plugin_entry.h"

#include <new>

#include "platform/afx/cf_dyn_link_library.h"

CfExtensionModule ExtensionModule;

// Process attach initialises the module's record (its class records join its class list);
// a failure makes the load fail. Process detach terminates it: this module's chain links,
// classes and resources leave the library. Thread notifications do nothing.
extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID /*lpReserved*/) {
  if (dwReason == DLL_PROCESS_ATTACH) return ExtensionModule.Init(hInstance) ? 1 : 0;
  if (dwReason == DLL_PROCESS_DETACH) ExtensionModule.Term();
  return 1;
}

void ZyrRegisterPlugin(ZyrPluginInfo* pInfo, const ZyrPluginInfo& registration) {
  // Not a system module of the library. The chain keeps and destroys the object.
  new (std::nothrow) CfDynLinkLibrary(ExtensionModule, FALSE);
  if (pInfo != nullptr) *pInfo = registration;
}
