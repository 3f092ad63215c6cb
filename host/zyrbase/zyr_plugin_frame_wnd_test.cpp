// The editor frame base, opened as the host opens a plug-in's editor: by a multi-document
// template inside the main MDI frame, whatever style the template asks for.
#include "host/zyrbase/zyr_plugin_frame_wnd.h"

#include <gtest/gtest.h>

#include "platform/afx/cf_document.h"
#include "platform/afx/cf_mdi_frame_wnd.h"
#include "platform/afx/cf_multi_doc_template.h"
#include "platform/afx/cf_view.h"
#include "platform/afx/testing/recording_app.h"

namespace {

// The least view a template can make.
class CBlankView : public CfView {
  CF_DECLARE_CREATABLE(CBlankView)

 public:
  void OnDraw(CfDC* /*pDC*/) override {}
};

CF_IMPLEMENT_CREATABLE(CBlankView, CfView)

TEST(ZyrPluginFrameWnd, IsCreatedByNameAsTheLibrarysChildFrame) {
  const CfClassRecord* pRecord = CfClassRecord::FromName("CZyrPluginFrameWnd");
  ASSERT_EQ(pRecord, CF_CLASS(CZyrPluginFrameWnd));
  EXPECT_EQ(pRecord->GetBaseClass(), CF_CLASS(CfMDIChildWnd));
  EXPECT_EQ(pRecord->m_wSchema, kCfNoSchema);
  CfObject* pObject = pRecord->CreateObject();
  ASSERT_NE(pObject, nullptr);
  EXPECT_TRUE(pObject->IsKindOf(CF_CLASS(CfMDIChildWnd)));
  delete pObject;
}

TEST(ZyrPluginFrameWnd, AnEditorFrameOpensWithTheBasesStyleInTheMainFrame) {
  RecordingApp app;
  CfMDIFrameWnd* pMainFrame = new CfMDIFrameWnd;
  ASSERT_TRUE(pMainFrame->Create("Host", WS_OVERLAPPEDWINDOW, CfRect(0, 0, 640, 480)));
  app.m_pMainWnd = pMainFrame;
  // The template asks for a plain overlapped window (CfDocTemplate::CreateNewFrame).
  auto* pTemplate = new CfMultiDocTemplate(900, CF_CLASS(CfDocument), CF_CLASS(CZyrPluginFrameWnd),
                                           CF_CLASS(CBlankView));
  app.AddDocTemplate(pTemplate);

  CfDocument* pDoc = pTemplate->OpenDocumentFile(nullptr);
  ASSERT_NE(pDoc, nullptr) << (app.m_boxes.empty() ? "" : app.m_boxes[0].text);
  CfFrameWnd* pFrame = pDoc->GetView(0)->GetParentFrame();
  ASSERT_NE(pFrame, nullptr);
  EXPECT_TRUE(pFrame->IsKindOf(CF_CLASS(CZyrPluginFrameWnd)));
  HWND hFrame = pFrame->m_hWnd;
  EXPECT_EQ(GetParent(hFrame), pMainFrame->m_hWndMDIClient);
  // Caption, sizing border, both boxes, clipping its children; shown by the template.
  DWORD dwStyle = static_cast<DWORD>(GetWindowLongA(hFrame, GWL_STYLE));
  EXPECT_EQ(dwStyle & kZyrPluginFrameStyle, kZyrPluginFrameStyle);
  EXPECT_NE(dwStyle & WS_VISIBLE, 0u);
  EXPECT_TRUE(app.m_boxes.empty());

  app.CloseAllDocuments();
  EXPECT_FALSE(IsWindow(hFrame));
  pMainFrame->DestroyWindow();
}

}  // namespace
