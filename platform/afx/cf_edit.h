// CfEdit: an edit control of a dialog, bound to its control with CfExchangeControl or
// SubclassDlgItem.
#pragma once

#include "platform/afx/cf_api.h"
#include "platform/afx/cf_wnd.h"

class CF_API CfEdit : public CfWnd {
  CF_DECLARE_CREATABLE(CfEdit)

 public:
  // Selects the characters from nStart up to nEnd (0, -1: all of them).
  void SetSel(int nStart, int nEnd);
  // At most nMaxChars characters may be typed (0: the system's largest number).
  void LimitText(int nMaxChars);
  void SetReadOnly(BOOL bReadOnly = TRUE);
  // TRUE when the user changed the text since it was last set.
  BOOL GetModify() const;
};
