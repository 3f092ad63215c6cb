// Failing.zyr: a plug-in whose start-up fails: its entry point answers FALSE at the load, as a
// plug-in's does when its extension module cannot be initialised.
#include "host/lumbra/testing/fake_plugin.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE /*hInstance*/, DWORD dwReason, LPVOID /*lpReserved*/) {
  return dwReason == DLL_PROCESS_ATTACH ? FALSE : TRUE;
}

extern "C" __declspec(dllexport) void ZyrInitPluginInternal(ZyrPluginInfo* /*pInfo*/) {}
