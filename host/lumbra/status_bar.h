// CStatusBar: the host's status bar, one part, over the system's status bar control.
#pragma once

#include "platform/afx/cf_wnd.h"

class CStatusBar : public CfWnd {
 public:
  // Creates the control as child nID of hParent (the common controls must be loaded).
  // Returns TRUE; FALSE when the system refused.
  BOOL Create(HWND hParent, UINT nID);
  void SetText(const char* lpszText);
  CfString GetText() const;
  // Lets the bar take its place at the bottom of its parent again; returns its height.
  int Reposition();
};
