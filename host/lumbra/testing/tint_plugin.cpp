// Tint.zyr: a fake resource type "Tint" without info objects but with an editor's classes, so
// that every field of the registration is filled.
#include "host/lumbra/testing/fake_plugin.h"
#include "host/zyrbase/dob_file.h"
#include "host/zyrbase/dob_group.h"

class CDObGroupTint : public CDObGroup {
  CF_DECLARE_CREATABLE(CDObGroupTint)
};

class CDObFileTint : public CDObFile {
  CF_DECLARE_CREATABLE(CDObFileTint)

 public:
  CfString GetIDNameStub() const override { return "ID_TINT_"; }
};

class CTintDoc : public CfObject {
  CF_DECLARE_CREATABLE(CTintDoc)
};

class CTintFrame : public CfObject {
  CF_DECLARE_CREATABLE(CTintFrame)
};

class CTintView : public CfObject {
  CF_DECLARE_CREATABLE(CTintView)
};

CF_IMPLEMENT_CREATABLE(CDObGroupTint, CDObGroup)
CF_IMPLEMENT_CREATABLE(CDObFileTint, CDObFile)
CF_IMPLEMENT_CREATABLE(CTintDoc, CfObject)
CF_IMPLEMENT_CREATABLE(CTintFrame, CfObject)
CF_IMPLEMENT_CREATABLE(CTintView, CfObject)

void FillRegistration(ZyrPluginInfo* pInfo) {
  pInfo->TypeName = "Tint";
  pInfo->FileClass = CF_CLASS(CDObFileTint);
  pInfo->GroupClass = CF_CLASS(CDObGroupTint);
  pInfo->FileExtension = "tnt";
  pInfo->FileFilter = "Tint files (*.tnt)|*.tnt||";
  pInfo->DocTemplateID = 777;
  pInfo->DocClass = CF_CLASS(CTintDoc);
  pInfo->FrameClass = CF_CLASS(CTintFrame);
  pInfo->ViewClass = CF_CLASS(CTintView);
}
