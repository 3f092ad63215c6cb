// CfMDIFrameWnd: the main frame of a program with many documents open at once: a frame
// whose client is the system's MDI client, in which each document's window is a child
// frame (CfMDIChildWnd). Commands go to the active child frame's route first (its view, the
// view's document, the child frame), then to this frame and the application. While a child
// is active the frame shows the child's menu; with none, its own.
#pragma once

#include "platform/afx/cf_frame_wnd.h"

class CfMDIChildWnd;

class CF_API CfMDIFrameWnd : public CfFrameWnd {
  CF_DECLARE_CREATABLE(CfMDIFrameWnd)
  CF_DECLARE_MESSAGE_MAP()

 public:
  CfMDIFrameWnd();

  // Makes the MDI client, whose "Window" popup lists the children (see FindWindowMenu).
  BOOL OnCreateClient(CREATESTRUCTA* pCreate, CfCreateContext* pContext) override;
  // The active child frame; nullptr when there is none.
  CfMDIChildWnd* MDIGetActive() const;
  void MDIActivate(CfWnd* pChild);
  void MDICascade();
  // MDITILE_HORIZONTAL or MDITILE_VERTICAL.
  void MDITile(UINT nType);
  void MDIIconArrange();
  // Shows hMenu as the frame's menu (nullptr: the frame's own), the children listed in its
  // window popup.
  void MDISetMenu(HMENU hMenu);
  // The popup of hMenu that lists the children: the one that holds the command
  // kCfIdWindowCascade; nullptr when there is none.
  static HMENU FindWindowMenu(HMENU hMenu);

  CfFrameWnd* GetActiveFrame() override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra) override;
  void OnIdleUpdateCmdUI() override;
  // The keys: the system's keys of MDI children (Ctrl+F4, Ctrl+F6, ...), then those of the
  // active child (the keys of the menu it shows), then the frame's own (m_hAccelTable). A
  // key's command goes to this frame, and so to the active child first; a command that the
  // menu shown has grayed is not sent.
  BOOL PreTranslateMessage(MSG* pMsg) override;

  HWND m_hWndMDIClient;

 protected:
  HWND GetLayoutClient() const override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnWindowCascade();
  void OnWindowTileHorz();
  void OnWindowTileVert();
  void OnWindowArrange();
};
