// A module whose start-up fails after its class records registered, as a broken plug-in's can.
#include "platform/afx/cf_extension_module.h"
#include "platform/afx/cf_object.h"

class CTestFromFailingModule : public CfObject {
  CF_DECLARE_CREATABLE(CTestFromFailingModule)
};

CF_IMPLEMENT_CREATABLE(CTestFromFailingModule, CfObject)

extern "C" BOOL WINAPI DllMain(HINSTANCE /*hInstance*/, DWORD dwReason, LPVOID /*lpReserved*/) {
  return dwReason == DLL_PROCESS_ATTACH ? FALSE : TRUE;
}
