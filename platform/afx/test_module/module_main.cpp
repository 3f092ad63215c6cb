// Entry point and exports of the test module.
#include "platform/afx/cf_dyn_link_library.h"
#include "platform/afx/cf_extension_module.h"
#include "platform/afx/test_module/module_exports.h"

namespace {
// Init sets it up while the module loads, before an export can be called.
CfExtensionModule ExtensionModule;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID /*lpReserved*/) {
  // A FALSE from here makes LoadLibrary fail.
  if (dwReason == DLL_PROCESS_ATTACH) return ExtensionModule.Init(hInstance);
  if (dwReason == DLL_PROCESS_DETACH) ExtensionModule.Term();
  return TRUE;
}

HMODULE TestModuleInstance() { return ExtensionModule.m_hModule; }

extern "C" __declspec(dllexport) HMODULE TestModuleJoin() {
  // The pointer is not kept, as the chain owns the object; each call adds another link.
  new CfDynLinkLibrary(ExtensionModule);
  return ExtensionModule.m_hModule;
}

extern "C" __declspec(dllexport) CfString* TestModuleGreeting(const char* pszName) {
  CfString* pGreeting = new CfString;
  pGreeting->Format("Hello, %s!", pszName);
  return pGreeting;
}

extern "C" __declspec(dllexport) void TestModuleAppend(CfString* pString, const char* pszText,
                                                       int nTimes) {
  // A count of zero or less leaves the string as it was.
  for (int i = 0; i < nTimes; ++i) *pString += pszText;
}
