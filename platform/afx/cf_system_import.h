// The binding of a system function at its first call, for the thunks of the library
// zorframe_system_imports (SystemImports.cmake), which every module of the plug-in side links
// through zorframe: user32.dll and gdi32.dll load when a program first calls into them, not
// when it starts.
#pragma once

#include <windows.h>

// Loads lpszLibrary (or takes it, when it is loaded already), looks up lpszName in it, stores
// the function in *pPointer, which the callers read from then on, and returns it. When either
// cannot be found the process ends with a message that names both (FatalAppExitA): a program
// whose system lacks a function it imports would not have started at all.
extern "C" FARPROC __cdecl CfSysBindImport(FARPROC* pPointer, const char* lpszLibrary,
                                           const char* lpszName);
