// CfDC: a device context of the system, with the drawing calls the library's users make.
// It either wraps a context it was given (Attach) or owns a memory context it made
// (CreateCompatibleDC). CfPaintDC and CfClientDC (cf_window_dc.h) are the contexts of a window.
//
// Selecting a pen, brush, font, bitmap or palette returns the object it replaced; select that
// back before the context goes, as the system requires:
//
//   HFONT hOldFont = dc.SelectObject(&font);
//   dc.TextOut(x, y, "12");
//   dc.SelectObject(hOldFont);
#pragma once

#include "platform/afx/cf_api.h"
#include "platform/afx/cf_geometry.h"
#include "platform/afx/cf_object.h"

class CfPen;
class CfBrush;
class CfFont;
class CfBitmap;
class CfPalette;

class CF_API CfDC : public CfObject {
  CF_DECLARE_CLASS(CfDC)

 public:
  CfDC();
  // Deletes a memory context it made; an attached one is only let go.
  ~CfDC() override;
  CfDC(const CfDC&) = delete;
  CfDC& operator=(const CfDC&) = delete;

  // Wraps hDC, which stays its maker's. Returns FALSE for nullptr or when one is wrapped.
  BOOL Attach(HDC hDC);
  // Lets the context go without deleting it. Returns it (nullptr when there was none).
  HDC Detach();
  // A memory context compatible with pDC's (nullptr: with the screen), owned by this object;
  // it holds a 1 x 1 monochrome bitmap until another is selected. Returns FALSE when the
  // system refused or the object already has a context.
  BOOL CreateCompatibleDC(CfDC* pDC);
  // Deletes the memory context this object made. Returns FALSE when it made none.
  BOOL DeleteDC();
  HDC GetSafeHdc() const { return m_hDC; }
  operator HDC() const { return m_hDC; }  // NOLINT

  // Each returns the object of the same kind selected before (nullptr when the system
  // refused); select that back to restore.
  HPEN SelectObject(CfPen* pPen);
  HBRUSH SelectObject(CfBrush* pBrush);
  HFONT SelectObject(CfFont* pFont);
  HBITMAP SelectObject(CfBitmap* pBitmap);
  HGDIOBJ SelectObject(HGDIOBJ hObject);
  // A stock object (NULL_BRUSH, WHITE_PEN, ...). Returns the one it replaced.
  HGDIOBJ SelectStockObject(int nIndex);
  // Selects the palette, as a background palette when bForceBackground. Returns the palette
  // selected before; nullptr when the system refused.
  HPALETTE SelectPalette(CfPalette* pPalette, BOOL bForceBackground);
  HPALETTE SelectPalette(HPALETTE hPalette, BOOL bForceBackground);
  // Maps the selected palette's entries into the system palette. Returns the number of
  // entries that changed there; GDI_ERROR when it failed.
  UINT RealizePalette();

  // Each returns the setting before.
  int SetBkMode(int nBkMode);
  COLORREF SetBkColor(COLORREF crColor);
  COLORREF SetTextColor(COLORREF crColor);
  int SetROP2(int nDrawMode);
  int SetMapMode(int nMapMode);
  CfPoint SetViewportOrg(int x, int y);
  CfPoint GetViewportOrg() const;

  // Logical (view) coordinates to device (client) coordinates and back, through the
  // context's mapping mode and origins.
  void LPtoDP(POINT* pPoints, int nCount = 1) const;
  void LPtoDP(RECT* pRect) const;
  void DPtoLP(POINT* pPoints, int nCount = 1) const;
  void DPtoLP(RECT* pRect) const;

  // Drawing, in logical coordinates. TRUE on success.
  BOOL TextOut(int x, int y, const char* lpszText);
  BOOL Rectangle(int x1, int y1, int x2, int y2);
  BOOL MoveTo(int x, int y);
  BOOL LineTo(int x, int y);
  void FillRect(const RECT* pRect, CfBrush* pBrush);
  // Fills the rectangle with the colour (the background colour is left as it was).
  void FillSolidRect(const RECT* pRect, COLORREF crColor);
  BOOL BitBlt(int x, int y, int nWidth, int nHeight, CfDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
  // The colour of the pixel; CLR_INVALID outside the clipping region.
  COLORREF GetPixel(int x, int y) const;
  int GetDeviceCaps(int nIndex) const;

  HDC m_hDC;

 private:
  BOOL m_bOwned;  // made by CreateCompatibleDC
};
