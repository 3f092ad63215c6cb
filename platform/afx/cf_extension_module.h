// CfExtensionModule: the record a DLL keeps of itself for the library (its module handle and
// its class list). A DLL that declares classes or carries resources for the host defines one,
// initialises it from its entry point on process attach and terminates it on detach:
//
//   static CfExtensionModule ExtensionModule;
//   extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID) {
//     if (dwReason == DLL_PROCESS_ATTACH) return ExtensionModule.Init(hInstance);
//     if (dwReason == DLL_PROCESS_DETACH) ExtensionModule.Term();
//     return TRUE;
//   }
//
// Its classes and resources reach the host's lookups once a CfDynLinkLibrary is created on it.
#pragma once

#include "platform/afx/cf_api.h"
#include "platform/afx/cf_class_record.h"

class CF_API CfExtensionModule {
 public:
  constexpr CfExtensionModule() = default;

  // Takes the module's class records into its class list. Returns TRUE; FALSE when
  // hInstance is nullptr or the record is already initialised.
  BOOL Init(HINSTANCE hInstance);
  // Destroys the module's CfDynLinkLibrary objects (which leaves the chain without the
  // module's classes and resources) and empties the class list. Does nothing when the record
  // is not initialised.
  void Term();

  HMODULE m_hModule = nullptr;
  CfClassRecord* m_pFirstClass = nullptr;
  BOOL m_bInitialized = FALSE;
};
