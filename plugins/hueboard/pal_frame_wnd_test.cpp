// The palette editor's frame and resources, as the host shows them: HueBoard loaded and
// registered, its template made from the registration record inside a main MDI frame with a
// status bar, and a new palette opened through it.
#include "plugins/hueboard/pal_frame_wnd.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/afx/cf_document.h"
#include "platform/afx/cf_mdi_frame_wnd.h"
#include "platform/afx/cf_module_chain.h"
#include "platform/afx/cf_multi_doc_template.h"
#include "platform/afx/cf_status_bar.h"
#include "platform/afx/cf_view.h"
#include "platform/afx/testing/ui_driver.h"
#include "plugins/common/testing/loaded_plugin.h"
#include "plugins/hueboard/resource.h"

namespace {

// The host's main window: the MDI client above a status bar.
class CHostFrame : public CfMDIFrameWnd {
 public:
  BOOL OnCreateClient(CREATESTRUCTA* pCreate, CfCreateContext* pContext) override {
    return CfMDIFrameWnd::OnCreateClient(pCreate, pContext) && m_wndStatusBar.Create(this);
  }
  CfStatusBar m_wndStatusBar;
};

// The plug-in from lpszFile in a host for one test: registered, its template added to the
// application, the main frame shown; everything closed at the end.
class EditorHost {
 public:
  explicit EditorHost(const char* lpszFile) : m_plugin(lpszFile) {
    const ZyrPluginInfo& info = m_plugin.Info();
    m_pMainFrame = new CHostFrame;
    if (!m_pMainFrame->Create("Host", WS_OVERLAPPEDWINDOW, CfRect(0, 0, 800, 600))) {
      m_pMainFrame = nullptr;
      return;
    }
    m_app.m_pMainWnd = m_pMainFrame;
    m_pMainFrame->ShowWindow(SW_SHOW);
    m_pTemplate = new CfMultiDocTemplate(static_cast<UINT>(info.DocTemplateID), info.DocClass,
                                         info.FrameClass, info.ViewClass);
    m_app.AddDocTemplate(m_pTemplate);
  }
  ~EditorHost() {
    m_app.CloseAllDocuments();
    if (m_pMainFrame != nullptr) m_pMainFrame->DestroyWindow();
  }
  EditorHost(const EditorHost&) = delete;
  EditorHost& operator=(const EditorHost&) = delete;

  // A new palette in its frame; nullptr when it could not be shown.
  CPalFrameWnd* OpenNew() {
    CfDocument* pDoc = m_pTemplate->OpenDocumentFile(nullptr);
    CfView* pView = pDoc != nullptr ? pDoc->GetView(0) : nullptr;
    return pView != nullptr ? static_cast<CPalFrameWnd*>(pView->GetParentFrame()) : nullptr;
  }
  std::string StatusText() const {
    return static_cast<const char*>(m_pMainFrame->m_wndStatusBar.GetPaneText(0));
  }

  ProfileApp m_app;
  RecordingHost m_host;
  LoadedPlugin m_plugin;
  CHostFrame* m_pMainFrame = nullptr;
  CfMultiDocTemplate* m_pTemplate = nullptr;
};

class PalFrameWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(m_editor.m_plugin.Handle(), nullptr) << m_editor.m_plugin.Error();
    ASSERT_NE(m_editor.m_pMainFrame, nullptr);
    m_pFrame = m_editor.OpenNew();
    ASSERT_NE(m_pFrame, nullptr) << ::testing::PrintToString(m_editor.m_app.Texts());
  }

  EditorHost m_editor{"HueBoard.zyr"};
  CPalFrameWnd* m_pFrame = nullptr;
};

CfRect RectInParent(HWND hWnd) {
  CfRect rect;
  GetWindowRect(hWnd, &rect);
  MapWindowPoints(nullptr, GetParent(hWnd), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// The bytes of resource nID of type nType (RT_MENU, ...) of the module; nullptr when it has
// none.
const void* ResourceBytes(HMODULE hModule, UINT nID, UINT_PTR nType) {
  HRSRC hFound = FindResourceA(hModule, MAKEINTRESOURCEA(nID), MAKEINTRESOURCEA(nType));
  return hFound != nullptr ? LockResource(LoadResource(hModule, hFound)) : nullptr;
}

// The colours of image nImage of the list, drawn over a background of none of them.
std::set<COLORREF> ImageColours(HIMAGELIST hImages, int nImage) {
  BITMAPINFO info = {};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), 16, -15, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* pBits = nullptr;
  HBITMAP hSection = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
  HDC hDC = CreateCompatibleDC(nullptr);
  HGDIOBJ hOld = SelectObject(hDC, hSection);
  RECT all = {0, 0, 16, 15};
  HBRUSH hBackground = CreateSolidBrush(RGB(1, 2, 3));
  FillRect(hDC, &all, hBackground);
  DeleteObject(hBackground);
  ImageList_Draw(hImages, nImage, hDC, 0, 0, ILD_NORMAL);
  std::set<COLORREF> colours;
  for (int y = 0; y < 15; ++y) {
    for (int x = 0; x < 16; ++x) colours.insert(GetPixel(hDC, x, y));
  }
  SelectObject(hDC, hOld);
  DeleteDC(hDC);
  DeleteObject(hSection);
  return colours;
}

// The resource type of a toolbar: its button size and commands.
constexpr UINT_PTR kToolBarType = 241;
constexpr UINT_PTR kBitmapType = 2;

// The toolbar's positions, left to right; 0 a separator.
const UINT kPositions[] = {57603, 0, 45020, 0, 45050, 0, 32985, 32986};

TEST_F(PalFrameWndTest, TheToolbarHoldsTheEightPositionsAndIsDockedAboveTheView) {
  EXPECT_STREQ(m_pFrame->GetRuntimeClass()->m_lpszClassName, "CPalFrameWnd");
  CfToolBar& bar = m_pFrame->m_wndToolBar;
  ASSERT_EQ(GetDlgItem(m_pFrame->m_hWnd, 59392), bar.m_hWnd) << "the library's toolbar ID";
  ASSERT_EQ(bar.SendMessage(TB_BUTTONCOUNT), 8);
  int nImage = 0;
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE("position " + std::to_string(i + 1));
    TBBUTTON button = {};
    ASSERT_TRUE(bar.SendMessage(TB_GETBUTTON, static_cast<WPARAM>(i),
                                reinterpret_cast<LPARAM>(&button)));
    if (kPositions[i] == 0) {
      EXPECT_NE(button.fsStyle & BTNS_SEP, 0);
    } else {
      EXPECT_EQ(button.fsStyle & BTNS_SEP, 0);
      EXPECT_EQ(static_cast<UINT>(button.idCommand), kPositions[i]);
      EXPECT_EQ(button.iBitmap, nImage++) << "the images in the order of the buttons";
    }
  }
  // Five images of 16 x 15 pixels.
  HIMAGELIST hImages = reinterpret_cast<HIMAGELIST>(bar.SendMessage(TB_GETIMAGELIST));
  ASSERT_NE(hImages, nullptr);
  EXPECT_EQ(ImageList_GetImageCount(hImages), 5);
  int cx = 0;
  int cy = 0;
  ImageList_GetIconSize(hImages, &cx, &cy);
  EXPECT_EQ(CfSize(cx, cy), CfSize(16, 15));
  // Each image is its own, in the order of the buttons: a colour it shows, one it lacks.
  struct Look {
    COLORREF crShown;
    COLORREF crLacking;
  };
  const Look looks[] = {
      {RGB(0, 0, 128), RGB(255, 0, 0)},      // Save: a navy disk
      {RGB(255, 0, 0), RGB(0, 0, 128)},      // Compile and Link: a red arrow
      {RGB(0, 255, 0), RGB(255, 0, 0)},      // Launch Server: a server's green lights
      {RGB(128, 0, 128), RGB(255, 255, 0)},  // Interpolate: red to blue through purple
      {RGB(255, 255, 0), RGB(128, 0, 128)},  // Insert System Colors: a grid of colours
  };
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE("image " + std::to_string(i));
    std::set<COLORREF> colours = ImageColours(hImages, i);
    EXPECT_EQ(colours.count(looks[i].crShown), 1u);
    EXPECT_EQ(colours.count(looks[i].crLacking), 0u);
  }

  // The toolbar resource names the same positions; its bitmap is 80 x 15 in 16 colours.
  HMODULE hPlugin = m_editor.m_plugin.Handle();
  const WORD* pToolBar = static_cast<const WORD*>(ResourceBytes(hPlugin, 134, kToolBarType));
  ASSERT_NE(pToolBar, nullptr);
  EXPECT_EQ(std::vector<WORD>(pToolBar, pToolBar + 4), (std::vector<WORD>{1, 16, 15, 8}));
  EXPECT_EQ(std::vector<UINT>(pToolBar + 4, pToolBar + 12),
            std::vector<UINT>(std::begin(kPositions), std::end(kPositions)));
  const auto* pBitmap =
      static_cast<const BITMAPINFOHEADER*>(ResourceBytes(hPlugin, 134, kBitmapType));
  ASSERT_NE(pBitmap, nullptr);
  EXPECT_EQ(CfSize(pBitmap->biWidth, pBitmap->biHeight), CfSize(80, 15));
  EXPECT_EQ(pBitmap->biBitCount, 4);

  // Docked at the top, dockable anywhere, the view below it.
  EXPECT_EQ(bar.m_pDockSite, m_pFrame);
  EXPECT_EQ(bar.m_dwDockStyle, kCfBarAlignAny);
  EXPECT_EQ(bar.GetBarStyle() & kCfBarAlignAny, kCfBarAlignTop);
  EXPECT_NE(bar.GetBarStyle() & kCfBarBorderBottom, 0u);
  CfRect barRect = RectInParent(bar.m_hWnd);
  CfRect viewRect = RectInParent(m_pFrame->GetActiveView()->m_hWnd);
  EXPECT_EQ(barRect.top, 0);
  EXPECT_GT(barRect.Height(), 15);
  EXPECT_GE(viewRect.top, barRect.bottom);
  EXPECT_TRUE(bar.IsVisible());
}

TEST_F(PalFrameWndTest, ButtonsShowTheirToolTipsAndPromptsFromThePluginsStrings) {
  CfToolBar& bar = m_pFrame->m_wndToolBar;
  EXPECT_EQ(bar.GetBarStyle() & (kCfBarToolTips | kCfBarFlyBy), kCfBarToolTips | kCfBarFlyBy);
  HWND hTips = bar.GetToolTips();
  ASSERT_NE(hTips, nullptr);
  struct Case {
    UINT nID;
    const char* lpszTip;
    const char* lpszPrompt;
  };
  const Case cases[] = {
      {57603, "Save", "Writes the active document to its file"},  // the library's string
      {45020, "Compile and Link", "Compiles and links the resource"},
      {45050, "Launch Server", "Launches the server executable"},
      {32985, "Interpolate", "Interpolates smoothly between the selected colors"},
      {32986, "Insert System Colors", "Inserts Windows System Colors into Palette"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nID);
    char szText[256] = "";
    TOOLINFOA tool = {};
    tool.cbSize = sizeof(tool);
    tool.hwnd = bar.m_hWnd;
    tool.uId = c.nID;
    tool.lpszText = szText;
    SendMessageA(hTips, TTM_GETTEXTA, sizeof(szText), reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(szText, c.lpszTip);

    bar.SendMessage(TB_SETHOTITEM, static_cast<WPARAM>(bar.CommandToIndex(c.nID)));
    EXPECT_EQ(m_editor.StatusText(), c.lpszPrompt);
    bar.SendMessage(TB_SETHOTITEM, static_cast<WPARAM>(-1));
    EXPECT_EQ(m_editor.StatusText(), kCfIdleMessage);
  }
}

TEST_F(PalFrameWndTest, TheActiveEditorShowsMenu133AndTheResourceSourceIsTheHostsAgain) {
  EXPECT_EQ(m_editor.m_pMainFrame->MDIGetActive(), m_pFrame);
  ASSERT_NE(m_editor.m_pTemplate->m_hMenuShared, nullptr);
  EXPECT_EQ(GetMenu(m_editor.m_pMainFrame->m_hWnd), m_editor.m_pTemplate->m_hMenuShared);
  EXPECT_EQ(CfGetResourceHandle(), GetModuleHandleA(nullptr));
}

// The menu, one line for each item: a popup's items follow it, indented by two spaces for
// each level; an item reads "<text> <command>", a popup "<text>", a separator "-", each
// followed by " grayed" when the menu grays it.
void ReadMenu(HMENU hMenu, const std::string& indent, std::vector<std::string>* pLines) {
  for (int i = 0; i < GetMenuItemCount(hMenu); ++i) {
    char szText[128] = "";
    MENUITEMINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
    info.dwTypeData = szText;
    info.cch = sizeof(szText);
    ASSERT_TRUE(GetMenuItemInfoA(hMenu, static_cast<UINT>(i), TRUE, &info));
    UINT nState = GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION);
    EXPECT_EQ((nState & MF_GRAYED) != 0, (info.fState & MFS_GRAYED) != 0) << szText;
    std::string line = indent;
    if (info.fType & MFT_SEPARATOR) {
      line += "-";
    } else {
      line += szText;
      if (info.hSubMenu == nullptr) line += " " + std::to_string(info.wID);
    }
    if ((nState & MF_GRAYED) && !(info.fType & MFT_SEPARATOR)) line += " grayed";
    pLines->push_back(line);
    if (info.hSubMenu != nullptr) ReadMenu(info.hSubMenu, indent + "  ", pLines);
  }
}

std::vector<std::string> MenuLines(HMODULE hModule, UINT nID) {
  std::vector<std::string> lines;
  HMENU hMenu = LoadMenuA(hModule, MAKEINTRESOURCEA(nID));
  if (hMenu == nullptr) return {"(no menu)"};
  ReadMenu(hMenu, "", &lines);
  DestroyMenu(hMenu);
  return lines;
}

TEST_F(PalFrameWndTest, TheMenusAreAsGivenWithTheInactiveItemsGrayed) {
  const std::vector<std::string> kEditorMenu = {
      "&File",
      "  &New\tCtrl+N 57600 grayed",
      "  &Open...\tCtrl+O 57601",
      "  &Close 57602",
      "  &Save\tCtrl+S 57603 grayed",
      "  Save &As... 57604 grayed",
      "  -",
      "  &Print...\tCtrl+P 57607 grayed",
      "  Print Pre&view 57609 grayed",
      "  P&rint Setup... 57606 grayed",
      "  -",
      "  Recent File 57616 grayed",
      "  -",
      "  E&xit 57665",
      "&Edit grayed",
      "  &Undo\tCtrl+Z 57643",
      "  -",
      "  Cu&t\tCtrl+X 57635",
      "  &Copy\tCtrl+C 57634",
      "  &Paste\tCtrl+V 57637",
      "&View",
      "  &Toolbar 59392",
      "  &Status Bar 59393",
      "Tools",
      "  Insert &System Colors 32986",
      "  Interpolate 32985",
      "&Window",
      "  &New Window 57648",
      "  &Cascade 57650",
      "  &Tile 57651",
      "  &Arrange Icons 57649",
      "  S&plit 57653",
      "&Help",
      "  &Index 57666",
      "  &Using Help 57668",
      "  -",
      "  &About Lumbra... 57664",
  };
  const std::vector<std::string> kContextMenu = {
      "Selection",
      "  &Edit... 32984",
      "  &Interpolate 32985",
  };
  HMODULE hPlugin = m_editor.m_plugin.Handle();
  EXPECT_EQ(MenuLines(hPlugin, IDR_PALETTE), kEditorMenu);
  EXPECT_EQ(MenuLines(hPlugin, IDR_PALETTE_CONTEXT), kContextMenu);
}

TEST_F(PalFrameWndTest, TheTemplateStringGivesTheSevenFieldsAndTheViewsPromptsAreThere) {
  const char* const kFields[] = {"",     "Palette",           "Palette",
                                 "Zor Palette (*.pal)", ".pal", "ZorLumbra.Palette",
                                 "Zor Palette file"};
  for (int i = 0; i < 7; ++i) {
    CfString field;
    m_editor.m_pTemplate->GetDocString(field, static_cast<CfDocTemplate::DocStringIndex>(i));
    EXPECT_STREQ(field, kFields[i]) << "field " << i;
  }
  EXPECT_TRUE(m_editor.m_pTemplate->MatchesExtension("C:\\palettes\\GREY.PAL"));
  EXPECT_EQ(WindowText(m_pFrame->m_hWnd), "Palette1");

  CfString prompt;
  ASSERT_TRUE(CfLoadString(32984, &prompt));
  EXPECT_STREQ(prompt, "Opens a color selection dialog for the selected color(s)\nEdit");
}

// A copy of HueBoard.zyr in the temporary folder whose toolbar bitmap is four bytes that are
// no bitmap, removed at the end: a module in which the toolbar cannot be loaded. (The bitmap
// is replaced, not removed: under Wine a removal leaves it in place.)
class BrokenBitmapCopy {
 public:
  BrokenBitmapCopy() {
    char szTemp[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, szTemp);
    m_path = std::string(szTemp) + "HueBoardBroken-" + std::to_string(GetCurrentProcessId()) +
             ".zyr";
    if (!CopyFileA("HueBoard.zyr", m_path.c_str(), FALSE)) return;
    std::vector<WORD> languages;
    HMODULE hData = LoadLibraryExA(m_path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    EnumResourceLanguagesA(hData, RT_BITMAP, MAKEINTRESOURCEA(IDR_PALETTE_TOOLBAR), AddLanguage,
                           reinterpret_cast<LONG_PTR>(&languages));
    FreeLibrary(hData);
    HANDLE hUpdate = BeginUpdateResourceA(m_path.c_str(), FALSE);
    static char szJunk[] = "junk";
    for (WORD wLanguage : languages) {
      UpdateResourceA(hUpdate, RT_BITMAP, MAKEINTRESOURCEA(IDR_PALETTE_TOOLBAR), wLanguage,
                      szJunk, 4);
    }
    m_bMade = !languages.empty() && EndUpdateResourceA(hUpdate, FALSE);
  }
  ~BrokenBitmapCopy() { DeleteFileA(m_path.c_str()); }
  BrokenBitmapCopy(const BrokenBitmapCopy&) = delete;
  BrokenBitmapCopy& operator=(const BrokenBitmapCopy&) = delete;

  const char* Path() const { return m_path.c_str(); }
  bool Made() const { return m_bMade; }

 private:
  static BOOL CALLBACK AddLanguage(HMODULE, LPCSTR, LPCSTR, WORD wLanguage, LONG_PTR lParam) {
    reinterpret_cast<std::vector<WORD>*>(lParam)->push_back(wLanguage);
    return TRUE;
  }

  std::string m_path;
  bool m_bMade = false;
};

TEST(PalFrameWnd, AToolbarBitmapThatCannotBeLoadedRefusesTheFrameAndNothingStaysOpen) {
  BrokenBitmapCopy copy;
  ASSERT_TRUE(copy.Made());
  EditorHost editor(copy.Path());
  ASSERT_NE(editor.m_plugin.Handle(), nullptr) << editor.m_plugin.Error();
  ASSERT_NE(editor.m_pMainFrame, nullptr);
  HRSRC hBitmap = FindResourceA(editor.m_plugin.Handle(), MAKEINTRESOURCEA(IDR_PALETTE_TOOLBAR),
                                RT_BITMAP);
  ASSERT_EQ(SizeofResource(editor.m_plugin.Handle(), hBitmap), 4u);

  EXPECT_EQ(editor.OpenNew(), nullptr);
  EXPECT_EQ(editor.m_app.Texts(),
            std::vector<std::string>{"The document cannot be shown: its window (CPalFrameWnd "
                                     "with the view CPaletteView) could not be opened."});
  EXPECT_EQ(editor.m_pMainFrame->MDIGetActive(), nullptr);
  EXPECT_EQ(editor.m_pTemplate->GetDocumentCount(), 0);
  EXPECT_EQ(CfGetResourceHandle(), GetModuleHandleA(nullptr)) << "the source restored";
}

}  // namespace
