// Drag and drop of the palette view in the real plug-in: what a drag out of a view offers (the
// system's drag loop, ending where the pointer is), and what drops of colours and project
// objects do to a view's palette (driven through the view's registered drop target).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/afx/cf_global_memory.h"
#include "platform/afx/cf_ole_data_source.h"
#include "platform/afx/testing/drop_driver.h"
#include "plugins/hueboard/core/rgb_palette.h"
#include "plugins/hueboard/palette_view_fixture.h"

namespace {

using PaletteViewDrop = PaletteViewTest;

CLIPFORMAT Format(const char* lpszName) {
  return static_cast<CLIPFORMAT>(RegisterClipboardFormatA(lpszName));
}

// The block of "Zor RGB Color": three signed 32-bit integers.
std::string ColorBlock(int32_t nRed, int32_t nGreen, int32_t nBlue) {
  const int32_t values[] = {nRed, nGreen, nBlue};
  return std::string(reinterpret_cast<const char*>(values), sizeof(values));
}

// The block of "Zor Project Resource": the object's address and a process identifier.
std::string ResourceBlock(const CDOb* pObject, DWORD nProcessID) {
  const uint32_t values[] = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pObject)),
                             static_cast<uint32_t>(nProcessID)};
  return std::string(reinterpret_cast<const char*>(values), sizeof(values));
}

// A window on top of the others that takes every drop and keeps the bytes of both formats.
class CaptureTarget : public CfOleDropTarget {
 public:
  DWORD OnDragOver(CfWnd*, CfOleDataObject*, DWORD, CfPoint) override { return DROPEFFECT_COPY; }
  DWORD OnDragEnter(CfWnd*, CfOleDataObject*, DWORD, CfPoint) override { return DROPEFFECT_COPY; }
  BOOL OnDrop(CfWnd*, CfOleDataObject* pData, DWORD, CfPoint) override {
    m_color = Bytes(pData, kZorRgbColorFormat);
    m_resource = Bytes(pData, kZorProjectResourceFormat);
    ++m_nDrops;
    return TRUE;
  }
  static std::string Bytes(CfOleDataObject* pData, const char* lpszFormat) {
    HGLOBAL hData = pData->GetGlobalData(Format(lpszFormat));
    if (hData == nullptr) return "(none)";
    std::string bytes(static_cast<const char*>(GlobalLock(hData)), GlobalSize(hData));
    GlobalUnlock(hData);
    GlobalFree(hData);
    return bytes;
  }

  std::string m_color, m_resource;
  int m_nDrops = 0;
};

// The pointer over the client point of the window, where the drag loop ends with a drop.
void PointerAt(HWND hWnd, CfPoint point) {
  ClientToScreen(hWnd, &point);
  SetCursorPos(point.x, point.y);
}

// Square nIndex made the selection and pressed again, then the pointer moved with the button
// held to nTo (over or near a square): the view runs the system's drag loop, which drops
// where the pointer is, as no button is really down. Returns when the loop has ended.
void DragSquare(CPaletteView* pView, int nIndex, CfPoint to) {
  const CfPoint point = PaletteViewTest::SquareCentre(pView, nIndex);
  for (int nPress = 0; nPress < 2; ++nPress) {
    PaletteViewTest::Mouse(pView, WM_LBUTTONDOWN, point, MK_LBUTTON);
    if (nPress == 0) PaletteViewTest::Mouse(pView, WM_LBUTTONUP, point);
  }
  PaletteViewTest::Mouse(pView, WM_MOUSEMOVE, to, MK_LBUTTON);
  PaletteViewTest::Mouse(pView, WM_LBUTTONUP, to);
}

TEST_F(PaletteViewDrop, ADragOutOfTheViewOffersTheColourAndTheProjectObject) {
  MakeProject();
  CPaletteDoc* pDoc = OpenNew();
  ASSERT_NE(pDoc, nullptr);
  CPaletteView* pView = View(pDoc);
  SetColors(pDoc, 9, {{200, 100, 5}});
  const CfPoint over = SquareCentre(pView, 9);
  const CfPoint beside = ClientOf(pView, 39 * 9 - 310 - 1, -310);

  CfWnd window;
  ASSERT_TRUE(window.CreateEx(WS_EX_TOPMOST, nullptr, "capture", WS_POPUP | WS_VISIBLE, 700, 500,
                              200, 200, nullptr, 0));
  CaptureTarget target;
  ASSERT_TRUE(target.Register(&window));
  PointerAt(window.m_hWnd, CfPoint(100, 100));
  struct Case {
    const char* lpszWhat;
    int nObjectID;
    CfPoint to;
    int nDrops;  // drops so far
    std::string color, resource;
  };
  const Case cases[] = {
      {"over the square, with the document's project object", 2001, over, 1,
       ColorBlock(-56, 100, 5), ResourceBlock(m_pPaletteFile, GetCurrentProcessId())},
      {"over the square, the document in no project", 0, over, 2, ColorBlock(-56, 100, 5),
       "(none)"},
      {"near the square, with the object", 2001, beside, 3, "(none)",
       ResourceBlock(m_pPaletteFile, GetCurrentProcessId())},
      {"near the square, without: no drag", 0, beside, 3, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpszWhat);
    pDoc->SetObjectID(c.nObjectID);
    target.m_color = target.m_resource = "";
    DragSquare(pView, 9, c.to);
    EXPECT_EQ(target.m_nDrops, c.nDrops);
    EXPECT_EQ(target.m_color, c.color);
    EXPECT_EQ(target.m_resource, c.resource);
  }
  EXPECT_FALSE(pDoc->IsModified());
  target.Revoke();
  window.DestroyWindow();
}


// The 16 colours of the palette file the tests drop.
std::vector<Rgb> SixteenColours() {
  std::vector<Rgb> colors;
  for (int i = 0; i < 16; ++i) colors.push_back({i, 16 * i, 255 - i});
  return colors;
}

// Two documents side by side; a colour of the first dragged onto the second.
TEST_F(PaletteViewDrop, AColourDraggedOntoAnotherViewColoursWhatIsUnderThePointer) {
  MakeProject();
  WriteOldFile(m_folder / "palettes\\dropped.pal", PaletteFile(SixteenColours()));
  CPaletteDoc* pFrom = OpenNew(false);
  CPaletteDoc* pTo = OpenNew(false);
  ASSERT_TRUE(pFrom != nullptr && pTo != nullptr);
  m_pMainFrame->MDITile(MDITILE_VERTICAL);
  pFrom->SetObjectID(2001);
  SetColors(pFrom, 9, {{200, 100, 5}});
  CPaletteView* pSource = View(pFrom);
  CPaletteView* pTarget = View(pTo);
  // The target's left edge a little left of the grid's.
  pTarget->ScrollToPosition(CfPoint(1024 - 330 - 50, pTarget->GetScrollPosition().y));
  pSource->UpdateWindow();
  pTarget->UpdateWindow();
  SelectSquares(pTarget, 5, 20);
  struct Case {
    const char* lpszWhat;
    CfPoint at;  // in the target
    std::vector<int> colored;
    int nCount;  // of the target's palette after the drop
  };
  const std::vector<int> selection = {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
  const Case cases[] = {
      {"a square outside the target's selection", SquareCentre(pTarget, 50), {50}, 256},
      {"a square inside it", SquareCentre(pTarget, 7), selection, 256},
      {"no square: the project object replaces the palette", ClientOf(pTarget, -330, 0), {}, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpszWhat);
    SetColors(pTo, 0, std::vector<Rgb>(pTo->m_pPalette->count(), Rgb{0, 0, 0}));
    pTo->SetModifiedFlag(FALSE);
    PointerAt(pTarget->m_hWnd, c.at);
    DragSquare(pSource, 9, SquareCentre(pSource, 9));
    std::vector<int> colored;
    for (int i = 0; i < 256; ++i) {
      if (ColorOf(pTo, i) == Rgb{200, 100, 5}) colored.push_back(i);
    }
    EXPECT_EQ(colored, c.colored);
    EXPECT_EQ(pTo->m_pPalette->count(), c.nCount);
    EXPECT_TRUE(pTo->IsModified());
  }
  EXPECT_EQ(ColorOf(pTo, 15), (Rgb{15, 240, 240}));
  EXPECT_FALSE(pFrom->IsModified());
}

// A file object of another type the palette view takes: a bitmap, whose compiler leaves the
// palette beside its target.
class CBitmapFile : public CDObFile {
 public:
  CfString GetFileTypeName() const override { return "Bitmap"; }
};

// Drops made through the target's registered drop target, the data offered by the test.
TEST_F(PaletteViewDrop, DropsOfColoursAndPaletteObjects) {
  MakeProject();
  const std::string kPalette = m_folder / "palettes\\dropped.pal";
  CBitmapFile* pBitmap = new CBitmapFile;
  m_pPaletteFile->m_pParent->AddChild(pBitmap);
  pBitmap->m_nID = 2002;
  pBitmap->m_strIDName = "ID_BMP_LOGO";
  pBitmap->SetTargetFilename();
  const std::string kBitmapPalette = std::string(pBitmap->m_strTargetFilename) + ".PAL";
  WriteOldFile(kBitmapPalette, PaletteFile(SixteenColours()));
  const DWORD kThisProcess = GetCurrentProcessId();
  const std::string kValid = PaletteFile(SixteenColours());
  std::string lowerTag = kValid;
  lowerTag.replace(0, 4, "cmap");
  std::string count257 = PaletteFile(std::vector<Rgb>(257, Rgb{1, 2, 3}));

  struct Case {
    const char* lpszWhat;
    std::string color;      // "" for none
    CDOb* pObject;          // nullptr for none
    DWORD nProcessID;
    std::string file;       // the palette file object's file; "" for none
    bool bOnSquare;         // on square 50, else near no square
    DWORD dwEffect;
    Rgb at50;               // entry 50 after the drop
    int nCount;
  };
  const Rgb kBlack = {0, 0, 0}, kDropped = {200, 100, 255}, kNone = {-1, -1, -1};
  const Case cases[] = {
      {"a colour on a square", ColorBlock(-56, 100, -1), nullptr, 0, "", true, DROPEFFECT_COPY,
       kDropped, 256},
      {"a colour's high bits are not used", ColorBlock(0x1C8, 0x7764, -1), nullptr, 0, "", true,
       DROPEFFECT_COPY, kDropped, 256},
      {"a colour near no square", ColorBlock(1, 2, 3), nullptr, 0, "", false, DROPEFFECT_NONE,
       kBlack, 256},
      {"both formats on a square: the colour", ColorBlock(-56, 100, -1), m_pPaletteFile,
       kThisProcess, kValid, true, DROPEFFECT_COPY, kDropped, 256},
      {"both near no square: the palette", ColorBlock(1, 2, 3), m_pPaletteFile, kThisProcess,
       kValid, false, DROPEFFECT_MOVE, kNone, 16},
      {"a palette file object", "", m_pPaletteFile, kThisProcess, kValid, true, DROPEFFECT_MOVE,
       kNone, 16},
      {"a bitmap object", "", pBitmap, kThisProcess, "", true, DROPEFFECT_MOVE, kNone, 16},
      {"another process's object", "", m_pPaletteFile, kThisProcess + 4, kValid, true,
       DROPEFFECT_NONE, kBlack, 256},
      {"an object that is no file", "", m_pPaletteFile->m_pParent, kThisProcess, kValid, true,
       DROPEFFECT_NONE, kBlack, 256},
      {"a missing file", "", m_pPaletteFile, kThisProcess, "", true, DROPEFFECT_NONE, kBlack,
       256},
      {"a file cut short", "", m_pPaletteFile, kThisProcess, kValid.substr(0, 40), true,
       DROPEFFECT_NONE, kBlack, 256},
      {"a lower-case tag", "", m_pPaletteFile, kThisProcess, lowerTag, true, DROPEFFECT_NONE,
       kBlack, 256},
      {"257 colours", "", m_pPaletteFile, kThisProcess, count257, true, DROPEFFECT_NONE, kBlack,
       256},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpszWhat);
    ::DeleteFileA(kPalette.c_str());
    if (!c.file.empty()) WriteOldFile(kPalette, c.file);
    CPaletteDoc* pDoc = OpenNew();
    ASSERT_NE(pDoc, nullptr);
    CPaletteView* pView = View(pDoc);
    CfOleDataSource source;
    if (!c.color.empty()) {
      source.CacheData(Format("Zor RGB Color"), c.color.data(), c.color.size());
    }
    if (c.pObject != nullptr) {
      std::string block = ResourceBlock(c.pObject, c.nProcessID);
      source.CacheData(Format("Zor Project Resource"), block.data(), block.size());
    }
    const CfPoint at = c.bOnSquare ? SquareCentre(pView, 50) : ClientOf(pView, -316, 0);
    EXPECT_EQ(DragOnto(pView->m_hWnd, source.GetDataObject(), at,
                       DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK, true),
              c.dwEffect);
    EXPECT_EQ(pDoc->m_pPalette->count(), c.nCount);
    EXPECT_EQ(ColorOf(pDoc, 50), c.at50);
    if (c.nCount == 16) {
      EXPECT_EQ(ColorOf(pDoc, 15), (Rgb{15, 240, 240}));
    }
    EXPECT_EQ(pDoc->IsModified() != FALSE, c.dwEffect != DROPEFFECT_NONE);
    m_app.CloseAllDocuments();
  }
  ::DeleteFileA(kBitmapPalette.c_str());
}

}  // namespace
