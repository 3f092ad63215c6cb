// CDlgPageDObGroupPalette: the About page of a palette group (template 195, "About"): the
// plug-in's name and logo.
#pragma once

#include "plugins/common/zyr_plugin_page.h"

class CDlgPageDObGroupPalette : public CZyrPluginPage {
  CF_DECLARE_CREATABLE(CDlgPageDObGroupPalette)

 public:
  CDlgPageDObGroupPalette();
  ~CDlgPageDObGroupPalette() override;
};
