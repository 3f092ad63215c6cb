/*
 * Draws a palette as a numbered grid and turns mouse input into a selected range of indices whose
 * colours can be edited or interpolated. Mouse points go from client through view to scene
 * coordinates before the grid functions look up a square; drawing goes the other way. The mouse
 * handlers set the anchor and end indices, which the drawing and the colour commands read.
 * Selection frames are drawn in exclusive-or, so a change of selection or scroll position needs
 * one DrawSelection before it and one after. Colour changes made here finish in ColorsChanged,
 * which marks the document and repaints.
 */
#include "plugins/hueboard/palette_view.h"

#include <cstdio>

#include "host/zyrbase/zyr_functions.h"
#include "platform/afx/cf_cmd_ui.h"
#include "platform/afx/cf_color_dialog.h"
#include "platform/afx/cf_dc.h"
#include "platform/afx/cf_gdi_object.h"
#include "platform/afx/cf_menu.h"
#include "platform/afx/cf_resource_switch.h"
#include "platform/afx/cf_window_dc.h"
#include "plugins/common/zyr_plugin_entry.h"
#include "plugins/hueboard/core/palette_grid_drawing.h"
#include "plugins/hueboard/core/palette_interpolation.h"
#include "plugins/hueboard/core/render_buffer.h"
#include "plugins/hueboard/core/rgb_palette.h"
#include "plugins/hueboard/resource.h"

CF_IMPLEMENT_CREATABLE(CPaletteView, CZyrRenderView)

CF_BEGIN_MESSAGE_MAP(CPaletteView, CZyrRenderView)
CF_ON_WM_LBUTTONDOWN()
CF_ON_WM_MOUSEMOVE()
CF_ON_WM_LBUTTONDBLCLK()
CF_ON_WM_LBUTTONUP()
CF_ON_WM_RBUTTONDOWN()
CF_ON_COMMAND(ID_PALETTE_EDIT_COLOR, OnEditColor)
CF_ON_UPDATE_COMMAND_UI(ID_PALETTE_EDIT_COLOR, OnUpdateEditColor)
CF_ON_COMMAND(ID_PALETTE_INTERPOLATE, OnInterpolate)
CF_ON_UPDATE_COMMAND_UI(ID_PALETTE_INTERPOLATE, OnUpdateInterpolate)
CF_END_MESSAGE_MAP()

namespace {

hueboard::Point ToGrid(POINT point) { return {point.x, point.y}; }
CfPoint FromGrid(hueboard::Point point) { return CfPoint(point.x, point.y); }

}  // namespace

// Both ends at -1 mean no selection: DrawSelection then returns at once and the two commands are
// disabled.
CPaletteView::CPaletteView() : m_nSelAnchor(-1), m_nSelEnd(-1), m_bSelecting(FALSE) {}

CPaletteView::~CPaletteView() = default;

hueboard::SceneMapping CPaletteView::Mapping() const {
  // Read afresh on each call, because the mapping holds good only until the next scroll; do not
  // keep one across ScrollToPosition.
  CfPoint scroll = GetScrollPosition();
  return {{m_sizeVirtual.cx, m_sizeVirtual.cy}, {scroll.x, scroll.y}};
}

CfPoint CPaletteView::SceneToView(POINT point) const {
  return FromGrid(Mapping().SceneToView(ToGrid(point)));
}

CfPoint CPaletteView::ViewToScene(POINT point) const {
  return FromGrid(Mapping().ViewToScene(ToGrid(point)));
}

hueboard::GridHit CPaletteView::HitTest(CfPoint point) {
  CfClientDC dc(this);
  // Gives the context the view's scroll origin, so that DPtoLP turns the client point into a view
  // point; without it, hits in a scrolled view would be off by the scroll distance.
  OnPrepareDC(&dc);
  dc.DPtoLP(&point);
  return hueboard::HitTestGrid(ToGrid(ViewToScene(point)));
}

// Drawing.

int CPaletteView::PreparePalette() {
  ZorRgbPalette* pRecord = GetRecord();
  if (pRecord == nullptr) return 1;
  // Set on each call because the document may have freed the record that the base drew with last
  // time.
  m_pRgbPalette = pRecord;
  return CZyrRenderView::PreparePalette();
}

// The squares lie on nothing but the background, so both are drawn in one pass, which sets
// the same pixels as the background followed by the squares in less than half the time.
int CPaletteView::DrawBackground(ZorRenderBuffer* pBuffer) {
  hueboard::DrawGridPicture(pBuffer, GetRecord(), Mapping());
  return 0;
}

int CPaletteView::DrawContents(ZorRenderBuffer* /*pBuffer*/) { return 0; }

int CPaletteView::DrawOverlay(ZorRenderBuffer* /*pBuffer*/) { return 0; }

int CPaletteView::DrawOnDC(CfDC* pDC) {
  int nOldMode = pDC->SetBkMode(TRANSPARENT);
  LOGFONTA logFont = {};
  logFont.lfHeight = 10;
  logFont.lfPitchAndFamily = FF_SWISS;
  CfFont font;
  font.CreateFontIndirect(&logFont);
  HFONT hOldFont = pDC->SelectObject(&font);
  COLORREF crOldText = pDC->SetTextColor(RGB(255, 255, 255));
  INT digitWidths[10];
  // Must follow the selection of the font, whose widths it reads. If it fails, the rows are drawn
  // one number at a time.
  const BOOL bWidths = GetCharWidth32A(pDC->GetSafeHdc(), '0', '9', digitWidths);
  for (int nRow = 0; nRow < hueboard::kGridSquares / hueboard::kGridColumns; ++nRow) {
    DrawRowNumbers(pDC, nRow, bWidths ? digitWidths : nullptr);
  }
  pDC->SetTextColor(crOldText);
  // The font has to leave the context before its destructor deletes it at the end of this method.
  pDC->SelectObject(hOldFont);
  pDC->SetBkMode(nOldMode);
  // The paint context: the frames are drawn exactly where the paint has just drawn the grid.
  DrawSelection(pDC);
  return 0;
}

void CPaletteView::DrawRowNumbers(CfDC* pDC, int nRow, const INT* pDigitWidths) {
  // Four characters a number are enough, as the highest index, 255, has three digits.
  char szText[hueboard::kGridColumns * 4];
  INT advances[hueboard::kGridColumns * 4];
  int nLength = 0;
  const int nFirst = hueboard::kGridColumns * nRow;
  const CfPoint start = SceneToView(FromGrid(hueboard::GridNumberPosition(nFirst)));
  int x = start.x;  // where the next character would go
  for (int i = nFirst; i < nFirst + hueboard::kGridColumns; ++i) {
    const CfPoint at = SceneToView(FromGrid(hueboard::GridNumberPosition(i)));
    char szNumber[8];
    const int nDigits = std::snprintf(szNumber, sizeof(szNumber), "%d", i);
    if (pDigitWidths == nullptr) {
      pDC->TextOut(at.x, at.y, szNumber);
      continue;
    }
    // The last character before this number advances to where the number starts.
    if (nLength > 0) advances[nLength - 1] += at.x - x;
    // Example: digits are 6 wide, "0" starts at 100 and "1" at 130. After "0" x is 106, so the gap
    // of 24 raises that digit's advance from 6 to 30 and "1" lands on 130.
    x = at.x;
    for (int d = 0; d < nDigits; ++d) {
      szText[nLength] = szNumber[d];
      advances[nLength] = pDigitWidths[szNumber[d] - '0'];
      x += advances[nLength++];
    }
  }
  // Stays 0 when there were no widths, as the loop has then drawn each number itself.
  if (nLength > 0) {
    ExtTextOutA(pDC->GetSafeHdc(), start.x, start.y, 0, nullptr, szText, nLength, advances);
  }
}

void CPaletteView::DrawSelection(CfDC* pDC) {
  const hueboard::GridSelection selection = Selection();
  if (!selection.exists()) return;
  if (pDC == nullptr) {
    // Calls itself once with a prepared client context, which is how the mouse handlers draw
    // outside a paint.
    CfClientDC dc(this);
    OnPrepareDC(&dc);
    DrawSelection(&dc);
    return;
  }
  CfPen pen(PS_SOLID, 1, RGB(255, 255, 0));
  HPEN hOldPen = pDC->SelectObject(&pen);
  // Without the null brush, Rectangle would also combine the inside of each square with the
  // current brush.
  HGDIOBJ hOldBrush = pDC->SelectStockObject(NULL_BRUSH);
  // The yellow pen flips the red and green bits, and a second pass flips them back, provided that
  // the range and the scroll position are the same in both.
  int nOldRop = pDC->SetROP2(R2_XORPEN);
  for (int i = selection.first(); i <= selection.last(); ++i) {
    hueboard::Rect frame = hueboard::SelectionFrameRect(i);
    CfPoint topLeft = SceneToView(CfPoint(frame.left, frame.top));
    CfPoint bottomRight = SceneToView(CfPoint(frame.right, frame.bottom));
    pDC->Rectangle(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
  }
  pDC->SetROP2(nOldRop);
  pDC->SelectObject(hOldBrush);
  pDC->SelectObject(hOldPen);
}

// The mouse.

void CPaletteView::BeginSelection(int nIndex) {
  if (m_bSelecting) return;
  // Removes the old frames while the indices still describe them; the call at the end draws the
  // new one.
  DrawSelection();
  m_nSelAnchor = nIndex;
  m_nSelEnd = nIndex;
  m_bSelecting = TRUE;
  // With the mouse captured, the release of the button arrives even outside the window and ends
  // the selection.
  SetCapture();
  DrawSelection();
}

void CPaletteView::EndCapture() {
  // Guards against releasing a capture that this view did not take. The indices are left alone, so
  // the selection outlasts the drag.
  if (!m_bSelecting) return;
  m_bSelecting = FALSE;
  ReleaseCapture();
}

void CPaletteView::OnLButtonDown(UINT nFlags, CfPoint point) {
  CZyrRenderView::OnLButtonDown(nFlags, point);
  // If the last button release never arrived, BeginSelection would find a selection still in
  // progress and ignore this press.
  EndCapture();
  const hueboard::GridHit hit = HitTest(point);
  if (hit.index < 0) return;
  // A press on the selection keeps it: moving with the button held then drags it out.
  if (hit.over && Selection().Contains(hit.index)) return;
  BeginSelection(hit.index);
}

void CPaletteView::OnMouseMove(UINT nFlags, CfPoint point) {
  const hueboard::GridHit hit = HitTest(point);
  ZorRgbPalette* pRecord = GetRecord();
  if (pRecord == nullptr) return;
  if (hit.index < 0) {
    ZyrSetStatusBarText("Not near any color square");
    return;
  }
  const uint8_t* pColor = pRecord->GetColor(hit.index);
  // A square without an entry also stops here, so a drag extends the selection only to indices
  // that have a colour.
  if (pColor == nullptr) return;
  CfString text;
  if (hit.over) {
    text.Format("You are over color index %d  -  RGB (%d,%d,%d)", hit.index, pColor[0],
                pColor[1], pColor[2]);
  } else {
    text.Format("You are near color index %d", hit.index);
  }
  ZyrSetStatusBarText(text);
  if ((nFlags & MK_LBUTTON) == 0) return;
  // The button is held but no selection was begun, as after a press on the existing selection: the
  // colour is dragged out instead.
  if (!m_bSelecting) {
    StartDrag(hit);
    return;
  }
  // Erases before the end index and the scroll position change; the second call draws after both.
  // With anchor 3 and the end going from 5 to 7, frames 3 to 5 go and frames 3 to 7 appear.
  DrawSelection();
  m_nSelEnd = hit.index;
  CfRect client;
  GetClientRect(&client);
  const CfPoint scroll = GetScrollPosition();
  ScrollToPosition(FromGrid(hueboard::SelectionDragScroll(
      {scroll.x, scroll.y}, {point.x, point.y}, {client.Width(), client.Height()})));
  DrawSelection();
}

void CPaletteView::OnLButtonUp(UINT /*nFlags*/, CfPoint /*point*/) { EndCapture(); }

void CPaletteView::OnLButtonDblClk(UINT /*nFlags*/, CfPoint point) {
  EndCapture();
  const hueboard::GridHit hit = HitTest(point);
  // Ignores near misses and the indices from 256 up, which lie below the grid.
  if (!hit.over || hit.index >= hueboard::kGridSquares) return;
  EditColors(hit.index);
}

void CPaletteView::OnRButtonDown(UINT nFlags, CfPoint point) {
  CZyrRenderView::OnRButtonDown(nFlags, point);
  // TrackPopup takes screen coordinates, while the message gives client ones.
  ClientToScreen(&point);
  // The menu is a resource of the plug-in's module, so lookups go there until this object leaves
  // scope.
  CfResourceSwitch toPlugin(ExtensionModule.m_hModule);
  CfMenu menu;
  if (!menu.LoadMenu(IDR_PALETTE_CONTEXT)) return;
  CfMenu::TrackPopup(menu.GetSubMenu(0), TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
  menu.DestroyMenu();
}

// Colours.

void CPaletteView::EditColors(int nIndex) {
  ZorRgbPalette* pRecord = GetRecord();
  const uint8_t* pColor = pRecord != nullptr ? pRecord->GetColor(nIndex) : nullptr;
  if (pColor == nullptr) return;
  CfColorDialog dialog(RGB(pColor[0], pColor[1], pColor[2]), 0, this);
  // Cancel leaves before any change, so the document is not marked modified.
  if (dialog.DoModal() != IDOK) return;
  const COLORREF crChosen = dialog.GetColor();
  if (Selection().Contains(nIndex)) {
    ColorSelection(crChosen);
  } else {
    pRecord->SetColor(nIndex, GetRValue(crChosen), GetGValue(crChosen), GetBValue(crChosen));
  }
  ColorsChanged();
}

int CPaletteView::ColorSelection(COLORREF crColor) {
  ZorRgbPalette* pRecord = GetRecord();
  const hueboard::GridSelection selection = Selection();
  if (pRecord == nullptr || !selection.exists()) return 0;
  int nSet = 0;
  for (int i = selection.first(); i <= selection.last(); ++i) {
    // A selection can reach past the end of a short palette: with 16 colours and indices 10 to 20
    // selected, 10 to 15 are set and the result is 6.
    if (pRecord->GetColor(i) == nullptr) continue;
    pRecord->SetColor(i, GetRValue(crColor), GetGValue(crColor), GetBValue(crColor));
    ++nSet;
  }
  return nSet;
}

void CPaletteView::ColorsChanged() {
  CPaletteDoc* pDoc = GetDocument();
  pDoc->SetModifiedFlag(TRUE);
  // The surface is rebuilt after the colours are set and before the repaint that shows it.
  ResetRenderSurface();
  Invalidate(FALSE);
  pDoc->UpdateAllViews(nullptr);
}

// "&Edit..." opens the colour dialog for the whole selection, as a double-click on it does,
// starting at the colour of the selection's first entry that exists.
void CPaletteView::OnEditColor() {
  ZorRgbPalette* pRecord = GetRecord();
  const hueboard::GridSelection selection = Selection();
  if (pRecord == nullptr || !selection.exists()) return;
  for (int i = selection.first(); i <= selection.last(); ++i) {
    if (pRecord->GetColor(i) != nullptr) {
      // This index lies in the selection, so EditColors applies the chosen colour to the whole
      // range.
      EditColors(i);
      return;
    }
  }
}

// Looks at the selection alone; OnEditColor checks for the record itself.
void CPaletteView::OnUpdateEditColor(CfCmdUI* pCmdUI) { pCmdUI->Enable(Selection().exists()); }

void CPaletteView::OnInterpolate() {
  // The document is marked modified only when the interpolation reports success.
  if (hueboard::InterpolateSelection(Selection(), GetRecord())) ColorsChanged();
}

void CPaletteView::OnUpdateInterpolate(CfCmdUI* pCmdUI) { pCmdUI->Enable(Selection().exists()); }
