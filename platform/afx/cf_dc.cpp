/*
 * Wraps the system's drawing calls around one handle and a flag that says whether this object must
 * delete it. Attach and CreateCompatibleDC fill an empty object, Detach empties it, and DeleteDC
 * acts only on an owned handle. The selection overloads for tools reduce their argument to a
 * handle and meet in one function that does the null checks. The drawing calls pass the handle on
 * without checking it.
 */
#include "platform/afx/cf_dc.h"

#include <cstring>

#include "platform/afx/cf_gdi_object.h"
#include "platform/afx/cf_palette.h"

CF_IMPLEMENT_CLASS(CfDC, CfObject)

CfDC::CfDC() : m_hDC(nullptr), m_bOwned(FALSE) {}

CfDC::~CfDC() {
  if (m_bOwned) DeleteDC();
}

BOOL CfDC::Attach(HDC hDC) {
  if (hDC == nullptr || m_hDC != nullptr) return FALSE;
  m_hDC = hDC;
  m_bOwned = FALSE;
  return TRUE;
}

HDC CfDC::Detach() {
  HDC hDC = m_hDC;
  m_hDC = nullptr;
  m_bOwned = FALSE;
  return hDC;
}

BOOL CfDC::CreateCompatibleDC(CfDC* pDC) {
  if (m_hDC != nullptr) return FALSE;
  m_hDC = ::CreateCompatibleDC(pDC != nullptr ? pDC->m_hDC : nullptr);
  // Ownership follows the result, so after a refusal the object is still empty and can be tried
  // again.
  m_bOwned = m_hDC != nullptr;
  return m_bOwned;
}

BOOL CfDC::DeleteDC() {
  if (!m_bOwned) return FALSE;
  // Detach clears the handle and the flag before the system deletes the context, so the destructor
  // finds nothing left to delete.
  return ::DeleteDC(Detach());
}

HPEN CfDC::SelectObject(CfPen* pPen) {
  // A null pointer, or a pen without a handle, becomes a null handle, which the handle overload
  // answers with nullptr and no change to the context. The brush, font and bitmap overloads work
  // the same way.
  return static_cast<HPEN>(SelectObject(pPen != nullptr ? pPen->m_hObject : nullptr));
}

HBRUSH CfDC::SelectObject(CfBrush* pBrush) {
  return static_cast<HBRUSH>(SelectObject(pBrush != nullptr ? pBrush->m_hObject : nullptr));
}

HFONT CfDC::SelectObject(CfFont* pFont) {
  return static_cast<HFONT>(SelectObject(pFont != nullptr ? pFont->m_hObject : nullptr));
}

HBITMAP CfDC::SelectObject(CfBitmap* pBitmap) {
  return static_cast<HBITMAP>(SelectObject(pBitmap != nullptr ? pBitmap->m_hObject : nullptr));
}

HGDIOBJ CfDC::SelectObject(HGDIOBJ hObject) {
  if (m_hDC == nullptr || hObject == nullptr) return nullptr;
  HGDIOBJ hOld = ::SelectObject(m_hDC, hObject);
  // The system can report failure as HGDI_ERROR as well as null; callers have only nullptr to
  // test.
  return hOld != HGDI_ERROR ? hOld : nullptr;
}

HGDIOBJ CfDC::SelectStockObject(int nIndex) { return SelectObject(GetStockObject(nIndex)); }

HPALETTE CfDC::SelectPalette(CfPalette* pPalette, BOOL bForceBackground) {
  return SelectPalette(pPalette != nullptr ? static_cast<HPALETTE>(*pPalette) : nullptr,
                       bForceBackground);
}

HPALETTE CfDC::SelectPalette(HPALETTE hPalette, BOOL bForceBackground) {
  if (m_hDC == nullptr || hPalette == nullptr) return nullptr;
  return ::SelectPalette(m_hDC, hPalette, bForceBackground);
}

UINT CfDC::RealizePalette() { return ::RealizePalette(m_hDC); }

int CfDC::SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }

COLORREF CfDC::SetBkColor(COLORREF crColor) { return ::SetBkColor(m_hDC, crColor); }

COLORREF CfDC::SetTextColor(COLORREF crColor) { return ::SetTextColor(m_hDC, crColor); }

int CfDC::SetROP2(int nDrawMode) { return ::SetROP2(m_hDC, nDrawMode); }

int CfDC::SetMapMode(int nMapMode) { return ::SetMapMode(m_hDC, nMapMode); }

CfPoint CfDC::SetViewportOrg(int x, int y) {
  CfPoint previous;
  ::SetViewportOrgEx(m_hDC, x, y, &previous);
  return previous;
}

CfPoint CfDC::GetViewportOrg() const {
  CfPoint origin;
  ::GetViewportOrgEx(m_hDC, &origin);
  return origin;
}

void CfDC::LPtoDP(POINT* pPoints, int nCount) const { ::LPtoDP(m_hDC, pPoints, nCount); }

// A RECT is laid out as two POINTs, left/top and right/bottom, so both corners are converted in
// one call. They are not reordered: under a mapping mode whose y axis points up, top can come out
// greater than bottom.
void CfDC::LPtoDP(RECT* pRect) const { LPtoDP(reinterpret_cast<POINT*>(pRect), 2); }

void CfDC::DPtoLP(POINT* pPoints, int nCount) const { ::DPtoLP(m_hDC, pPoints, nCount); }

void CfDC::DPtoLP(RECT* pRect) const { DPtoLP(reinterpret_cast<POINT*>(pRect), 2); }

BOOL CfDC::TextOut(int x, int y, const char* lpszText) {
  // The text must not be null, since its length is measured here.
  return ::TextOutA(m_hDC, x, y, lpszText, static_cast<int>(std::strlen(lpszText)));
}

BOOL CfDC::Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }

BOOL CfDC::MoveTo(int x, int y) { return ::MoveToEx(m_hDC, x, y, nullptr); }

BOOL CfDC::LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }

void CfDC::FillRect(const RECT* pRect, CfBrush* pBrush) {
  // Without a brush nothing is drawn.
  if (pBrush != nullptr) ::FillRect(m_hDC, pRect, *pBrush);
}

void CfDC::FillSolidRect(const RECT* pRect, COLORREF crColor) {
  // An opaque text call with no characters paints just the rectangle in the background colour, so
  // no brush has to be made and deleted. The former colour is kept to be put back afterwards.
  COLORREF crBefore = ::SetBkColor(m_hDC, crColor);
  ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, pRect, nullptr, 0, nullptr);
  ::SetBkColor(m_hDC, crBefore);
}

BOOL CfDC::BitBlt(int x, int y, int nWidth, int nHeight, CfDC* pSrcDC, int xSrc, int ySrc,
                  DWORD dwRop) {
  // A null source is allowed for raster operations that read no source, such as BLACKNESS or
  // PATCOPY.
  return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC != nullptr ? pSrcDC->m_hDC : nullptr, xSrc,
                  ySrc, dwRop);
}

COLORREF CfDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }

int CfDC::GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hDC, nIndex); }
