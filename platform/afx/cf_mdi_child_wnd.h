// CfMDIChildWnd: the frame of one document window inside the main MDI frame. Its menu is
// shown by the main frame while it is active: the menu of its document template (shared by
// all its frames), else the menu of its own resources. Its view hears when the frame becomes
// active or inactive (CfView::OnActivateView).
#pragma once

#include "platform/afx/cf_frame_wnd.h"

class CfMDIFrameWnd;

class CF_API CfMDIChildWnd : public CfFrameWnd {
  CF_DECLARE_CREATABLE(CfMDIChildWnd)
  CF_DECLARE_MESSAGE_MAP()

 public:
  CfMDIChildWnd();
  // Destroys the menu it loaded itself.
  ~CfMDIChildWnd() override;

  // Creates the frame inside the MDI client of pParentWnd (nullptr: the application's main
  // window), which must be a CfMDIFrameWnd; its title the string nIDResource up to the first
  // "\n" (the document's title replaces it), its menu and keys pContext's template's, else
  // menu and accelerator table nIDResource of the chain. The frame is shown by InitialUpdateFrame. Returns FALSE when
  // there is no MDI frame, else as CfFrameWnd::Create; after FALSE the frame is gone.
  BOOL LoadFrame(UINT nIDResource, DWORD dwStyle = WS_CHILD | WS_OVERLAPPEDWINDOW,
                 CfWnd* pParentWnd = nullptr, CfCreateContext* pContext = nullptr) override;
  // The main frame around it; nullptr before it is created.
  CfMDIFrameWnd* GetMDIFrame() const;
  // Makes this frame the active child.
  void MDIActivate();
  // Destroys the window through the MDI client, which lists its children.
  BOOL DestroyWindow() override;
  // Shows the frame and makes it the active child.
  void ActivateFrame() override;
  BOOL IsFrameActive() const override;
  // The document's title alone.
  void OnUpdateFrameTitle(CfDocument* pDoc) override;

  HMENU m_hMenuShared;    // the menu shown while the frame is active, or nullptr
  HACCEL m_hAccelShared;  // the keys of that menu (the template's, else the frame's own)

 protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnMDIActivate(WPARAM wParam, LPARAM lParam);

 private:
  BOOL m_bOwnsMenu;
};
