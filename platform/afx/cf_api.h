// Export macro of zorframe.dll, the class library that the host, its base library and the
// plug-ins share, and the Windows headers every unit of it needs.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#ifdef ZORFRAME_BUILD
#define CF_API __declspec(dllexport)
#else
#define CF_API __declspec(dllimport)
#endif
