// Export macro of zyrbase.dll, the host's base library that the host and the plug-ins share,
// and the result type of its operations.
#pragma once

#include "platform/afx/cf_api.h"

#ifdef ZYRBASE_BUILD
#define ZYRBASE_API __declspec(dllexport)
#else
#define ZYRBASE_API __declspec(dllimport)
#endif

// Result of the base library's operations and of their overrides: 0 success, anything else
// failure (the plug-ins answer 1).
using enumOK = int;
