/*
 * Shows a render view in a real frame window and lets a test read back what it painted, as screen
 * colours or as indexes of the view's buffer. The view's overrides count calls and then hand on to
 * CZyrRenderView, except where DrawContents draws its own blocks or nothing. ShownView's methods
 * go through the view and frame found by its constructor, so a test can use them only once the
 * frame was created.
 */
#include "plugins/hueboard/testing/render_view_fixture.h"

#include <cstdlib>

#include "platform/afx/cf_gdi_object.h"
#include "platform/afx/cf_window_dc.h"
#include "plugins/hueboard/core/render_buffer.h"
#include "plugins/hueboard/palette_doc.h"
#include "plugins/hueboard/zor_logical_palette.h"

void* EditorHost::GetResource(int nID, size_t* pnSize) {
  auto it = m_resources.find(nID);
  *pnSize = it == m_resources.end() ? 0 : it->second.size();
  // An empty stored string still gives a non-null pointer with size 0, which keeps it apart from a
  // missing resource.
  return it == m_resources.end() ? nullptr : &it->second[0];
}

CF_IMPLEMENT_CREATABLE(CTestRenderView, CZyrRenderView)

namespace {

// The kind is checked before the cast because a view may be shown over another document or none;
// on nullptr the callers keep the record a test set itself.
CPaletteDoc* PaletteDocOf(CfView* pView) {
  CfDocument* pDoc = pView->GetDocument();
  return pDoc != nullptr && pDoc->IsKindOf(CF_CLASS(CPaletteDoc)) ? static_cast<CPaletteDoc*>(pDoc)
                                                                  : nullptr;
}

}  // namespace

void CTestRenderView::OnInitialUpdate() {
  if (CPaletteDoc* pDoc = PaletteDocOf(this)) m_pRgbPalette = pDoc->m_pPalette;
  CZyrRenderView::OnInitialUpdate();
}

void CTestRenderView::OnUpdate(CfView* pSender, LPARAM lHint, CfObject* pHint) {
  ++m_nUpdates;
  // Fetched again at each update, before the base class runs, in case the document's m_pPalette
  // points to another record by now.
  if (CPaletteDoc* pDoc = PaletteDocOf(this)) m_pRgbPalette = pDoc->m_pPalette;
  CZyrRenderView::OnUpdate(pSender, lHint, pHint);
}

int CTestRenderView::ResetRenderSurface() {
  ++m_nResets;
  return CZyrRenderView::ResetRenderSurface();
}

int CTestRenderView::DrawContents(ZorRenderBuffer* pBuffer) {
  ++m_nContents;
  // The count has already gone up here, so it includes calls that draw nothing; skipping also wins
  // over m_bDrawBlocks.
  if (m_bSkipContents) return 0;
  if (!m_bDrawBlocks) return CZyrRenderView::DrawContents(pBuffer);
  for (int y = 0; y < pBuffer->height(); y += 16) {
    for (int x = 0; x < pBuffer->width(); x += 16) {
      // Block x = 32, y = 16 gets 2 + 16 = 18. Indexes repeat in a wide buffer: x = 256, y = 0
      // gives 16, as does x = 0, y = 16.
      pBuffer->Fill(x, y, x + 16, y + 16, static_cast<uint8_t>((x / 16 + 16 * (y / 16)) % 256));
    }
  }
  return 0;
}

int CTestRenderView::DrawOnDC(CfDC* pDC) {
  ++m_nDrawOnDC;
  return CZyrRenderView::DrawOnDC(pDC);
}

CfPoint CTestRenderView::BlockCentre(int nIndex) {
  // Index 18 gives (40, 24). The 256 centres lie within the top-left 256 x 256 pixels, so a
  // smaller client area lacks some.
  return CfPoint(16 * (nIndex % 16) + 8, 16 * (nIndex / 16) + 8);
}

ZorRgbPalette* NewTestPalette(int nCount) {
  // The caller owns the record. The casts wrap blue: entry 7 has 37 * 7 = 259, stored as 3.
  ZorRgbPalette* pPalette = new ZorRgbPalette(CreateRgbPalette(nCount));
  for (int i = 0; i < nCount; ++i) {
    pPalette->SetColor(i, static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i),
                       static_cast<uint8_t>(37 * i));
  }
  return pPalette;
}

int SessionDepth() {
  const char* lpszDepth = std::getenv("WINE_SCREEN_DEPTH");
  return lpszDepth != nullptr && *lpszDepth != '\0' ? std::atoi(lpszDepth) : 24;
}

BOOL ScreenIsPaletteDevice() {
  CfClientDC screen(nullptr);
  return (screen.GetDeviceCaps(RASTERCAPS) & RC_PALETTE) != 0;
}

ShownView::ShownView(const CfClassRecord* pViewClass, CfDocument* pDoc, int nClientWidth,
                     int nClientHeight) {
  CfCreateContext context;
  context.m_pNewViewClass = pViewClass;
  context.m_pCurrentDoc = pDoc;
  m_pFrame = new CfFrameWnd;
  if (!m_pFrame->Create("Render view", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CfRect(0, 0, 400, 300),
                        nullptr, nullptr, &context)) {
    // The destructor then leaves the frame alone, and m_pView stays nullptr too.
    m_pFrame = nullptr;  // gone
    return;
  }
  m_pView = static_cast<CZyrRenderView*>(CfWnd::FromHandle(m_pFrame->GetDlgItem(kCfIdPaneFirst)));
  m_pFrame->InitialUpdateFrame(pDoc, TRUE);
  SetClientSize(nClientWidth, nClientHeight);
}

ShownView::~ShownView() {
  if (m_pFrame != nullptr) m_pFrame->DestroyWindow();
}

void ShownView::SetClientSize(int nWidth, int nHeight) {
  // Each try adds the missing client size to the frame: a 400 wide frame with a 384 wide client
  // becomes 816 for a client of 800. It measures again because a resize can change the borders'
  // share, for instance when a menu wraps.
  for (int nTry = 0; nTry < 3; ++nTry) {
    CfRect frame, client;
    m_pFrame->GetWindowRect(&frame);
    m_pView->GetClientRect(&client);
    if (client.Width() == nWidth && client.Height() == nHeight) return;
    m_pFrame->MoveWindow(0, 0, frame.Width() + nWidth - client.Width(),
                         frame.Height() + nHeight - client.Height());
  }
}

void ShownView::Repaint() {
  m_pView->Invalidate(FALSE);
  // UpdateWindow paints before it returns, so pixels can be read straight afterwards.
  m_pView->UpdateWindow();
}

COLORREF ShownView::Pixel(int x, int y) const {
  CfClientDC dc(m_pView);
  return dc.GetPixel(x, y);
}

int ShownView::BufferIndex(int x, int y) const {
  ZorRenderBuffer* pBuffer = m_pView->m_pRenderBuffer;
  // Only x needs a range check here; a bad row shows as nullptr from PixelRow.
  if (pBuffer == nullptr || x < 0 || x >= pBuffer->width()) return -1;
  uint8_t* pRow = pBuffer->PixelRow(y);
  return pRow != nullptr ? pRow[x] : -1;
}

COLORREF ShownView::EntryColor(int nIndex) const {
  CfClientDC dc(m_pView);
  // The palette must be selected and realised before the index is looked up, and the old one put
  // back before the DC is released.
  HPALETTE hOld = SelectPalette(dc, m_pView->m_pLogPalette->GetPaletteHandle(), FALSE);
  RealizePalette(dc);
  COLORREF crShown = GetNearestColor(dc, PALETTEINDEX(nIndex));
  SelectPalette(dc, hOld, FALSE);
  return crShown;
}

std::vector<COLORREF> ShownView::Pixels(const CfRect& area) const {
  CfClientDC dc(m_pView);
  std::vector<COLORREF> colors;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) colors.push_back(dc.GetPixel(x, y));
  }
  return colors;
}

std::vector<COLORREF> ShownView::BrushPixels(const CfRect& area, COLORREF crColor) const {
  {
    CfClientDC dc(m_pView);
    CfBrush brush(crColor);
    dc.FillRect(&area, &brush);
  }
  std::vector<COLORREF> colors = Pixels(area);
  m_pView->Invalidate(FALSE);
  return colors;
}

COLORREF ShownView::TextColor(COLORREF crColor) const {
  if (!ScreenIsPaletteDevice()) return crColor;
  CfClientDC dc(m_pView);
  // Unlike EntryColor, this asks without selecting the view's palette.
  return GetNearestColor(dc, crColor);
}

// Passing nullptr and FALSE only asks: nothing is erased or validated, so the pending paint
// remains.
BOOL ShownView::NeedsPaint() const { return GetUpdateRect(m_pView->m_hWnd, nullptr, FALSE); }

std::string EditorTest::File(const char* lpszName) const {
  std::string name = m_dir.At(lpszName);
  for (char& c : name) {
    if (c == '/') c = '\\';
  }
  return name;
}
