// CfFrameWnd: its bars, their layout, and what the status bar and the tool tips say.
#include <algorithm>

#include "platform/afx/cf_cmd_ui.h"
#include "platform/afx/cf_control_bar.h"
#include "platform/afx/cf_frame_wnd.h"
#include "platform/afx/cf_module_chain.h"
#include "platform/afx/cf_status_bar.h"
#include "platform/afx/cf_system_calls.h"  // the common controls' notifications

// Also compared against in the tests, and shown both for command 0 and when a menu closes.
const char kCfIdleMessage[] = "Ready";

// The order of m_bars is the layout order, so a bar added again keeps its first place and isn't
// given a second band.
void CfFrameWnd::AddControlBar(CfControlBar* pBar) {
  if (std::find(m_bars.begin(), m_bars.end(), pBar) == m_bars.end()) m_bars.push_back(pBar);
}

// A pointer that isn't in the list changes nothing. No layout is run here, so the bar's room goes
// to the others at the next RecalcLayout.
void CfFrameWnd::RemoveControlBar(CfControlBar* pBar) {
  m_bars.erase(std::remove(m_bars.begin(), m_bars.end(), pBar), m_bars.end());
}

CfControlBar* CfFrameWnd::GetControlBar(UINT nID) const {
  for (CfControlBar* pBar : m_bars) {
    if (static_cast<UINT>(pBar->GetDlgCtrlID()) == nID) return pBar;
  }
  return nullptr;
}

void CfFrameWnd::EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle & kCfBarAlignAny; }

// The edge must be in both masks, and top is tried before bottom. With the frame allowing bottom
// and left and the bar allowing top and bottom, the shared mask is bottom, so the bar docks there.
// A shared mask of left or right alone gives 0 and FALSE, and the bar keeps its old style.
BOOL CfFrameWnd::DockControlBar(CfControlBar* pBar) {
  if (pBar == nullptr) return FALSE;
  DWORD dwShared = m_dwDockStyle & pBar->m_dwDockStyle;
  DWORD dwAlign = (dwShared & kCfBarAlignTop)      ? kCfBarAlignTop
                  : (dwShared & kCfBarAlignBottom) ? kCfBarAlignBottom
                                                   : 0;
  if (dwAlign == 0) return FALSE;
  pBar->SetBarStyle((pBar->GetBarStyle() & ~kCfBarAlignAny) | dwAlign);  // lays out again
  return TRUE;
}

// The order matters: RecalcLayout skips bars that aren't visible, so the window must be shown or
// hidden before the room is shared out.
void CfFrameWnd::ShowControlBar(CfControlBar* pBar, BOOL bShow) {
  if (pBar == nullptr || pBar->m_hWnd == nullptr) return;
  pBar->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
  RecalcLayout();
}

HWND CfFrameWnd::GetLayoutClient() const { return ::GetDlgItem(m_hWnd, kCfIdPaneFirst); }

// Cuts a band off rest for each visible bar and gives the pane what remains. A toolbar of
// CalcHeight 30 with a bottom border in a client area starting at 0 takes the band 0 to 30, is
// itself moved to 0 to 28, and the pane starts at 30.
void CfFrameWnd::RecalcLayout() {
  if (m_hWnd == nullptr) return;
  CfRect rest;
  GetClientRect(&rest);
  // The bars in the order they were made: the first at the top is topmost, the first at the
  // bottom lowest.
  for (CfControlBar* pBar : m_bars) {
    if (pBar->m_hWnd == nullptr || !pBar->IsVisible()) continue;
    DWORD dwStyle = pBar->GetBarStyle();
    // Capped at the height still left, so in a very small window the later bars shrink to nothing
    // instead of pushing rest below zero.
    int nHeight = std::min<int>(pBar->CalcHeight(rest.Width()), std::max<LONG>(rest.Height(), 0));
    CfRect band = rest;
    if (dwStyle & kCfBarAlignBottom) {
      band.top = rest.bottom - nHeight;
      rest.bottom = band.top;
    } else {
      band.bottom = rest.top + nHeight;
      rest.top = band.bottom;
    }
    // A border keeps a line of the frame between the bar and what lies beyond it.
    if (dwStyle & kCfBarBorderTop) band.top += 2;
    if (dwStyle & kCfBarBorderBottom) band.bottom -= 2;
    // The borders may take more than the band has: a band 1 high less a border of 2 would be -1,
    // which becomes 0.
    pBar->MoveWindow(band.left, band.top, band.Width(), std::max<LONG>(band.Height(), 0));
  }
  HWND hClient = GetLayoutClient();
  if (hClient != nullptr) {
    ::MoveWindow(hClient, rest.left, rest.top, rest.Width(), std::max<LONG>(rest.Height(), 0),
                 TRUE);
  }
}

// A minimized frame has no client area to share, so the bars and the pane keep their places until
// it is restored.
void CfFrameWnd::OnSize(UINT nType, int cx, int cy) {
  CfWnd::OnSize(nType, cx, cy);
  if (nType != SIZE_MINIMIZED) RecalcLayout();
}

// Hidden bars are passed over; they catch up at the first idle pass after they are shown.
void CfFrameWnd::OnIdleUpdateCmdUI() {
  for (CfControlBar* pBar : m_bars) {
    if (pBar->m_hWnd != nullptr && pBar->IsVisible()) {
      pBar->OnUpdateCmdUI(this, m_bAutoMenuEnable);
    }
  }
}

// Searches outward by recursion, so a child frame without a status bar writes to that of the frame
// around it. The class is checked before the cast because the lookup goes by control ID alone.
CfStatusBar* CfFrameWnd::GetMessageBar() const {
  CfControlBar* pBar = GetControlBar(kCfIdStatusBar);
  if (pBar != nullptr && pBar->IsKindOf(CF_CLASS(CfStatusBar))) {
    return static_cast<CfStatusBar*>(pBar);
  }
  CfFrameWnd* pOuter = GetParentFrame();
  return pOuter != nullptr ? pOuter->GetMessageBar() : nullptr;
}

void CfFrameWnd::SetMessageText(const char* lpszText) {
  CfStatusBar* pBar = GetMessageBar();
  if (pBar != nullptr) pBar->SetPaneText(0, lpszText);
}

// A command without a string gives an empty text, which clears the pane rather than leaving the
// previous prompt there.
void CfFrameWnd::SetMessageText(UINT nID) {
  SetMessageText(nID == 0 ? CfString(kCfIdleMessage) : CommandText(nID, 0));
}

// A command's string holds the prompt, a line break, then the tip: "Save the active
// document\nSave" gives the first piece for part 0 and "Save" for part 1. Without a break the
// whole string is the prompt and the tip is empty.
CfString CfFrameWnd::CommandText(UINT nID, int nPart) {
  CfString text;
  if (!CfLoadString(nID, &text)) return text;
  int nBreak = text.Find('\n');
  if (nPart == 0) return nBreak >= 0 ? text.Left(nBreak) : text;
  return nBreak >= 0 ? text.Mid(nBreak + 1) : CfString();
}

LRESULT CfFrameWnd::OnMenuSelect(WPARAM wParam, LPARAM lParam) {
  UINT nItem = LOWORD(wParam);
  UINT nFlags = HIWORD(wParam);
  // Must be tested first: 0xFFFF has the popup, separator and system menu bits set too, so the
  // next branch would take a closing menu for one of those.
  if (nFlags == 0xFFFF && lParam == 0) {
    SetMessageText(kCfIdleMessage);  // the menu closed
  } else if ((nFlags & (MF_POPUP | MF_SEPARATOR | MF_SYSMENU)) != 0 || nItem == 0) {
    SetMessageText("");
  } else {
    SetMessageText(nItem);
  }
  return Default();
}

BOOL CfFrameWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  NMHDR* pNotify = reinterpret_cast<NMHDR*>(lParam);
  if (pNotify->code == TTN_GETDISPINFOA || pNotify->code == TTN_GETDISPINFOW) {
    CfControlBar* pOwner = nullptr;
    // The request names the tool tip window, not the bar, so the bar is found by comparing
    // handles. When no bar owns the window, the base class gets the message.
    for (CfControlBar* pBar : m_bars) {
      if (pBar->GetToolTips() == pNotify->hwndFrom) pOwner = pBar;
    }
    if (pOwner != nullptr) {
      CfString tip;
      // Without the style the request is still answered, with an empty text, so no tip appears.
      if (pOwner->GetBarStyle() & kCfBarToolTips) {
        tip = CommandText(static_cast<UINT>(pNotify->idFrom), 1);
      }
      if (pNotify->code == TTN_GETDISPINFOA) {
        NMTTDISPINFOA* pInfo = reinterpret_cast<NMTTDISPINFOA*>(lParam);
        lstrcpynA(pInfo->szText, tip, sizeof(pInfo->szText));
        // Points into the structure's own buffer because tip is destroyed when this block ends,
        // before the control reads the text.
        pInfo->lpszText = pInfo->szText;
        pInfo->hinst = nullptr;
      } else {
        NMTTDISPINFOW* pInfo = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        int nChars = sizeof(pInfo->szText) / sizeof(pInfo->szText[0]);
        // The length -1 converts the terminator as well. A text that doesn't fit makes the call
        // return 0, and the tip is then left empty.
        if (MultiByteToWideChar(CP_ACP, 0, tip, -1, pInfo->szText, nChars) == 0) {
          pInfo->szText[0] = 0;
        }
        pInfo->szText[nChars - 1] = 0;
        pInfo->lpszText = pInfo->szText;
        pInfo->hinst = nullptr;
      }
      *pResult = 0;
      return TRUE;
    }
  }
  // The prompt is a side effect: the message still goes on to the base class, whose answer decides
  // whether the item may turn hot.
  if (pNotify->code == TBN_HOTITEMCHANGE) {
    CfControlBar* pBar = GetControlBar(static_cast<UINT>(pNotify->idFrom));
    if (pBar != nullptr && (pBar->GetBarStyle() & kCfBarFlyBy)) {
      const NMTBHOTITEM* pHot = reinterpret_cast<const NMTBHOTITEM*>(lParam);
      SetMessageText((pHot->dwFlags & HICF_LEAVING) ? 0u : static_cast<UINT>(pHot->idNew));
    }
  }
  return CfWnd::OnNotify(wParam, lParam, pResult);
}

namespace {

// The bar nID of the frame, else of the frames around it; nullptr when none has one.
CfControlBar* BarOutward(const CfFrameWnd* pFrame, UINT nID) {
  for (; pFrame != nullptr; pFrame = pFrame->GetParentFrame()) {
    if (CfControlBar* pBar = pFrame->GetControlBar(nID)) return pBar;
  }
  return nullptr;
}

// Goes through the bar's own dock site, since the bar may have been found in an outer frame and it
// is that frame's layout that has to be redone.
void ToggleBar(CfControlBar* pBar) {
  if (pBar != nullptr && pBar->m_pDockSite != nullptr) {
    pBar->m_pDockSite->ShowControlBar(pBar, !pBar->IsVisible());
  }
}

// With no bar in reach the item is greyed and unchecked.
void UpdateBarItem(CfControlBar* pBar, CfCmdUI* pCmdUI) {
  pCmdUI->Enable(pBar != nullptr);
  pCmdUI->SetCheck(pBar != nullptr && pBar->IsVisible() ? 1 : 0);
}

}  // namespace

void CfFrameWnd::OnViewToolBar() { ToggleBar(BarOutward(this, kCfIdToolBar)); }

void CfFrameWnd::OnViewStatusBar() { ToggleBar(BarOutward(this, kCfIdStatusBar)); }

void CfFrameWnd::OnUpdateViewToolBar(CfCmdUI* pCmdUI) {
  UpdateBarItem(BarOutward(this, kCfIdToolBar), pCmdUI);
}

void CfFrameWnd::OnUpdateViewStatusBar(CfCmdUI* pCmdUI) {
  UpdateBarItem(BarOutward(this, kCfIdStatusBar), pCmdUI);
}
