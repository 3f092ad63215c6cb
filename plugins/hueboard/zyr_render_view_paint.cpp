// The paint of CZyrRenderView: the block transfer of its picture, the "no palette" text, and
// the default drawing into the render buffer.
#include <cstring>

#include "host/zyrbase/zyr_functions.h"
#include "platform/afx/cf_dc.h"
#include "platform/afx/cf_gdi_object.h"
#include "plugins/hueboard/core/render_buffer.h"
#include "plugins/hueboard/core/render_view_drawing.h"
#include "plugins/hueboard/core/render_view_geometry.h"
#include "plugins/hueboard/zor_logical_palette.h"
#include "plugins/hueboard/zyr_render_view.h"

namespace {

// The palette index nearest to the colour, or nFallback without a logical palette.
uint8_t Nearest(const ZorLogicalPalette* pPalette, int nRed, int nGreen, int nBlue,
                uint8_t nFallback) {
  // The fallback lets the drawing functions run before a logical palette has been made.
  if (pPalette == nullptr) return nFallback;
  return static_cast<uint8_t>(pPalette->FindNearestIndex(nRed, nGreen, nBlue));
}

}  // namespace

void CZyrRenderView::OnDraw(CfDC* pDC) {
  // A paint that arrives during another, or under an outside LockPaint, draws nothing at all, not
  // even DrawOnDC.
  if (IsPaintLocked()) return;
  LockPaint();
  CfRect view = ClientRectToView(CfRect(0, 0, m_sizeClient.cx, m_sizeClient.cy));
  // Filled before the surface is attempted, so that the window is covered if no picture can be
  // copied below.
  if (m_pRenderBuffer == nullptr) {
    CfBrush grey(RGB(100, 100, 100));
    pDC->FillRect(&view, &grey);
  }
  HPALETTE hOldPalette = nullptr;
  // Prepared on every paint, even when a surface exists, so that m_bNoPalette reflects the record
  // of this moment.
  m_bNoPalette = PreparePalette() != 0;
  // An existing buffer is enough to skip the rebuild. If its section is gone, the paint reports
  // that instead of creating another.
  if (!m_bNoPalette &&
      (m_pRenderBuffer != nullptr || CreateRenderSurface(m_sizeClient.cx, m_sizeClient.cy) == 0)) {
    hOldPalette = SelectAndRealize(*pDC);
    if (m_hMemoryDC == nullptr) m_hMemoryDC = CreateCompatibleDC(*pDC);
    if (m_hMemoryDC == nullptr) {
      ZyrAppendMessage("CZyrRenderView: cannot create m_hMemoryDC\n");
    } else if (m_hSection == nullptr) {
      ZyrAppendMessage("CZyrRenderView: no DIBsection in redraw()\n");
    } else {
      HGDIOBJ hOldBitmap = SelectObject(m_hMemoryDC, m_hSection);
      // Later steps draw over earlier ones. The default DrawContents clears the whole buffer, so
      // the background shows only where an override leaves it uncovered.
      DrawBackground(m_pRenderBuffer);
      DrawContents(m_pRenderBuffer);
      DrawOverlay(m_pRenderBuffer);
      // The target context works in view coordinates, so the block goes to the scrolled corner:
      // view (624, 724) is client (0, 0) at that scroll position.
      BitBlt(*pDC, view.left, view.top, m_sizeClient.cx, m_sizeClient.cy, m_hMemoryDC, 0, 0,
             SRCCOPY);
      // The section must leave the memory context, or BuildSection could not delete it at the next
      // resize.
      if (SelectObject(m_hMemoryDC, hOldBitmap) == nullptr) {
        ZyrAppendMessage("CZyrRenderView: cannot select old bitmap into m_hMemoryDC\n");
      }
    }
  }
  // Runs while the view's palette is still selected, and also when no picture was copied.
  DrawOnDC(pDC);
  if (hOldPalette != nullptr) SelectOldPalette(*pDC, hOldPalette);
  if (m_bNoPalette) DrawNoPaletteText(pDC);
  UnlockPaint();
}

void CZyrRenderView::DrawNoPaletteText(CfDC* pDC) {
  LOGFONTA logFont;
  std::memset(&logFont, 0, sizeof(logFont));
  logFont.lfHeight = 12;
  logFont.lfPitchAndFamily = FF_MODERN;
  CfFont font;
  font.CreateFontIndirect(&logFont);
  HFONT hOldFont = pDC->SelectObject(&font);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(RGB(200, 200, 200));
  // The scroll position is passed along because TextOut takes view coordinates, while the text has
  // to stay in the middle of the window.
  CfPoint scroll = GetScrollPosition();
  hueboard::Point at =
      hueboard::NoPaletteTextPosition(CoreSize(m_sizeClient), {scroll.x, scroll.y});
  pDC->TextOut(at.x, at.y, "Error: no palette defined");
  // The local font must be out of the context before its destructor runs.
  if (hOldFont != nullptr) pDC->SelectObject(hOldFont);
}

int CZyrRenderView::DrawBackground(ZorRenderBuffer* pBuffer) {
  CfPoint scroll = GetScrollPosition();
  hueboard::SceneMapping mapping{CoreSize(m_sizeVirtual), {scroll.x, scroll.y}};
  // Without a palette the fill falls back to 255 and both line colours to 0, so the lines still
  // stand out from the fill.
  hueboard::DrawRenderViewBackground(
      pBuffer, mapping, CoreSize(m_sizeClient), Nearest(m_pLogPalette, 200, 200, 200, 255),
      Nearest(m_pLogPalette, 180, 180, 180, 0), Nearest(m_pLogPalette, 230, 230, 230, 0));
  return 0;
}

int CZyrRenderView::DrawContents(ZorRenderBuffer* pBuffer) {
  pBuffer->Clear(0);
  return 0;
}

// Uses the same mapping as the background, so the axes meet where the background lines cross the
// scene origin. Both colours fall back to 200.
int CZyrRenderView::DrawOverlay(ZorRenderBuffer* pBuffer) {
  CfPoint scroll = GetScrollPosition();
  hueboard::SceneMapping mapping{CoreSize(m_sizeVirtual), {scroll.x, scroll.y}};
  hueboard::DrawRenderViewOverlay(pBuffer, mapping, Nearest(m_pLogPalette, 255, 255, 0, 200),
                                  Nearest(m_pLogPalette, 255, 0, 0, 200));
  return 0;
}

int CZyrRenderView::DrawOnDC(CfDC* /*pDC*/) { return 0; }
