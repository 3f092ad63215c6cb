// CZyrPluginPage: the base of every property page of a plug-in. The host's sheet shows the
// page from the dialog template of the plug-in's own resources, also when the host or another
// plug-in has a template of the same number. It has a class record but cannot be created by it.
#pragma once

#include "platform/afx/cf_property_page.h"

class CZyrPluginPage : public CfPropertyPage {
  CF_DECLARE_CLASS(CZyrPluginPage)

 public:
  // A page of template nIDTemplate, whose tab shows the template's caption. The template
  // "#<nIDTemplate>" of this plug-in's module is loaded into the sheet-page record, to be
  // taken from memory (and the plug-in's module is where its controls find their images);
  // when the plug-in lacks it, the page stays as the library built it. A record that already
  // takes its template from memory is left alone.
  explicit CZyrPluginPage(UINT nIDTemplate);
  ~CZyrPluginPage() override;
};
