// What the test module exports, as the tests find it with GetProcAddress after LoadLibrary.
#pragma once

#include "platform/afx/cf_string.h"

// File name of the test module, beside the test programs.
#define TEST_MODULE_FILE "zorframe_test_module.dll"

// The module's own handle (inside the module).
HMODULE TestModuleInstance();

extern "C" {
// Links the module into the chain with a new CfDynLinkLibrary, as a plug-in's registration
// does. Returns the module's handle.
typedef HMODULE (*TestModuleJoinFn)();
// A string made in the module: "Hello, <name>!"; the caller deletes it.
typedef CfString* (*TestModuleGreetingFn)(const char* pszName);
// Appends pszText nTimes to a string made by the caller.
typedef void (*TestModuleAppendFn)(CfString* pString, const char* pszText, int nTimes);
}
