// CfResourceSwitch: makes a module the current resource source for the life of the object and
// then restores the one before, e.g. while a frame loads its toolbar from its plug-in.
#pragma once

#include "platform/afx/cf_module_chain.h"

class CfResourceSwitch {
 public:
  explicit CfResourceSwitch(HINSTANCE hResource) : m_hPrevious(CfGetResourceHandle()) {
    CfSetResourceHandle(hResource);
  }
  ~CfResourceSwitch() { CfSetResourceHandle(m_hPrevious); }
  CfResourceSwitch(const CfResourceSwitch&) = delete;
  CfResourceSwitch& operator=(const CfResourceSwitch&) = delete;

 private:
  HINSTANCE m_hPrevious;
};
