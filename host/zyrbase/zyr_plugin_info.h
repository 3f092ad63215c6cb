// ZyrPluginInfo: the registration record that the host owns, zeroes and hands to a plug-in's
// one export, ZyrInitPluginInternal, to fill. Ten machine words, in this order; texts and class
// records are static data of the plug-in, valid while it is loaded.
#pragma once

#include "platform/afx/cf_class_record.h"

struct ZyrPluginInfo {
  const char* TypeName;             // the resource type's name, "Sound" or "Palette"
  const CfClassRecord* FileClass;   // derives from CDObFile
  const CfClassRecord* InfoClass;   // derives from CDObInfo, or nullptr
  const CfClassRecord* GroupClass;  // derives from CDObGroup
  const char* FileExtension;        // default extension, without dot
  const char* FileFilter;           // "Desc|*.ext|...||"
  int DocTemplateID;                // editor's menu and template string, 0 for none
  const CfClassRecord* DocClass;    // editor's document, or nullptr
  const CfClassRecord* FrameClass;  // editor's frame window, or nullptr
  const CfClassRecord* ViewClass;   // editor's view, or nullptr
};

static_assert(sizeof(ZyrPluginInfo) == 10 * sizeof(void*), "ten machine words");

// The one export of a plug-in: fills the record (called once per load).
extern "C" typedef void (*ZyrInitPluginFunction)(ZyrPluginInfo* pInfo);
