// What every plug-in has once: its extension-module record, initialised and terminated by the
// library entry point (DllMain, in zyr_plugin_entry.cpp), and the registration helper that
// its one export, ZyrInitPluginInternal, calls. These sources are compiled into each plug-in,
// so each has a record of its own.
#pragma once

#include "host/zyrbase/zyr_plugin_info.h"
#include "platform/afx/cf_extension_module.h"

// The plug-in's module handle and class list, for the library's lookups.
extern CfExtensionModule ExtensionModule;

// Declares the plug-in's one export.
#define ZYR_PLUGIN_EXPORT extern "C" __declspec(dllexport)

// Joins the plug-in to the library's chain of resource modules and class lists with a new
// dynamic-link-library object (owned by the chain; the step is skipped when the object cannot
// be made), then copies all ten fields of `registration` into *pInfo.
void ZyrRegisterPlugin(ZyrPluginInfo* pInfo, const ZyrPluginInfo& registration);
