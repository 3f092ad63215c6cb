/*
 * Each constructor takes a context from the window and attaches it to the CfDC base; each
 * destructor gives a context it obtained back to the system before detaching it.
 */
#include "platform/afx/cf_window_dc.h"

#include "platform/afx/cf_wnd.h"

CF_IMPLEMENT_CLASS(CfPaintDC, CfDC)
CF_IMPLEMENT_CLASS(CfClientDC, CfDC)

CfPaintDC::CfPaintDC(CfWnd* pWnd) : m_ps(), m_hWnd(pWnd != nullptr ? pWnd->m_hWnd : nullptr) {
  if (m_hWnd != nullptr) Attach(BeginPaint(m_hWnd, &m_ps));
}

CfPaintDC::~CfPaintDC() {
  if (m_hDC != nullptr) EndPaint(m_hWnd, &m_ps);
  Detach();
}

CfClientDC::CfClientDC(CfWnd* pWnd) : m_hWnd(pWnd != nullptr ? pWnd->m_hWnd : nullptr) {
  Attach(GetDC(m_hWnd));
}

CfClientDC::~CfClientDC() {
  if (m_hDC != nullptr) ReleaseDC(m_hWnd, m_hDC);
  Detach();
}
