// CfToolBar: a row of command buttons over the system's toolbar control (comctl32, loaded
// at the first toolbar). The images come from one bitmap resource of the module chain, one
// image after the other; the buttons from a table of command IDs in which kCfIdSeparator
// stands for a gap. A click sends the button's command to the frame, which routes it; the
// frame's idle update enables and checks the buttons through the update handlers; with
// kCfBarToolTips a button shows the text after "\n" of its command's string as tool tip,
// with kCfBarFlyBy the status bar shows the text before it while the pointer is over it.
//
//   m_wndToolBar.Create(this, WS_CHILD | WS_VISIBLE | kCfBarTop, kCfIdToolBar);
//   m_wndToolBar.LoadBitmap(134);
//   m_wndToolBar.SetButtons(kButtons, 8);
#pragma once

#include "platform/afx/cf_command_ids.h"
#include "platform/afx/cf_control_bar.h"

class CF_API CfToolBar : public CfControlBar {
  CF_DECLARE_CLASS(CfToolBar)

 public:
  CfToolBar();
  // Deletes the bitmap of the images.
  ~CfToolBar() override;

  // Creates the bar as child nID of pParentWnd. Returns FALSE when comctl32 cannot be
  // loaded, the bar exists already, or the system refused.
  BOOL Create(CfWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | kCfBarTop,
              UINT nID = kCfIdToolBar);
  // The size of a button and of its image (23 x 22 and 16 x 15 unless set), before
  // LoadBitmap.
  void SetSizes(CfSize sizeButton, CfSize sizeImage);
  // Takes the images from bitmap nIDResource of the chain (its width a number of images).
  // Returns FALSE when there is no bar, no such bitmap, or the control refused it.
  BOOL LoadBitmap(UINT nIDResource);
  // Replaces the buttons by one per ID of the table, kCfIdSeparator giving a gap; the n-th
  // button that is not a gap shows the n-th image. Returns FALSE when there is no bar or the
  // control refused them.
  BOOL SetButtons(const UINT* lpIDArray, int nIDCount);

  // The number of items, gaps included.
  int GetCount() const;
  // The command of item nIndex; kCfIdSeparator for a gap or an index out of range.
  UINT GetItemID(int nIndex) const;
  // The index of the item of command nID; -1 when there is none.
  int CommandToIndex(UINT nID) const;
  // The rectangle of item nIndex in the bar's client area; empty for an index out of range.
  void GetItemRect(int nIndex, RECT* pRect) const;

  int CalcHeight(int nWidth) override;
  void OnUpdateCmdUI(CfCmdTarget* pTarget, BOOL bDisableIfNoHandler) override;
  HWND GetToolTips() const override;

 private:
  HBITMAP m_hBitmap;
  CfSize m_sizeButton;
  CfSize m_sizeImage;
};
