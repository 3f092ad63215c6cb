/*
 * Runs a document template inside a whole editor, ProbeEditor, and compares what three witnesses
 * say: the template's document count, the child windows of the MDI client and the message boxes
 * the application recorded. Documents are opened through the editor or the application, then
 * saved, closed or made to fail. The answer to a question has to be put into m_nAnswer before the
 * message that provokes it is sent, and the text that was asked is read from m_boxes afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/afx/cf_dc.h"
#include "platform/afx/cf_multi_doc_template.h"
#include "platform/afx/test_editor/probe_editor.h"

namespace {

// Builds the bytes of a probe file: the length as four bytes in machine order, then the data.
// "edited" becomes 06 00 00 00 and its six characters.
std::string FileOf(const std::string& bytes) {
  UINT nLength = static_cast<UINT>(bytes.size());
  return std::string(reinterpret_cast<const char*>(&nLength), 4) + bytes;
}

// Walks the sibling chain of the MDI client's direct children, so the count comes from the windows
// themselves and not from the template's own list.
int ChildCount(ProbeEditor& editor) {
  int nCount = 0;
  for (HWND hChild = GetWindow(editor.m_pMainFrame->m_hWndMDIClient, GW_CHILD); hChild != nullptr;
       hChild = GetWindow(hChild, GW_HWNDNEXT)) {
    ++nCount;
  }
  return nCount;
}

TEST(DocTemplate, ReadsItsMenuAndTemplateStringFromTheModuleChain) {
  ProbeEditor editor;
  ASSERT_NE(editor.m_pTemplate, nullptr);
  const char* const kFields[] = {"",     "Probe",         "Probe",     "Probe files (*.prb)",
                                 ".prb", "ZorTest.Probe", "Probe file"};
  for (int i = 0; i < 7; ++i) {
    // The string starts filled because field 0 is empty: GetDocString must clear it as well as
    // return FALSE.
    CfString field("stale");
    EXPECT_EQ(editor.m_pTemplate->GetDocString(field, CfDocTemplate::DocStringIndex(i)) != FALSE,
              i != 0);
    EXPECT_STREQ(field, kFields[i]) << "field " << i;
  }
  ASSERT_NE(editor.m_pTemplate->m_hMenuShared, nullptr);
  EXPECT_EQ(GetMenuItemCount(editor.m_pTemplate->m_hMenuShared), 4);
  // The upper-case path matches the extension ".prb" only because the comparison ignores case.
  EXPECT_TRUE(editor.m_pTemplate->MatchesExtension("C:\\work\\A.PRB"));
  EXPECT_FALSE(editor.m_pTemplate->MatchesExtension("C:\\work\\a.pal"));
  EXPECT_EQ(editor.m_app.GetDocTemplate(0), editor.m_pTemplate);
}

TEST(DocTemplate, OpensNewDocumentsWithTheirFrameAndView) {
  ProbeEditor editor;
  CProbeDoc* pFirst = editor.Open();
  CProbeDoc* pSecond = editor.Open();
  ASSERT_NE(pFirst, nullptr);
  ASSERT_NE(pSecond, nullptr);
  EXPECT_STREQ(pFirst->GetTitle(), "Probe1");
  EXPECT_STREQ(pSecond->GetTitle(), "Probe2");
  EXPECT_EQ(pFirst->m_data, "new") << "OnNewDocument ran";
  EXPECT_STREQ(pFirst->GetPathName(), "");
  EXPECT_EQ(editor.m_pTemplate->GetDocumentCount(), 2);
  EXPECT_EQ(pFirst->GetDocTemplate(), editor.m_pTemplate);

  CProbeFrame* pFrame = ProbeEditor::Frame(pSecond);
  ASSERT_NE(pFrame, nullptr);
  EXPECT_TRUE(pFrame->IsKindOf(CF_CLASS(CProbeFrame)));
  EXPECT_TRUE(ProbeEditor::View(pSecond)->IsKindOf(CF_CLASS(CProbeView)));
  EXPECT_EQ(pFrame->GetMDIFrame(), editor.m_pMainFrame);
  EXPECT_EQ(pFrame->GetWindowText(), CfString("Probe2"));
  EXPECT_TRUE(pFrame->IsWindowVisible());
  EXPECT_EQ(ChildCount(editor), 2);

  // The main frame shows the template's menu while a child is active, its own without one.
  EXPECT_EQ(GetMenu(editor.m_pMainFrame->m_hWnd), editor.m_pTemplate->m_hMenuShared);
  // Closing has to empty both the template's list and the client window; a count that stays above
  // 0 in just one of them would mean a document without a frame or a frame without a document.
  editor.m_app.CloseAllDocuments();
  EXPECT_EQ(editor.m_pTemplate->GetDocumentCount(), 0);
  EXPECT_EQ(ChildCount(editor), 0);
  // Windows destroys the menu attached to a window together with the window, and the template
  // destroys the shared menu itself, so the main frame must not go on holding it.
  EXPECT_NE(GetMenu(editor.m_pMainFrame->m_hWnd), editor.m_pTemplate->m_hMenuShared);
}

TEST(DocTemplate, OpensAFileByItsExtensionThroughTheApplication) {
  ProbeEditor editor;
  TempFolder folder;
  std::string path = folder.File("colours.prb");
  TempFolder::Write(path, FileOf("sixteen colours"));
  CfDocument* pDoc = editor.m_app.OpenDocumentFile(path.c_str());
  ASSERT_NE(pDoc, nullptr);
  EXPECT_EQ(static_cast<CProbeDoc*>(pDoc)->m_data, "sixteen colours");
  EXPECT_STREQ(pDoc->GetPathName(), path.c_str());
  EXPECT_STREQ(pDoc->GetTitle(), "colours.prb");
  EXPECT_FALSE(pDoc->IsModified());
  EXPECT_EQ(ProbeEditor::Frame(pDoc)->GetWindowText(), CfString("colours.prb"));
  EXPECT_TRUE(editor.m_app.m_boxes.empty());

  // Save through the document's command writes the file back.
  static_cast<CProbeDoc*>(pDoc)->m_data = "edited";
  pDoc->SetModifiedFlag();
  // The command is sent to the frame and ends in CfDocument::OnFileSave. The document has a path
  // from being opened, so it is written there without a save dialog.
  ProbeEditor::Frame(pDoc)->SendMessage(WM_COMMAND, kCfIdFileSave, 0);
  EXPECT_EQ(TempFolder::Read(path), FileOf("edited"));
  EXPECT_FALSE(pDoc->IsModified());
}

TEST(DocTemplate, WhatCannotBeOpenedLeavesNothingBehind) {
  TempFolder folder;
  std::string bad = folder.File("bad.prb");
  // The size is passed because the bytes contain zeros, at which a plain C string would end. Read
  // as a length they announce 65535 bytes, and none follow.
  TempFolder::Write(bad, std::string("\xff\xff\x00\x00", 4));
  struct Case {
    const char* lpszWhat;
    const char* lpszPath;
    BOOL bFailToolBar;
    const char* lpszMessageStart;
  };
  // The two cases fail at different stages: the first while the document reads its file, the
  // second when the document already exists and its frame is being made. Both must end with the
  // same empty state.
  const Case cases[] = {
      {"a file Serialize refuses", bad.c_str(), FALSE, "The file \""},
      {"a frame that refuses itself", nullptr, TRUE,
       "The document cannot be shown: its window "
       "(CProbeFrame with the view CProbeView)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpszWhat);
    ProbeEditor editor;
    CProbeFrame::s_bFailToolBar = c.bFailToolBar;
    EXPECT_EQ(editor.Open(c.lpszPath), nullptr);
    EXPECT_EQ(editor.m_pTemplate->GetDocumentCount(), 0);
    EXPECT_EQ(ChildCount(editor), 0);
    // Exactly one box: the user hears of a failure once, although document, template and
    // application all take part in opening.
    ASSERT_EQ(editor.m_app.m_boxes.size(), 1u);
    // rfind from position 0 can match only at the very start, so this tests a prefix and leaves
    // the rest of the text open.
    EXPECT_EQ(editor.m_app.m_boxes[0].text.rfind(c.lpszMessageStart, 0), 0u)
        << editor.m_app.m_boxes[0].text;
  }
}

TEST(DocTemplate, ClosingTheFrameOfAModifiedDocumentAsksFirst) {
  ProbeEditor editor;
  CProbeDoc* pDoc = editor.Open();
  ASSERT_NE(pDoc, nullptr);
  pDoc->SetModifiedFlag();
  // Cancel makes SaveModified return FALSE, which keeps the frame; No makes it return TRUE without
  // saving, so the second WM_CLOSE goes through.
  editor.m_app.m_nAnswer = IDCANCEL;
  ProbeEditor::Frame(pDoc)->SendMessage(WM_CLOSE);
  EXPECT_EQ(editor.m_pTemplate->GetDocumentCount(), 1) << "Cancel keeps it open";
  editor.m_app.m_nAnswer = IDNO;
  ProbeEditor::Frame(pDoc)->SendMessage(WM_CLOSE);
  EXPECT_EQ(editor.m_pTemplate->GetDocumentCount(), 0);
  EXPECT_EQ(ChildCount(editor), 0);
  // One question for each WM_CLOSE: the cancelled one left the document modified, so it is asked
  // about again.
  ASSERT_EQ(editor.m_app.m_boxes.size(), 2u);
  EXPECT_EQ(editor.m_app.m_boxes[1].text, "Save the changes to \"Probe1\"?");
}

TEST(DocTemplate, ClosingTheMainFrameAsksForEveryModifiedDocumentThenClosesAll) {
  ProbeEditor editor;
  CProbeDoc* pFirst = editor.Open();
  CProbeDoc* pSecond = editor.Open();
  ASSERT_NE(pSecond, nullptr);
  pFirst->SetModifiedFlag();
  pSecond->SetModifiedFlag();
  // Cancel on the first document must stop the whole close, before the second is asked about and
  // before any window goes.
  editor.m_app.m_nAnswer = IDCANCEL;
  editor.m_pMainFrame->SendMessage(WM_CLOSE);
  ASSERT_TRUE(IsWindow(editor.m_pMainFrame->m_hWnd)) << "Cancel keeps everything open";
  EXPECT_EQ(editor.m_pTemplate->GetDocumentCount(), 2);

  editor.m_app.m_nAnswer = IDNO;
  editor.m_pMainFrame->SendMessage(WM_CLOSE);
  EXPECT_EQ(editor.m_pTemplate->GetDocumentCount(), 0);
  EXPECT_EQ(editor.m_app.m_pMainWnd, nullptr);
  editor.m_pMainFrame = nullptr;  // it deleted itself with its window
  // The cancelled close asked about Probe1 only, box 0; the second close asked about both
  // documents, boxes 1 and 2.
  ASSERT_EQ(editor.m_app.m_boxes.size(), 3u);
  EXPECT_EQ(editor.m_app.m_boxes[1].text, "Save the changes to \"Probe1\"?");
  EXPECT_EQ(editor.m_app.m_boxes[2].text, "Save the changes to \"Probe2\"?");
}

}  // namespace
