// Entry point and the one export of a fake plug-in.
#include "host/lumbra/testing/fake_plugin.h"
#include "platform/afx/cf_dyn_link_library.h"

// The record is constructed at the first call, and DllMain and the export then share it.
CfExtensionModule& FakeExtensionModule() {
  static CfExtensionModule module;
  return module;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID /*lpReserved*/) {
  // The answer of Init goes back to Windows: FALSE at process attach makes the load of the DLL
  // fail.
  if (dwReason == DLL_PROCESS_ATTACH) return FakeExtensionModule().Init(hInstance);
  if (dwReason == DLL_PROCESS_DETACH) FakeExtensionModule().Term();
  return TRUE;
}

extern "C" __declspec(dllexport) void ZyrInitPluginInternal(ZyrPluginInfo* pInfo) {
  new CfDynLinkLibrary(FakeExtensionModule());
  FillRegistration(pInfo);
}
