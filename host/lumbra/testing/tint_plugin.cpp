// Tint.zyr: a fake resource type "Tint" without info objects but with a small editor, so that
// every field of the registration is filled and the host can open, show and save its files.
// A tint file holds one colour as six hexadecimal digits, "RRGGBB". The editor's view fills
// its client area with the colour and a white 10 x 10 square at its top-left corner; its
// class derives from a stand-in named CZyrRenderView, as the palette editor's view does, so
// that the host treats it as a render view. It counts timer 998 and keeps the auto-redraw
// switch, command 45012, as a render view does.
#include <cstdio>
#include <string>

#include "host/lumbra/testing/fake_plugin.h"
#include "host/lumbra/testing/tint_resource.h"
#include "host/zyrbase/dob_file.h"
#include "host/zyrbase/dob_group.h"
#include "host/zyrbase/zyr_functions.h"
#include "host/zyrbase/zyr_plugin_doc.h"
#include "platform/afx/cf_app.h"
#include "platform/afx/cf_archive.h"
#include "platform/afx/cf_archive_exception.h"
#include "platform/afx/cf_cmd_ui.h"
#include "platform/afx/cf_dc.h"
#include "platform/afx/cf_mdi_child_wnd.h"
#include "platform/afx/cf_view.h"

class CDObGroupTint : public CDObGroup {
  CF_DECLARE_CREATABLE(CDObGroupTint)
};

class CDObFileTint : public CDObFile {
  CF_DECLARE_CREATABLE(CDObFileTint)

 public:
  CfString GetIDNameStub() const override { return "ID_TINT_"; }
  // A new source file holds black, "000000".
  enumOK CreateDefaultFile() override;
};

class CTintDoc : public CZyrPluginDoc {
  CF_DECLARE_CREATABLE(CTintDoc)
  CF_DECLARE_MESSAGE_MAP()

 public:
  void Serialize(CfArchive& ar) override;
  BOOL OnNewDocument() override;

  COLORREF m_crTint = RGB(0, 0, 0);

 protected:
  void OnDarken();
};

// The stand-in of the palette editor's render view.
class CZyrRenderView : public CfView {
  CF_DECLARE_CLASS(CZyrRenderView)
};

class CTintView : public CZyrRenderView {
  CF_DECLARE_CREATABLE(CTintView)
  CF_DECLARE_MESSAGE_MAP()

 public:
  void OnDraw(CfDC* pDC) override;

  BOOL m_bAutoRedraw = FALSE;
  int m_nRedrawTimers = 0;  // WM_TIMER 998 received

 protected:
  void OnTimer(UINT_PTR nIDEvent);
  void OnAutoRedraw();
  void OnUpdateAutoRedraw(CfCmdUI* pCmdUI);
};

class CTintFrame : public CfMDIChildWnd {
  CF_DECLARE_CREATABLE(CTintFrame)
};

CF_IMPLEMENT_CREATABLE(CDObGroupTint, CDObGroup)
CF_IMPLEMENT_CREATABLE(CDObFileTint, CDObFile)
CF_IMPLEMENT_CREATABLE(CTintDoc, CZyrPluginDoc)
CF_IMPLEMENT_CLASS(CZyrRenderView, CfView)
CF_IMPLEMENT_CREATABLE(CTintView, CZyrRenderView)
CF_IMPLEMENT_CREATABLE(CTintFrame, CfMDIChildWnd)

enumOK CDObFileTint::CreateDefaultFile() {
  CfString strPath = m_strSourceFilename;
  ZyrFilenameRelToAbs(strPath);
  std::FILE* pFile = std::fopen(strPath, "wb");
  if (pFile == nullptr) return 1;
  const bool bWritten = std::fputs("000000", pFile) >= 0;
  return std::fclose(pFile) == 0 && bWritten ? 0 : 1;
}

CF_BEGIN_MESSAGE_MAP(CTintDoc, CZyrPluginDoc)
CF_ON_COMMAND(ID_TINT_DARKEN, OnDarken)
CF_END_MESSAGE_MAP()

void CTintDoc::Serialize(CfArchive& ar) {
  CZyrPluginDoc::Serialize(ar);
  char szDigits[7] = "";
  if (ar.IsStoring()) {
    std::snprintf(szDigits, sizeof szDigits, "%02X%02X%02X", GetRValue(m_crTint),
                  GetGValue(m_crTint), GetBValue(m_crTint));
    ar.Write(szDigits, 6);
    return;
  }
  ar.Read(szDigits, 6);
  unsigned int nRed = 0, nGreen = 0, nBlue = 0;
  int nEnd = 0;
  if (std::sscanf(szDigits, "%2x%2x%2x%n", &nRed, &nGreen, &nBlue, &nEnd) != 3 || nEnd != 6) {
    CfMessageBox("The tint is no colour", MB_OK);
    CfThrowArchiveException(CfArchiveException::badIndex);
  }
  m_crTint = RGB(nRed, nGreen, nBlue);
  UpdateAllViews(nullptr);
}

BOOL CTintDoc::OnNewDocument() {
  if (!CZyrPluginDoc::OnNewDocument()) return FALSE;
  m_crTint = RGB(0, 0, 0);
  return TRUE;
}

void CTintDoc::OnDarken() {
  m_crTint = RGB(GetRValue(m_crTint) / 2, GetGValue(m_crTint) / 2, GetBValue(m_crTint) / 2);
  SetModifiedFlag(TRUE);
  UpdateAllViews(nullptr);
}

CF_BEGIN_MESSAGE_MAP(CTintView, CZyrRenderView)
CF_ON_WM_TIMER()
CF_ON_COMMAND(45012, OnAutoRedraw)
CF_ON_UPDATE_COMMAND_UI(45012, OnUpdateAutoRedraw)
CF_END_MESSAGE_MAP()

void CTintView::OnDraw(CfDC* pDC) {
  CfRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, static_cast<CTintDoc*>(GetDocument())->m_crTint);
  CfRect corner(0, 0, 10, 10);
  pDC->FillSolidRect(&corner, RGB(255, 255, 255));
}

void CTintView::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == 998) ++m_nRedrawTimers;
}

void CTintView::OnAutoRedraw() { m_bAutoRedraw = !m_bAutoRedraw; }

void CTintView::OnUpdateAutoRedraw(CfCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bAutoRedraw); }

void FillRegistration(ZyrPluginInfo* pInfo) {
  pInfo->TypeName = "Tint";
  pInfo->FileClass = CF_CLASS(CDObFileTint);
  pInfo->GroupClass = CF_CLASS(CDObGroupTint);
  pInfo->FileExtension = "tnt";
  pInfo->FileFilter = "Tint files (*.tnt)|*.tnt||";
  pInfo->DocTemplateID = IDR_TINT_EDITOR;
  pInfo->DocClass = CF_CLASS(CTintDoc);
  pInfo->FrameClass = CF_CLASS(CTintFrame);
  pInfo->ViewClass = CF_CLASS(CTintView);
}
