// NoExport.zyr: a library that is no plug-in: it lacks the export ZyrInitPluginInternal.
#include <windows.h>

extern "C" __declspec(dllexport) int SomethingElse() { return 1; }

extern "C" BOOL WINAPI DllMain(HINSTANCE /*hInstance*/, DWORD /*dwReason*/, LPVOID /*lpReserved*/) {
  return TRUE;
}
