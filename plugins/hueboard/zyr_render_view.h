// CZyrRenderView: a scrolling view that paints through an off-screen 8-bit picture. Each
// paint brings a palette record into the window system (ZorLogicalPalette), lets the drawing
// operations write palette indices into a ZorRenderBuffer that lies over the pixel memory of
// a DIB section whose colour table is the palette indices 0 to 255, and copies the picture to
// the screen in one block transfer. Derived views supply the record (m_pRgbPalette, or a
// project resource by m_nPaletteID) and the drawing.
//
// Coordinates: client (pixels of the client area), view (the scroll view's logical
// coordinates over the virtual area: client = view - scroll position) and scene (view
// coordinates with the origin at the centre of the virtual area). Diagnostics go to the
// host's messages (ZyrAppendMessage), one line each.
#pragma once

#include <cstdint>

#include "platform/afx/cf_scroll_view.h"

class CfCmdUI;
class ZorLogicalPalette;
namespace hueboard {
struct Size;
}
class ZorRenderBuffer;
class ZorRgbPalette;

// The host's command that switches the redraw timer's repaints on and off ("Auto Redraw").
constexpr UINT kZyrAutoRedrawCommand = 45012;
// The timer the host starts on the active render view; every render view repaints on it.
constexpr UINT_PTR kZyrRedrawTimer = 998;

class CZyrRenderView : public CfScrollView {
  CF_DECLARE_CREATABLE(CZyrRenderView)
  CF_DECLARE_MESSAGE_MAP()

 public:
  CZyrRenderView();
  // Deletes the logical palette, the render buffer, the section and the memory context.
  ~CZyrRenderView() override;

  // The library's, then UpdateLayout.
  void OnInitialUpdate() override;
  // Keeps bActivate in m_bActive, then the library's.
  void OnActivateView(BOOL bActivate, CfView* pActivateView, CfView* pDeactiveView) override;
  // Marks the whole client area to be painted, without erasing.
  void OnUpdate(CfView* pSender, LPARAM lHint, CfObject* pHint) override;
  // The paint: background, contents and overlay into the buffer, one block transfer, then
  // DrawOnDC; "Error: no palette defined" in the middle when no palette could be prepared.
  void OnDraw(CfDC* pDC) override;

  // Builds the palette, the DIB section (nWidth raised to a multiple of 4) and the render
  // buffer over it. Returns 0; 1 for a width or height not above 0 (silently), no display
  // context, no palette (silently), no section or a buffer that refused the memory.
  virtual int CreateRenderSurface(int nWidth, int nHeight);
  // Converts the view's record (m_pRgbPalette, else resource m_nPaletteID) into
  // m_pLogPalette without system colours. Returns 0; 1 without a record or when the
  // conversion fails.
  virtual int PreparePalette();
  // CreateRenderSurface with the client size of the last layout; answers as it does.
  virtual int ResetRenderSurface();
  // Takes the virtual size (once) and the client size, sets the scroll sizes (pages of a
  // fifth, lines of a fifth of a page), scrolls the scene origin to the middle of the window
  // and builds the surface. Answers as CreateRenderSurface.
  virtual int UpdateLayout();
  // Each draws into the buffer and returns 0. The defaults: lines every 20 pixels through
  // the scene origin; index 0 everywhere; four screen outlines and the axes.
  virtual int DrawBackground(ZorRenderBuffer* pBuffer);
  virtual int DrawContents(ZorRenderBuffer* pBuffer);
  virtual int DrawOverlay(ZorRenderBuffer* pBuffer);
  // Draws into the paint context after the block transfer, on every paint. Returns 0; the
  // default draws nothing.
  virtual int DrawOnDC(CfDC* pDC);
  // The virtual scroll area, asked once. 2048 each by default.
  virtual int GetVirtualWidth();
  virtual int GetVirtualHeight();

  // The paint lock: nesting counter, never below 0; TRUE while above 0.
  void LockPaint();
  void UnlockPaint();
  BOOL IsPaintLocked() const { return m_nPaintLock > 0; }

  // Scene rectangle to client pixels, normalised (left <= right, top <= bottom).
  CfRect SceneRectToClient(const RECT& rect);
  // Scene point to client pixels.
  CfPoint ScenePointToClient(POINT point);
  // Client rectangle to view coordinates.
  CfRect ClientRectToView(const RECT& rect);

  ZorLogicalPalette* m_pLogPalette;  // owned, made at the first need
  HBITMAP m_hSection;                // the DIB section, owned
  uint8_t* m_pBits;                  // the section's pixel memory
  ZorRenderBuffer* m_pRenderBuffer;  // owned, over m_pBits
  HDC m_hMemoryDC;                   // made by the first paint that needs it, kept
  BOOL m_bNoPalette;                 // the latest paint found no palette
  int m_nPaintLock;                  // nesting of OnDraw
  BOOL m_bAutoRedraw;                // timer 998 repaints (command 45012)
  BOOL m_bActive;                    // the view is the active view
  CfSize m_sizeVirtual;              // the virtual scroll area, asked once
  CfSize m_sizeClient;               // the client area of the last layout
  int m_nPaletteID;                  // a palette resource of the host; 0 for none
  ZorRgbPalette* m_pRgbPalette;      // borrowed; before m_nPaletteID

 protected:
  // TRUE without erasing: the paint covers the whole client area.
  BOOL OnEraseBkgnd(HDC hDC);
  // The scroll view's, then UpdateLayout.
  void OnSize(UINT nType, int cx, int cy);
  // Timer 998 only: repaints while active, with auto redraw on, when the host is not
  // compiling. Other timers are ignored.
  void OnTimer(UINT_PTR nIDEvent);
  void OnAutoRedraw();
  void OnUpdateAutoRedraw(CfCmdUI* pCmdUI);

 private:
  // Selects the palette into hDC (not as background) and realises it, saying what failed.
  // Returns the palette selected before, nullptr when selecting failed.
  HPALETTE SelectAndRealize(HDC hDC);
  // Puts hOld back into hDC, saying when that failed.
  static void SelectOldPalette(HDC hDC, HPALETTE hOld);
  // Builds the section and the buffer for a planned surface; see CreateRenderSurface.
  int BuildSection(HDC hDC, int nWidth, int nHeight);
  // The "no palette" text in the middle of the window.
  void DrawNoPaletteText(CfDC* pDC);
  // A size of the library as the render view arithmetic's.
  static hueboard::Size CoreSize(const SIZE& size);
};
