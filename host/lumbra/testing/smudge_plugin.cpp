// Smudge.zyr: a fake type "Smudge" whose editor's registration is as good or as broken as the
// environment variable SMUDGE_FAULT says when the plug-in registers: "" a whole editor,
// "no-doc" no DocClass, "doc-fixed" a DocClass that cannot be created by its record,
// "frame" a FrameClass that is no MDI child frame, "view" a ViewClass that is no view,
// "no-menu" a DocTemplateID without resources, "no-string" one with a menu only.
#include <cstring>

#include "host/lumbra/testing/fake_plugin.h"
#include "host/zyrbase/dob_file.h"
#include "host/zyrbase/dob_group.h"
#include "platform/afx/cf_document.h"
#include "platform/afx/cf_frame_wnd.h"
#include "platform/afx/cf_mdi_child_wnd.h"
#include "platform/afx/cf_view.h"

class CDObGroupSmudge : public CDObGroup {
  CF_DECLARE_CREATABLE(CDObGroupSmudge)
};

class CDObFileSmudge : public CDObFile {
  CF_DECLARE_CREATABLE(CDObFileSmudge)
};

class CSmudgeDoc : public CfDocument {
  CF_DECLARE_CREATABLE(CSmudgeDoc)
};

class CSmudgeFixedDoc : public CfDocument {
  CF_DECLARE_CLASS(CSmudgeFixedDoc)
};

class CSmudgeView : public CfView {
  CF_DECLARE_CREATABLE(CSmudgeView)

 public:
  void OnDraw(CfDC* /*pDC*/) override {}
};

class CSmudgeNoView : public CfObject {
  CF_DECLARE_CREATABLE(CSmudgeNoView)
};

CF_IMPLEMENT_CREATABLE(CDObGroupSmudge, CDObGroup)
CF_IMPLEMENT_CREATABLE(CDObFileSmudge, CDObFile)
CF_IMPLEMENT_CREATABLE(CSmudgeDoc, CfDocument)
CF_IMPLEMENT_CLASS(CSmudgeFixedDoc, CfDocument)
CF_IMPLEMENT_CREATABLE(CSmudgeView, CfView)
CF_IMPLEMENT_CREATABLE(CSmudgeNoView, CfObject)

void FillRegistration(ZyrPluginInfo* pInfo) {
  char szFault[32] = "";
  GetEnvironmentVariableA("SMUDGE_FAULT", szFault, sizeof szFault);
  const auto fault = [&szFault](const char* lpszName) {
    return std::strcmp(szFault, lpszName) == 0;
  };
  pInfo->TypeName = "Smudge";
  pInfo->FileClass = CF_CLASS(CDObFileSmudge);
  pInfo->GroupClass = CF_CLASS(CDObGroupSmudge);
  pInfo->FileExtension = "smu";
  pInfo->FileFilter = "Smudge files (*.smu)|*.smu||";
  pInfo->DocTemplateID = fault("no-menu") ? 780 : fault("no-string") ? 781 : 779;
  pInfo->DocClass = fault("no-doc")      ? nullptr
                    : fault("doc-fixed") ? CF_CLASS(CSmudgeFixedDoc)
                                         : CF_CLASS(CSmudgeDoc);
  pInfo->FrameClass = fault("frame") ? CF_CLASS(CfFrameWnd) : CF_CLASS(CfMDIChildWnd);
  pInfo->ViewClass = fault("view") ? CF_CLASS(CSmudgeNoView) : CF_CLASS(CSmudgeView);
}
