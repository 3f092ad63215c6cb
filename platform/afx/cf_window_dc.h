// The device contexts of a window: CfPaintDC for the handling of WM_PAINT (BeginPaint to
// EndPaint), CfClientDC for drawing into the client area at any other time (GetDC to
// ReleaseDC). Both give their context back when destroyed.
#pragma once

#include "platform/afx/cf_dc.h"

class CfWnd;

class CF_API CfPaintDC : public CfDC {
  CF_DECLARE_CLASS(CfPaintDC)

 public:
  // Begins painting pWnd's window: the context is clipped to what needs painting, which the
  // window no longer needs afterwards. m_hDC is nullptr when the system refused.
  explicit CfPaintDC(CfWnd* pWnd);
  ~CfPaintDC() override;

  PAINTSTRUCT m_ps;

 private:
  HWND m_hWnd;
};

class CF_API CfClientDC : public CfDC {
  CF_DECLARE_CLASS(CfClientDC)

 public:
  // The context of pWnd's client area (nullptr: of the screen). m_hDC is nullptr when the
  // system refused.
  explicit CfClientDC(CfWnd* pWnd);
  ~CfClientDC() override;

 private:
  HWND m_hWnd;
};
