/*
 * Ties the life of an off-screen picture to the window's layout. Both the first update and a
 * resize run UpdateLayout, which measures the client area, sets up scrolling and calls
 * CreateRenderSurface; that prepares the palette, selects it into a window context and has
 * BuildSection make the section under it. m_hSection, m_pBits and m_pRenderBuffer describe one
 * block of memory and have to change together. The palette must be ready before a section is
 * built, since the section's colour table refers to it. The coordinate helpers rely on the sizes
 * and scroll position that the last layout left.
 */
#include "plugins/hueboard/zyr_render_view.h"

#include <cstring>
#include <new>

#include "host/zyrbase/zyr_functions.h"
#include "platform/afx/cf_cmd_ui.h"
#include "platform/afx/cf_window_dc.h"
#include "plugins/hueboard/core/palette_file.h"
#include "plugins/hueboard/core/render_buffer.h"
#include "plugins/hueboard/core/render_view_geometry.h"
#include "plugins/hueboard/core/rgb_palette.h"
#include "plugins/hueboard/zor_logical_palette.h"

CF_IMPLEMENT_CREATABLE(CZyrRenderView, CfScrollView)

CF_BEGIN_MESSAGE_MAP(CZyrRenderView, CfScrollView)
CF_ON_WM_ERASEBKGND()
CF_ON_WM_SIZE()
CF_ON_WM_TIMER()
CF_ON_COMMAND(kZyrAutoRedrawCommand, OnAutoRedraw)
CF_ON_UPDATE_COMMAND_UI(kZyrAutoRedrawCommand, OnUpdateAutoRedraw)
CF_END_MESSAGE_MAP()

namespace {

// One for every render view of the plug-in: a timer message is being handled.
bool s_bTimerBusy = false;

// The surface's description: 8 bits a pixel, bottom-up, and a colour table of the palette
// indices 0 to 255, so that pixel value i shows entry i of the selected palette.
struct SurfaceInfo {
  BITMAPINFOHEADER header;
  // WORD entries, not RGBQUAD, because DIB_PAL_COLORS makes CreateDIBSection read the table as
  // 16-bit palette indices.
  WORD indices[256];
};

}  // namespace

CZyrRenderView::CZyrRenderView()
    : m_pLogPalette(nullptr),
      m_hSection(nullptr),
      m_pBits(nullptr),
      m_pRenderBuffer(nullptr),
      m_hMemoryDC(nullptr),
      m_bNoPalette(FALSE),
      m_nPaintLock(0),
      m_bAutoRedraw(FALSE),
      m_bActive(TRUE),
      m_nPaletteID(0),
      m_pRgbPalette(nullptr) {}

// The buffer goes before the pixel memory under it, and the memory context before the section,
// because GDI does not delete a bitmap that is still selected into a context. m_pRgbPalette is
// borrowed and therefore left alone.
CZyrRenderView::~CZyrRenderView() {
  delete m_pLogPalette;
  delete m_pRenderBuffer;
  if (m_hMemoryDC != nullptr) DeleteDC(m_hMemoryDC);
  if (m_hSection != nullptr) DeleteObject(m_hSection);
}

void CZyrRenderView::OnInitialUpdate() {
  CfScrollView::OnInitialUpdate();
  UpdateLayout();
}

void CZyrRenderView::OnActivateView(BOOL bActivate, CfView* pActivateView, CfView* pDeactiveView) {
  m_bActive = bActivate;
  CfScrollView::OnActivateView(bActivate, pActivateView, pDeactiveView);
}

void CZyrRenderView::OnUpdate(CfView* /*pSender*/, LPARAM /*lHint*/, CfObject* /*pHint*/) {
  Invalidate(FALSE);
}

// m_pRgbPalette wins over m_nPaletteID. When neither yields a record the function returns before
// touching m_pLogPalette, so an earlier conversion stays in place although the answer is 1.
int CZyrRenderView::PreparePalette() {
  const ZorRgbPalette* pRecord = m_pRgbPalette;
  // Declared outside the block that fills it because pRecord may point at it until Convert has
  // run.
  ZorRgbPalette resource;  // the host's resource read as a palette file, for this conversion
  if (pRecord == nullptr && m_nPaletteID != 0) {
    size_t nSize = 0;
    const uint8_t* pBytes = static_cast<const uint8_t*>(ZyrGetResourceData(m_nPaletteID, &nSize));
    if (pBytes != nullptr &&
        ReadPaletteFile(pBytes, nSize, &resource) == PaletteReadResult::Loaded) {
      pRecord = &resource;
    }
  }
  if (pRecord == nullptr) return 1;
  if (m_pLogPalette == nullptr) m_pLogPalette = new (std::nothrow) ZorLogicalPalette;
  if (m_pLogPalette == nullptr) return 1;
  return m_pLogPalette->Convert(pRecord, FALSE) == 0 ? 0 : 1;
}

// Dereferences m_pLogPalette, so callers must first have had 0 from PreparePalette. A failure to
// realise is reported but still returns the old palette, which the caller has to put back.
HPALETTE CZyrRenderView::SelectAndRealize(HDC hDC) {
  HPALETTE hOld = SelectPalette(hDC, m_pLogPalette->GetPaletteHandle(), FALSE);
  if (hOld == nullptr) ZyrAppendMessage("CZyrRenderView: cannot select palette\n");
  if (RealizePalette(hDC) == GDI_ERROR) {
    ZyrAppendMessage("CZyrRenderView: cannot realize palette\n");
  }
  return hOld;
}

void CZyrRenderView::SelectOldPalette(HDC hDC, HPALETTE hOld) {
  if (SelectPalette(hDC, hOld, FALSE) == nullptr) {
    ZyrAppendMessage("CZyrRenderView: cannot select old palette\n");
  }
}

int CZyrRenderView::CreateRenderSurface(int nWidth, int nHeight) {
  hueboard::SurfaceFormat format;
  // The size is checked before anything is acquired or freed, so a refused size leaves the
  // existing surface usable.
  if (hueboard::PlanRenderSurface(nWidth, nHeight, &format) != 0) return 1;
  HDC hDC = ::GetDC(m_hWnd);
  if (hDC == nullptr) {
    ZyrAppendMessage("CZyrRenderView: unable to GetDC()\n");
    return 1;
  }
  // Stays 1 when the palette cannot be prepared; that path still reaches ReleaseDC.
  int nResult = 1;
  if (PreparePalette() == 0) {
    // The palette has to be in hDC before BuildSection runs, because the section's indices are
    // resolved against the palette selected there.
    HPALETTE hOld = SelectAndRealize(hDC);
    nResult = BuildSection(hDC, format.width, format.height);
    if (hOld != nullptr) SelectOldPalette(hDC, hOld);
  }
  ::ReleaseDC(m_hWnd, hDC);
  return nResult;
}

// Expects a width that is a multiple of 4. A row of 8-bit pixels then ends on a DWORD boundary
// without padding, so the image size is simply width times height: 804 x 300 gives 241200 bytes.
int CZyrRenderView::BuildSection(HDC hDC, int nWidth, int nHeight) {
  SurfaceInfo info;
  std::memset(&info, 0, sizeof(info));
  info.header.biSize = hueboard::kSurfaceHeaderSize;
  info.header.biWidth = nWidth;
  info.header.biHeight = nHeight;  // positive: bottom-up rows
  info.header.biPlanes = 1;
  info.header.biBitCount = hueboard::kSurfaceBitsPerPixel;
  info.header.biCompression = BI_RGB;
  info.header.biSizeImage = static_cast<DWORD>(nWidth) * static_cast<DWORD>(nHeight);
  info.header.biXPelsPerMeter = hueboard::kSurfacePixelsPerMetre;
  info.header.biYPelsPerMeter = hueboard::kSurfacePixelsPerMetre;
  for (int i = 0; i < 256; ++i) info.indices[i] = static_cast<WORD>(i);

  // The old section is freed before the new one is made, so the two never take up memory together.
  // If creation then fails, the view is left with no section and a buffer over no memory, a state
  // that OnDraw tests for through m_hSection.
  if (m_hSection != nullptr) {
    if (!DeleteObject(m_hSection)) ZyrAppendMessage("CZyrRenderView: cannot delete m_hSection\n");
    m_hSection = nullptr;
    m_pBits = nullptr;
    if (m_pRenderBuffer != nullptr) m_pRenderBuffer->Release();  // its memory is gone
  }
  void* pBits = nullptr;
  m_hSection = CreateDIBSection(hDC, reinterpret_cast<BITMAPINFO*>(&info), DIB_PAL_COLORS, &pBits,
                                nullptr, 0);
  if (m_hSection == nullptr) {
    ZyrAppendMessage("CZyrRenderView: CreateDIBSection() returned null handle\n");
    return 1;
  }
  m_pBits = static_cast<uint8_t*>(pBits);
  // The buffer object survives rebuilds and is merely attached to the new memory.
  if (m_pRenderBuffer == nullptr) m_pRenderBuffer = new (std::nothrow) ZorRenderBuffer;
  if (m_pRenderBuffer == nullptr) return 1;
  if (m_pRenderBuffer->Attach(m_pBits, nWidth, nHeight, info.header.biSizeImage, 0, false) != 0) {
    ZyrAppendMessage("CZyrRenderView: cannot create ZorRenderBuffer\n");
    delete m_pRenderBuffer;
    // A null buffer makes the next OnDraw try CreateRenderSurface again.
    m_pRenderBuffer = nullptr;
    return 1;
  }
  return 0;
}

// Does not measure the window; after a size change UpdateLayout is the one to call.
int CZyrRenderView::ResetRenderSurface() {
  return CreateRenderSurface(m_sizeClient.cx, m_sizeClient.cy);
}

int CZyrRenderView::UpdateLayout() {
  // Asked again only while a dimension is 0, so later changes in what GetVirtualWidth or
  // GetVirtualHeight return have no effect.
  if (m_sizeVirtual.cx == 0 || m_sizeVirtual.cy == 0) {
    m_sizeVirtual = CfSize(GetVirtualWidth(), GetVirtualHeight());
  }
  CfRect client;
  GetClientRect(&client);
  m_sizeClient = client.Size();
  hueboard::ScrollSizes sizes = hueboard::RenderViewScrollSizes(CoreSize(m_sizeVirtual));
  // Showing the scroll bars resizes the client area, and that resize lays the view out anew
  // (m_sizeClient is then the new size).
  SetScrollSizes(MM_TEXT, CfSize(sizes.total.width, sizes.total.height),
                 CfSize(sizes.page.width, sizes.page.height),
                 CfSize(sizes.line.width, sizes.line.height));
  // Each layout centres anew, whatever the user had scrolled to. With a virtual area of 2048 x
  // 2048 and a client area of 800 x 600 the position is (624, 724).
  hueboard::Point position =
      hueboard::CentredScrollPosition(CoreSize(m_sizeVirtual), CoreSize(m_sizeClient));
  ScrollToPosition(CfPoint(position.x, position.y));
  // The scroll sizes and position are already set here, so an answer of 1 means a layout without a
  // new surface.
  return CreateRenderSurface(m_sizeClient.cx, m_sizeClient.cy);
}

hueboard::Size CZyrRenderView::CoreSize(const SIZE& size) {
  return {static_cast<int>(size.cx), static_cast<int>(size.cy)};
}

int CZyrRenderView::GetVirtualWidth() { return hueboard::kDefaultVirtualExtent; }

int CZyrRenderView::GetVirtualHeight() { return hueboard::kDefaultVirtualExtent; }

void CZyrRenderView::LockPaint() { ++m_nPaintLock; }

void CZyrRenderView::UnlockPaint() {
  if (--m_nPaintLock < 0) m_nPaintLock = 0;
}

// Half the virtual size turns scene into view coordinates, and LPtoDP then takes off the scroll
// position, which OnPrepareDC has put into the context. Scene x = 10 in a 2048 wide area scrolled
// to 624 becomes 1034, then 410.
CfRect CZyrRenderView::SceneRectToClient(const RECT& rect) {
  CfRect client(rect);
  client.OffsetRect(m_sizeVirtual.cx / 2, m_sizeVirtual.cy / 2);
  CfClientDC dc(this);
  OnPrepareDC(&dc);
  dc.LPtoDP(&client);
  client.NormalizeRect();
  return client;
}

CfPoint CZyrRenderView::ScenePointToClient(POINT point) {
  CfPoint client(point.x + m_sizeVirtual.cx / 2, point.y + m_sizeVirtual.cy / 2);
  CfClientDC dc(this);
  OnPrepareDC(&dc);
  dc.LPtoDP(&client);
  return client;
}

// Undoes the scrolling alone; the result is not shifted to the scene origin.
CfRect CZyrRenderView::ClientRectToView(const RECT& rect) {
  CfRect view(rect);
  CfClientDC dc(this);
  OnPrepareDC(&dc);
  dc.DPtoLP(&view);
  return view;
}

BOOL CZyrRenderView::OnEraseBkgnd(HDC /*hDC*/) { return TRUE; }

void CZyrRenderView::OnSize(UINT nType, int cx, int cy) {
  CfScrollView::OnSize(nType, cx, cy);
  UpdateLayout();
}

void CZyrRenderView::OnTimer(UINT_PTR nIDEvent) {
  // The flag is shared by all render views, so a timer message that arrives while Default() runs
  // is dropped, even one for another view.
  if (nIDEvent != kZyrRedrawTimer || s_bTimerBusy) return;
  s_bTimerBusy = true;
  Default();
  // Tested after Default() has returned, so the conditions are those it leaves behind.
  if (ZyrIsCompiling() == 0 && m_bActive && m_bAutoRedraw) Invalidate(FALSE);
  s_bTimerBusy = false;
}

// Switching requests no repaint itself; the next timer message does.
void CZyrRenderView::OnAutoRedraw() { m_bAutoRedraw = !m_bAutoRedraw; }

void CZyrRenderView::OnUpdateAutoRedraw(CfCmdUI* pCmdUI) {
  pCmdUI->SetCheck(m_bAutoRedraw ? 1 : 0);
}
