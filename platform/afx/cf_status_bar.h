// CfStatusBar: the bar at the bottom of a frame over the system's status bar control
// (comctl32, loaded at the first status bar). Its first pane shows the frame's messages:
// "Ready" while nothing else is said, the prompt of the menu item or button pointed at, and
// whatever the host sets.
#pragma once

#include "platform/afx/cf_command_ids.h"
#include "platform/afx/cf_control_bar.h"

class CF_API CfStatusBar : public CfControlBar {
  CF_DECLARE_CLASS(CfStatusBar)

 public:
  CfStatusBar();

  // Creates the bar as child nID of pParentWnd, with one pane. Returns FALSE when comctl32
  // cannot be loaded, the bar exists already, or the system refused.
  BOOL Create(CfWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | kCfBarAlignBottom,
              UINT nID = kCfIdStatusBar);
  // Splits the bar into nParts panes whose right edges are pRightEdges (-1: the bar's
  // right edge). Returns FALSE when the control refused.
  BOOL SetParts(const int* pRightEdges, int nParts);
  // Sets the text of pane nIndex. Returns FALSE when there is no such pane.
  BOOL SetPaneText(int nIndex, const char* lpszText);
  // The text of pane nIndex; "" when there is no such pane.
  CfString GetPaneText(int nIndex) const;

  int CalcHeight(int nWidth) override;

 private:
  int m_nHeight;  // the control's own height, taken at creation
};
