/*
 * Builds the world in which the palette view tests run and translates between squares, scene
 * points, client points and mouse messages. SetUp needs the base fixture's plug-ins, since the
 * template is made from class records looked up by name, and OpenNew needs that template. A test
 * that uses project objects calls MakeProject as well, which hands the tree to the host for lookup
 * by ID. Mouse input goes through the view's window, while colours are read and written straight
 * in the document's record.
 */
#include "plugins/hueboard/palette_view_fixture.h"

#include "host/zyrbase/dob_group.h"
#include "platform/afx/cf_module_chain.h"
#include "plugins/hueboard/core/rgb_palette.h"
#include "plugins/hueboard/resource.h"

// Walks the tree with a stack of its own, taking the last child first, so of two siblings with the
// same ID the later one is found. ID 0 matches nothing, even an object whose ID is 0.
CDOb* EditorHost::GetObjectFromID(int nID) {
  std::vector<CDOb*> pending;
  if (m_pRoot != nullptr) pending.push_back(m_pRoot);
  while (!pending.empty()) {
    CDOb* pObject = pending.back();
    pending.pop_back();
    if (pObject->GetID() == nID && nID != 0) return pObject;
    pending.insert(pending.end(), pObject->GetChildren().begin(), pObject->GetChildren().end());
  }
  return nullptr;
}

std::string PaletteFile(const std::vector<Rgb>& colors) {
  // The length is given because the literal holds zero bytes, at the first of which a plain C
  // string would end. Sixteen colours make 8 + 4 + 16 * 4 = 76 bytes.
  std::string bytes("CMAP\x01\x00\x00\x00", 8);
  const uint32_t nCount = static_cast<uint32_t>(colors.size());
  bytes.append(reinterpret_cast<const char*>(&nCount), 4);
  for (const Rgb& color : colors) {
    for (int component : color) bytes += static_cast<char>(component);
    bytes += '\0';
  }
  return bytes;
}

void PaletteViewTest::SetUp() {
  PluginsTest::SetUp();
  // A fatal failure in the base SetUp only returns from that function, so it has to be asked for
  // here.
  if (HasFatalFailure()) return;
  m_pMainFrame = new CfMDIFrameWnd;
  ASSERT_TRUE(m_pMainFrame->Create("Palette view test", WS_OVERLAPPEDWINDOW,
                                   CfRect(0, 0, 1024, 768)));
  m_app.m_pMainWnd = m_pMainFrame;
  m_pMainFrame->ShowWindow(SW_SHOW);
  m_pMainFrame->UpdateWindow();
  const CfClassRecord* pDoc = CfFindClass("CPaletteDoc");
  const CfClassRecord* pFrame = CfFindClass("CPalFrameWnd");
  const CfClassRecord* pView = CfFindClass("CPaletteView");
  ASSERT_TRUE(pDoc != nullptr && pFrame != nullptr && pView != nullptr);
  m_pTemplate = new CfMultiDocTemplate(IDR_PALETTE, pDoc, pFrame, pView);
  m_app.AddDocTemplate(m_pTemplate);
}

void PaletteViewTest::TearDown() {
  m_app.CloseAllDocuments();
  if (m_pMainFrame != nullptr) m_pMainFrame->DestroyWindow();
  m_app.m_pMainWnd = nullptr;
  // The host's pointer is not owning, so it is cleared before the tree it points into is
  // destroyed.
  m_editorHost.m_pRoot = nullptr;
  m_pRoot.reset();
}

CPaletteDoc* PaletteViewTest::OpenNew(bool bMaximise) {
  CfDocument* pDoc = m_pTemplate->OpenDocumentFile(nullptr);
  EXPECT_NE(pDoc, nullptr);
  if (pDoc == nullptr) return nullptr;
  if (bMaximise) {
    HWND hFrame = View(pDoc)->GetParentFrame()->m_hWnd;
    SendMessageA(m_pMainFrame->m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(hFrame),
                 0);
  }
  // Paints what is pending now, so that a later update region comes from the test's own actions.
  m_pMainFrame->UpdateWindow();
  View(pDoc)->UpdateWindow();
  return static_cast<CPaletteDoc*>(pDoc);
}

CPaletteView* PaletteViewTest::View(CfDocument* pDoc, int nIndex) {
  return static_cast<CPaletteView*>(pDoc->GetView(nIndex));
}

CfPoint PaletteViewTest::ClientOf(CPaletteView* pView, int nSceneX, int nSceneY) {
  const CfPoint scroll = pView->GetScrollPosition();
  // Scene (0, 0) is the middle of the virtual area. With a virtual width of 2048 and a scroll
  // position of 700, scene x -310 is client x 1024 - 310 - 700 = 14.
  return CfPoint(nSceneX + pView->m_sizeVirtual.cx / 2 - scroll.x,
                 nSceneY + pView->m_sizeVirtual.cy / 2 - scroll.y);
}

CfPoint PaletteViewTest::SquareCentre(CPaletteView* pView, int nIndex) {
  // Squares repeat every 39 units, 16 to a row. Index 20 is column 4, row 1: scene (-137, -257).
  return ClientOf(pView, 39 * (nIndex % 16) - 310 + 17, 39 * (nIndex / 16) - 310 + 14);
}

void PaletteViewTest::Mouse(CPaletteView* pView, UINT message, CfPoint point, UINT nFlags) {
  pView->SendMessage(message, nFlags, MAKELPARAM(point.x, point.y));
}

// nFirst may be the greater index. It should lie outside the present selection, as a move after a
// press on a selected square can start a drag instead.
void PaletteViewTest::SelectSquares(CPaletteView* pView, int nFirst, int nLast) {
  Mouse(pView, WM_LBUTTONDOWN, SquareCentre(pView, nFirst), MK_LBUTTON);
  Mouse(pView, WM_MOUSEMOVE, SquareCentre(pView, nLast), MK_LBUTTON);
  Mouse(pView, WM_LBUTTONUP, SquareCentre(pView, nLast));
}

Rgb PaletteViewTest::ColorOf(CPaletteDoc* pDoc, int nIndex) {
  const uint8_t* pColor =
      pDoc->m_pPalette != nullptr ? pDoc->m_pPalette->GetColor(nIndex) : nullptr;
  if (pColor == nullptr) return {-1, -1, -1};
  return {pColor[0], pColor[1], pColor[2]};
}

// Writes past the document, so its modified flag stays as it was. Unlike ColorOf, this needs a
// palette to be there.
void PaletteViewTest::SetColors(CPaletteDoc* pDoc, int nFirst, const std::vector<Rgb>& colors) {
  for (size_t i = 0; i < colors.size(); ++i) {
    pDoc->m_pPalette->SetColor(nFirst + static_cast<int>(i), static_cast<uint8_t>(colors[i][0]),
                               static_cast<uint8_t>(colors[i][1]),
                               static_cast<uint8_t>(colors[i][2]));
  }
}

int PaletteViewTest::CommandEnabled(CPaletteView* pView, UINT nID) {
  EnableProbe probe;
  probe.m_nID = nID;
  probe.DoUpdate(pView, FALSE);
  return probe.m_nEnabled;
}

void PaletteViewTest::MakeProject() {
  m_pRoot = std::make_unique<CDObRoot>();
  m_pRoot->m_strProjectFilename = (m_folder / "demo.lpj").c_str();
  m_pRoot->m_strOutputFolder = "out";
  CDOb* pGroup = NewObject<CDOb>("CDObGroupPalette").release();
  m_pPaletteFile = NewObject<CDObFile>("CDObFilePalette").release();
  // The tree owns both objects from here on, which is why they were released above.
  m_pRoot->AddChild(pGroup);
  pGroup->AddChild(m_pPaletteFile);
  m_pPaletteFile->m_strName = "Dropped";
  m_pPaletteFile->m_nID = 2001;
  m_pPaletteFile->m_strSourceFilename = "palettes\\dropped.pal";
  m_editorHost.m_pRoot = m_pRoot.get();
  m_editorHost.m_project = m_folder / "demo.lpj";
}
