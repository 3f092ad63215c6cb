#include "platform/afx/cf_system_import.h"

FARPROC CfSysFunction(const char* lpszLibrary, const char* lpszName) {
  HMODULE hLibrary = GetModuleHandleA(lpszLibrary);
  if (hLibrary == nullptr) hLibrary = LoadLibraryA(lpszLibrary);
  return hLibrary != nullptr ? GetProcAddress(hLibrary, lpszName) : nullptr;
}

extern "C" FARPROC __cdecl CfSysBindImport(FARPROC* pPointer, const char* lpszLibrary,
                                           const char* lpszName) {
  FARPROC pfn = CfSysFunction(lpszLibrary, lpszName);
  if (pfn == nullptr) {
    // Names of system functions and DLLs are short: the buffer holds any of them.
    char szMessage[320] = "The system's ";
    lstrcatA(szMessage, lpszLibrary);
    lstrcatA(szMessage, GetModuleHandleA(lpszLibrary) != nullptr ? " has no function "
                                                                 : " cannot be loaded, for ");
    lstrcatA(szMessage, lpszName);
    lstrcatA(szMessage, ".");
    FatalAppExitA(0, szMessage);
  }
  // One aligned store: a thread that reads the pointer meanwhile sees the thunk or the function,
  // and both lead to the function.
  InterlockedExchange(reinterpret_cast<volatile LONG*>(pPointer),
                      static_cast<LONG>(reinterpret_cast<INT_PTR>(pfn)));
  return pfn;
}
