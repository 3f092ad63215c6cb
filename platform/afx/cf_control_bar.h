// CfControlBar: the base of the bars a frame lays out along its edges (CfToolBar,
// CfStatusBar). A bar is a child window of its frame, which places it at the top or bottom
// of its client area by the bar's alignment, in the order the bars were made, and gives the
// rest to its view (or MDI client). The bar style holds the alignment, the borders and
// whether the bar shows tool tips and fly-by prompts; it travels in the low word of the
// style given to Create, with the window styles (WS_CHILD, WS_VISIBLE) in the high word.
#pragma once

#include "platform/afx/cf_api.h"
#include "platform/afx/cf_wnd.h"

class CfFrameWnd;

// Bar styles.
constexpr DWORD kCfBarAlignLeft = 0x0001;
constexpr DWORD kCfBarAlignTop = 0x0002;
constexpr DWORD kCfBarAlignRight = 0x0004;
constexpr DWORD kCfBarAlignBottom = 0x0008;
constexpr DWORD kCfBarAlignAny = 0x000F;
constexpr DWORD kCfBarBorderLeft = 0x0010;
constexpr DWORD kCfBarBorderTop = 0x0020;
constexpr DWORD kCfBarBorderRight = 0x0040;
constexpr DWORD kCfBarBorderBottom = 0x0080;
constexpr DWORD kCfBarToolTips = 0x0100;  // a toolbar's buttons show the tool tip of their command
constexpr DWORD kCfBarFlyBy = 0x0200;  // the status bar shows the prompt of the button pointed at
// At the top with a border below.
constexpr DWORD kCfBarTop = kCfBarAlignTop | kCfBarBorderBottom;

class CF_API CfControlBar : public CfWnd {
  CF_DECLARE_CLASS(CfControlBar)
  CF_DECLARE_MESSAGE_MAP()

 public:
  CfControlBar();

  DWORD GetBarStyle() const { return m_dwStyle; }
  // Replaces the bar style; the frame lays its bars out again.
  void SetBarStyle(DWORD dwStyle);
  // TRUE when the bar is shown (WS_VISIBLE), also while its frame is hidden.
  BOOL IsVisible() const { return (GetStyle() & WS_VISIBLE) != 0; }
  // The edges (kCfBarAlign...) the bar may be docked at; 0 for none.
  void EnableDocking(DWORD dwDockStyle);

  // The bar's height when laid out across nWidth pixels of its frame, its borders included.
  virtual int CalcHeight(int nWidth);
  // Brings the bar's items up to date through pTarget's routing; the base has none.
  virtual void OnUpdateCmdUI(CfCmdTarget* pTarget, BOOL bDisableIfNoHandler);
  // The bar's tool-tip window; nullptr for a bar without one.
  virtual HWND GetToolTips() const;

  DWORD m_dwDockStyle;      // where it may be docked
  CfFrameWnd* m_pDockSite;  // the frame that lays it out (its parent), or nullptr

 protected:
  // Creates the bar's window, a control of class lpszClass with the control styles dwCtrl,
  // as child nID of pParentWnd; a frame parent takes the bar into its layout. Returns TRUE;
  // FALSE when the bar has a window already, pParentWnd has none, or the system refused.
  BOOL CreateBar(const char* lpszClass, DWORD dwCtrl, DWORD dwStyle, CfWnd* pParentWnd, UINT nID);
  // Leaves the frame's layout.
  void OnDestroy();

  DWORD m_dwStyle;  // the bar style
};
