// Finding a function of a system DLL at its first use, for every module of the plug-in side: the
// thunks of the library zorframe_system_imports (SystemImports.cmake), through which user32.dll
// and gdi32.dll load when a program first calls into them, and each call that loads its DLL
// only when it is needed (comctl32, comdlg32, ole32, shell32, winmm). The library is linked
// into every module that links zorframe.
#pragma once

#include <windows.h>

// The function lpszName of the system DLL lpszLibrary, which is loaded if it is not loaded yet
// and then kept to the end of the process; nullptr when either cannot be found, for the caller
// to answer as its own failure.
FARPROC CfSysFunction(const char* lpszLibrary, const char* lpszName);

// The same as a pointer of the caller's type Fn.
template <typename Fn>
Fn CfSysFunctionAs(const char* lpszLibrary, const char* lpszName) {
  return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(CfSysFunction(lpszLibrary, lpszName)));
}

// The function lpszName of lpszLibrary only when that DLL is loaded already (nullptr when it is
// not, and it stays unloaded), as a pointer of type Fn.
template <typename Fn>
Fn CfSysLoadedFunctionAs(const char* lpszLibrary, const char* lpszName) {
  HMODULE hLibrary = GetModuleHandleA(lpszLibrary);
  FARPROC pfn = hLibrary != nullptr ? GetProcAddress(hLibrary, lpszName) : nullptr;
  return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(pfn));
}

// The binder of the thunks: CfSysFunction, stored in *pPointer, which the callers read from
// then on, and returned. When it is nullptr the process ends with a message that names the
// library and the function (FatalAppExitA): a thunk cannot report a failure to its caller, and
// a program whose system lacks a function it imports would not have started at all.
extern "C" FARPROC __cdecl CfSysBindImport(FARPROC* pPointer, const char* lpszLibrary,
                                           const char* lpszName);
