// CStatusBar: the host's status bar, the library's status bar with one pane at the bottom of
// the main window. Being the frame's own (kCfIdStatusBar), it also shows the prompts of the
// menu items and toolbar buttons of the host and its editors.
#pragma once

#include "platform/afx/cf_status_bar.h"

class CStatusBar : public CfStatusBar {
 public:
  void SetText(const char* lpszText) { SetPaneText(0, lpszText); }
  CfString GetText() const { return GetPaneText(0); }
};
