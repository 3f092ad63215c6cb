// A property page that only the test module has, made as a plug-in makes its pages: its
// template is loaded from the module's own resources into the sheet-page record.
#pragma once

#include "platform/afx/cf_button.h"
#include "platform/afx/cf_property_page.h"
#include "platform/afx/cf_string.h"

class CTestModulePage : public CfPropertyPage {
  CF_DECLARE_CREATABLE(CTestModulePage)

 public:
  CTestModulePage();

  CfButton m_wndBrowse;  // bound to IDC_BROWSE
  CfString m_strName;    // IDC_NAME
  int m_nCount = 0;      // IDC_COUNT

 protected:
  void DoDataExchange(CfDataExchange* pDX) override;
  // IDC_BROWSE: the file dialog; a picked file's path goes to m_strName and IDC_NAME.
  void OnBrowse();

  CF_DECLARE_MESSAGE_MAP()
};
