/*
 * Gives a bar its window and keeps its frame's layout in step with it. CreateBar splits the given
 * style into bar flags and window styles, makes the child window, then registers the bar if the
 * parent is a frame. From then on a style change makes that frame lay out again, until OnDestroy
 * takes the bar out.
 */
#include "platform/afx/cf_control_bar.h"

#include "platform/afx/cf_frame_wnd.h"

CF_IMPLEMENT_CLASS(CfControlBar, CfWnd)

CF_BEGIN_MESSAGE_MAP(CfControlBar, CfWnd)
CF_ON_WM_DESTROY()
CF_END_MESSAGE_MAP()

namespace {

constexpr DWORD kBarStyleMask = 0xFFFF;  // the low word of Create's style

// The pixels a border takes at the bar's edge.
constexpr int kBorder = 2;

}  // namespace

CfControlBar::CfControlBar() : m_dwDockStyle(0), m_pDockSite(nullptr), m_dwStyle(0) {}

void CfControlBar::SetBarStyle(DWORD dwStyle) {
  m_dwStyle = dwStyle & kBarStyleMask;
  if (m_pDockSite != nullptr) m_pDockSite->RecalcLayout();
}

void CfControlBar::EnableDocking(DWORD dwDockStyle) {
  m_dwDockStyle = dwDockStyle & kCfBarAlignAny;
}

// Only the horizontal borders add height: kCfBarTop gives 2, top and bottom together 4, left or
// right nothing.
int CfControlBar::CalcHeight(int /*nWidth*/) {
  int nHeight = 0;
  if (m_dwStyle & kCfBarBorderTop) nHeight += kBorder;
  if (m_dwStyle & kCfBarBorderBottom) nHeight += kBorder;
  return nHeight;
}

void CfControlBar::OnUpdateCmdUI(CfCmdTarget* /*pTarget*/, BOOL /*bDisableIfNoHandler*/) {}

HWND CfControlBar::GetToolTips() const { return nullptr; }

BOOL CfControlBar::CreateBar(const char* lpszClass, DWORD dwCtrl, DWORD dwStyle, CfWnd* pParentWnd,
                             UINT nID) {
  if (m_hWnd != nullptr || pParentWnd == nullptr || pParentWnd->m_hWnd == nullptr) return FALSE;
  m_dwStyle = dwStyle & kBarStyleMask;
  // The bar flags are cleared here because a control would read the same low bits as its own
  // styles; those come from dwCtrl.
  DWORD dwWindowStyle = (dwStyle & ~kBarStyleMask) | WS_CHILD | dwCtrl;
  if (!CreateEx(0, lpszClass, "", dwWindowStyle, 0, 0, 0, 0, pParentWnd->m_hWnd, nID)) {
    return FALSE;
  }
  if (pParentWnd->IsKindOf(CF_CLASS(CfFrameWnd))) {
    m_pDockSite = static_cast<CfFrameWnd*>(pParentWnd);
    m_pDockSite->AddControlBar(this);
  }
  return TRUE;
}

void CfControlBar::OnDestroy() {
  if (m_pDockSite != nullptr) m_pDockSite->RemoveControlBar(this);
  // Cleared so that a later SetBarStyle does not call a frame the bar has left.
  m_pDockSite = nullptr;
  CfWnd::OnDestroy();
}
