// BeepAgain.zyr: a fake plug-in that registers the type "Beep" once more, with classes of its
// own.
#include "host/lumbra/testing/fake_plugin.h"
#include "host/zyrbase/dob_file.h"
#include "host/zyrbase/dob_group.h"

class CDObGroupBeepAgain : public CDObGroup {
  CF_DECLARE_CREATABLE(CDObGroupBeepAgain)
};

class CDObFileBeepAgain : public CDObFile {
  CF_DECLARE_CREATABLE(CDObFileBeepAgain)
};

CF_IMPLEMENT_CREATABLE(CDObGroupBeepAgain, CDObGroup)
CF_IMPLEMENT_CREATABLE(CDObFileBeepAgain, CDObFile)

void FillRegistration(ZyrPluginInfo* pInfo) {
  pInfo->TypeName = "Beep";
  pInfo->FileClass = CF_CLASS(CDObFileBeepAgain);
  pInfo->GroupClass = CF_CLASS(CDObGroupBeepAgain);
  pInfo->FileExtension = "bep";
}
