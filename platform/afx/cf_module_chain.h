// The chain of modules that the library's lookups search: the host program (with this library)
// first, then every module joined by a CfDynLinkLibrary, in the order they joined. Class
// records wait in the host's list until their module's CfExtensionModule takes them at load;
// from then on they are found only while a CfDynLinkLibrary of that module is in the chain.
#pragma once

#include "platform/afx/cf_api.h"
#include "platform/afx/cf_class_record.h"

class CfString;

// The record of the class named exactly so (case-sensitive): the host's list first, then the
// list of each module in the chain; nullptr when no list has it.
CF_API const CfClassRecord* CfFindClass(const char* lpszClassName);

// The module that holds the resource (name as FindResourceA takes it, e.g. "#195" or
// MAKEINTRESOURCE(195), and type, e.g. RT_DIALOG): the current resource source first, then
// the host program, then each module of the chain, then this library; nullptr when none has it.
CF_API HINSTANCE CfFindResourceHandle(LPCSTR lpszName, LPCSTR lpszType);

// String nID of the first module, in the order of CfFindResourceHandle, that has it (not only
// its block of sixteen) into *pString. Returns FALSE, with *pString as it was, when none has.
CF_API BOOL CfLoadString(UINT nID, CfString* pString);

// The current resource source: the module searched first for resources; the host program
// unless set otherwise.
CF_API HINSTANCE CfGetResourceHandle();

// Makes hResource the current resource source; nullptr makes it the host program again.
CF_API void CfSetResourceHandle(HINSTANCE hResource);

// The module of zorframe.dll itself.
CF_API HMODULE CfGetLibraryModule();
