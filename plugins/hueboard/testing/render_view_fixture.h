// Test support of the palette editor's classes: a host that records messages and answers the
// compiling flag and palette resources as a test sets them, a render view that draws a known
// picture and counts what happens to it, and a frame that shows it at a given client size.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/afx/cf_frame_wnd.h"
#include "platform/afx/testing/recording_app.h"
#include "plugins/common/testing/loaded_plugin.h"
#include "plugins/hueboard/core/rgb_palette.h"
#include "plugins/hueboard/zyr_render_view.h"
#include "platform/testing/temp_dir.h"

// The host of one test, installed for the life of the object: it keeps the messages, and
// answers the compiling flag and the palette resources as the test sets them.
class EditorHost : public RecordingHost {
 public:
  int IsCompiling() override { return m_nCompiling; }
  // The bytes stored under nID; nullptr for none.
  void* GetResource(int nID, size_t* pnSize) override;

  int m_nCompiling = 0;
  std::map<int, std::string> m_resources;
};

// A render view whose contents are a known picture: with m_bDrawBlocks, 16 x 16 pixel
// blocks of index (x / 16 + 16 * (y / 16)) mod 256 (the default contents otherwise); with
// m_bSkipContents, no contents at all, so the background shows. Its record is the one set in
// m_pRgbPalette, or its document's when that is a palette document.
class CTestRenderView : public CZyrRenderView {
  CF_DECLARE_CREATABLE(CTestRenderView)

 public:
  void OnInitialUpdate() override;
  void OnUpdate(CfView* pSender, LPARAM lHint, CfObject* pHint) override;
  int ResetRenderSurface() override;
  int DrawContents(ZorRenderBuffer* pBuffer) override;
  int DrawOnDC(CfDC* pDC) override;

  BOOL m_bDrawBlocks = TRUE;
  BOOL m_bSkipContents = FALSE;
  int m_nUpdates = 0;
  int m_nResets = 0;
  int m_nDrawOnDC = 0;
  int m_nContents = 0;  // paints that drew the contents

  // Where the block picture puts index nIndex: the centre of its first block.
  static CfPoint BlockCentre(int nIndex);
};

// 256 different colours: red i, green 255 - i, blue 37 i mod 256.
ZorRgbPalette* NewTestPalette(int nCount = 256);

// The screen's depth as the session says (WINE_SCREEN_DEPTH; 24 when unset).
int SessionDepth();
// TRUE when the screen is a palette device (RC_PALETTE).
BOOL ScreenIsPaletteDevice();

// A frame at the top-left corner of the screen showing one view of class pViewClass over
// pDoc (may be nullptr), brought to a client area of the given size; destroyed at the end.
class ShownView {
 public:
  ShownView(const CfClassRecord* pViewClass, CfDocument* pDoc, int nClientWidth = 800,
            int nClientHeight = 600);
  ~ShownView();
  ShownView(const ShownView&) = delete;
  ShownView& operator=(const ShownView&) = delete;

  // Resizes the frame until the view's client area is nWidth x nHeight.
  void SetClientSize(int nWidth, int nHeight);
  // Paints the whole view now.
  void Repaint();
  // The colour of client point (x, y) on the screen.
  COLORREF Pixel(int x, int y) const;
  // The palette index at client point (x, y) of the view's render buffer; -1 outside.
  int BufferIndex(int x, int y) const;
  // The colour the screen shows for entry nIndex of the view's palette, selected and
  // realised in the view's window.
  COLORREF EntryColor(int nIndex) const;
  // The colours of the client pixels of area, row by row.
  std::vector<COLORREF> Pixels(const CfRect& area) const;
  // The colours of area once filled with a solid brush of crColor, as the view's own paint
  // fills (a palette device dithers colours it lacks, always in the same pattern). The view
  // is then marked to be painted again.
  std::vector<COLORREF> BrushPixels(const CfRect& area, COLORREF crColor) const;
  // The colour text of crColor shows in: crColor on a true-colour screen, the nearest colour
  // of the screen on a palette device.
  COLORREF TextColor(COLORREF crColor) const;
  // TRUE while some of the view waits to be painted.
  BOOL NeedsPaint() const;

  CZyrRenderView* m_pView = nullptr;
  CfFrameWnd* m_pFrame = nullptr;
};

// The application, the host and a temporary folder of one editor test.
class EditorTest : public testing::Test {
 protected:
  // The Windows name of a file of the folder.
  std::string File(const char* lpszName) const;
  // The bytes of a file of the folder; "" when it cannot be read.
  std::string Read(const char* lpszName) const { return m_dir.ReadText(lpszName); }
  void Write(const char* lpszName, const std::string& bytes) const { m_dir.Write(lpszName, bytes); }
  // The number of files in the folder.
  size_t Files() const { return CountEntries(m_dir.path()); }

  RecordingApp m_app;
  EditorHost m_host;
  TempDir m_dir;
};
