// CDlgPageDObGroupSound: the About page of a sound group (template 195, "About"): the
// plug-in's name and logo.
#pragma once

#include "plugins/common/zyr_plugin_page.h"

class CDlgPageDObGroupSound : public CZyrPluginPage {
  CF_DECLARE_CREATABLE(CDlgPageDObGroupSound)

 public:
  CDlgPageDObGroupSound();
  ~CDlgPageDObGroupSound() override;
};
