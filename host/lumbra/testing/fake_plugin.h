// The fake plug-ins of the host's tests. Each is a DLL of its own built from fake_entry.cpp,
// which holds its extension-module record, entry point and one export, and from a source of
// its own that defines its classes and FillRegistration.
#pragma once

#include "host/zyrbase/zyr_plugin_info.h"
#include "platform/afx/cf_extension_module.h"

// The plug-in's own module record (its resources live there).
CfExtensionModule& FakeExtensionModule();

// Fills the registration record, as ZyrInitPluginInternal must.
void FillRegistration(ZyrPluginInfo* pInfo);
