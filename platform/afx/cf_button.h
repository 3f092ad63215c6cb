// CfButton: a push button, check box or radio button of a dialog, bound to its control with
// CfExchangeControl or SubclassDlgItem. Its clicks still reach the dialog as BN_CLICKED.
#pragma once

#include "platform/afx/cf_api.h"
#include "platform/afx/cf_wnd.h"

class CF_API CfButton : public CfWnd {
  CF_DECLARE_CREATABLE(CfButton)

 public:
  // BST_CHECKED, BST_UNCHECKED or BST_INDETERMINATE.
  int GetCheck() const;
  void SetCheck(int nCheck);
  // Presses the button as a click of the user does (BN_CLICKED to the dialog).
  void Click();
};
