/*
 * Runs the probe editor with real windows to check that a view's drawing reaches both the screen
 * and a memory context, and that the view hears of updates and activation in the expected order.
 * Each test opens its documents through a ProbeEditor of its own. The second test reads the record
 * with TakeProbeCalls after each step, and each expected list holds just what that step added, so
 * steps and takes must stay in this order.
 */
#include "platform/afx/cf_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/afx/cf_dc.h"
#include "platform/afx/cf_gdi_object.h"
#include "platform/afx/cf_window_dc.h"
#include "platform/afx/test_editor/probe_editor.h"

namespace {

using Calls = std::vector<std::string>;

TEST(View, PaintsWhatOnDrawDrawsIntoItsWindowInsideTheChildFrame) {
  ProbeEditor editor;
  CProbeDoc* pDoc = editor.Open();
  ASSERT_NE(pDoc, nullptr);
  CProbeView* pView = ProbeEditor::View(pDoc);
  ASSERT_TRUE(pView->IsWindowVisible());
  pView->Invalidate(TRUE);
  // Invalidate only marks the area; UpdateWindow sends WM_PAINT at once, so the pixels can be read
  // without a message loop.
  pView->UpdateWindow();
  EXPECT_GT(pView->m_nPaints, 0);

  // What the screen shows of the window.
  CfClientDC screen(pView);
  EXPECT_EQ(screen.GetPixel(20, 20), kProbeSquare);
  EXPECT_EQ(screen.GetPixel(10, 10), kProbeSquare);
  EXPECT_EQ(screen.GetPixel(30, 30), kProbeBackground) << "right and bottom edges outside";
  EXPECT_EQ(screen.GetPixel(5, 40), kProbeBackground);

  // The same drawing into a memory context through WM_PRINTCLIENT.
  CfDC memory;
  ASSERT_TRUE(memory.CreateCompatibleDC(&screen));
  CfBitmap picture;
  ASSERT_TRUE(picture.CreateCompatibleBitmap(&screen, 40, 40));
  // A new memory context holds a single monochrome pixel, so the bitmap must be selected before
  // anything is drawn.
  HBITMAP hOld = memory.SelectObject(&picture);
  pView->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.m_hDC), PRF_CLIENT);
  EXPECT_EQ(memory.GetPixel(15, 25), kProbeSquare);
  EXPECT_EQ(memory.GetPixel(35, 5), kProbeBackground);
  // picture is destroyed before memory, and GDI cannot delete a bitmap that is still selected into
  // a context.
  memory.SelectObject(hOld);
}

TEST(View, HearsOfItsDocumentsChangesAndOfItsFramesActivation) {
  ProbeEditor editor;
  CProbeDoc* pFirst = editor.Open();
  ASSERT_NE(pFirst, nullptr);
  EXPECT_EQ(TakeProbeCalls(), (Calls{"view initial update", "view update", "view activated"}));
  CProbeView* pFirstView = ProbeEditor::View(pFirst);
  EXPECT_EQ(pFirstView->GetDocument(), pFirst);
  EXPECT_EQ(ProbeEditor::Frame(pFirst)->GetActiveView(), pFirstView);
  EXPECT_EQ(ProbeEditor::Frame(pFirst)->GetActiveDocument(), pFirst);

  CProbeDoc* pSecond = editor.Open();
  ASSERT_NE(pSecond, nullptr);
  // The first view hears first: the new frame is active as soon as it is made.
  EXPECT_EQ(TakeProbeCalls(),
            (Calls{"view deactivated", "view initial update", "view update", "view activated"}));
  EXPECT_EQ(editor.m_pMainFrame->MDIGetActive(), ProbeEditor::Frame(pSecond));
  EXPECT_EQ(editor.m_pMainFrame->GetActiveFrame(), ProbeEditor::Frame(pSecond));

  ProbeEditor::Frame(pFirst)->MDIActivate();
  EXPECT_EQ(TakeProbeCalls(), (Calls{"view deactivated", "view activated"}));
  EXPECT_EQ(editor.m_pMainFrame->MDIGetActive(), ProbeEditor::Frame(pFirst));

  // A nullptr sender leaves no view out, so the single "view update" expected below comes from
  // this call.
  pFirst->UpdateAllViews(nullptr);
  pSecond->UpdateAllViews(ProbeEditor::View(pSecond));  // the sender hears nothing
  EXPECT_EQ(TakeProbeCalls(), (Calls{"view update"}));

  // A view whose window goes leaves its document, which closes with its last view.
  int nBefore = editor.m_pTemplate->GetDocumentCount();
  ProbeEditor::Frame(pSecond)->DestroyWindow();
  EXPECT_EQ(editor.m_pTemplate->GetDocumentCount(), nBefore - 1);
  EXPECT_EQ(editor.m_pTemplate->GetDocument(0), pFirst);
}

}  // namespace
