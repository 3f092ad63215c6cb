// Entry point of zorframe.dll.
#include "platform/afx/cf_api.h"
#include "platform/afx/cf_chain_internal.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE /*hInstance*/, DWORD dwReason, LPVOID /*lpReserved*/) {
  // The chain owns the library objects that are left when this library unloads.
  if (dwReason == DLL_PROCESS_DETACH) CfChainReleaseModule(nullptr);
  return TRUE;
}
