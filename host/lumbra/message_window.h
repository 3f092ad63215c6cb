// CMessageWindow: the host's message window, a read-only multi-line edit control that the
// base library's messages are appended to.
#pragma once

#include "platform/afx/cf_edit.h"

class CMessageWindow : public CfEdit {
 public:
  // Creates the control as child nID of hParent. Returns TRUE; FALSE when the system refused.
  BOOL Create(HWND hParent, UINT nID);
  // Appends the text at the end, each line feed shown as a line break, and scrolls to it.
  void Append(const char* lpszText);
};
