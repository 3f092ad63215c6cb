// What the extension-module record and the dynamic-link-library object do to the chain.
// Inside zorframe.dll only.
#pragma once

#include "platform/afx/cf_api.h"

class CfDynLinkLibrary;
class CfExtensionModule;

// Moves every waiting record that lies in pModule's module into pModule's class list.
void CfChainClaimClasses(CfExtensionModule* pModule);
// Appends pLibrary to the end of the chain.
void CfChainLink(CfDynLinkLibrary* pLibrary);
// Takes pLibrary out of the chain, if it is there.
void CfChainUnlink(CfDynLinkLibrary* pLibrary);
// Destroys every library object of hModule in the chain (all of them for nullptr); the
// resource source falls back to the host program when it was hModule.
void CfChainReleaseModule(HMODULE hModule);
