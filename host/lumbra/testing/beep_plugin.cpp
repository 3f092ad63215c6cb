// Beep.zyr: a fake resource type "Beep" with a group that keeps its tone in the profile and
// shows it on a page, and an info object with one integer, "Pitch", shown on a page too. Both
// pages' templates live only in this plug-in.
#include <cstdio>

#include "host/lumbra/testing/beep_resource.h"
#include "host/lumbra/testing/fake_plugin.h"
#include "host/zyrbase/archive_buffer.h"
#include "host/zyrbase/dob_file.h"
#include "host/zyrbase/dob_group.h"
#include "host/zyrbase/dob_info.h"
#include "platform/afx/cf_app.h"
#include "platform/afx/cf_exchange.h"
#include "platform/afx/cf_property_sheet.h"

namespace {

// A page whose template is loaded from this plug-in's resources.
class CBeepPage : public CfPropertyPage {
 public:
  explicit CBeepPage(UINT nIDTemplate) : CfPropertyPage(nIDTemplate) {
    HMODULE hModule = FakeExtensionModule().m_hModule;
    char szName[16];
    std::snprintf(szName, sizeof szName, "#%u", nIDTemplate);
    HRSRC hInfo = FindResourceA(hModule, szName, RT_DIALOG);
    HGLOBAL hTemplate = hInfo != nullptr ? LoadResource(hModule, hInfo) : nullptr;
    if (hTemplate == nullptr) return;
    m_psp.pResource = static_cast<LPCDLGTEMPLATEA>(LockResource(hTemplate));
    m_psp.dwFlags |= PSP_DLGINDIRECT;
  }
};

class CBeepTonePage : public CBeepPage {
 public:
  CBeepTonePage() : CBeepPage(IDD_BEEP_TONE) {}
  CfString m_strTone;

 protected:
  void DoDataExchange(CfDataExchange* pDX) override {
    CfExchangeText(pDX, IDC_BEEP_TONE, m_strTone);
  }
};

class CBeepPitchPage : public CBeepPage {
 public:
  CBeepPitchPage() : CBeepPage(IDD_BEEP_PITCH) {}
  int m_nPitch = -1;

 protected:
  void DoDataExchange(CfDataExchange* pDX) override {
    CfExchangeInt(pDX, IDC_BEEP_PITCH, m_nPitch);
  }
};

// Takes the first page of pSheet that is a T out of it (the caller destroys it); nullptr when
// there is none.
template <typename T>
T* TakeFirst(CfPropertySheet* pSheet) {
  for (int i = 0; i < pSheet->GetPageCount(); ++i) {
    T* pPage = dynamic_cast<T*>(pSheet->GetPage(i));
    if (pPage == nullptr) continue;
    pSheet->RemovePage(pPage);
    return pPage;
  }
  return nullptr;
}

}  // namespace

class CDObGroupBeep : public CDObGroup {
  CF_DECLARE_CREATABLE(CDObGroupBeep)

 public:
  CDObGroupBeep() {
    CfApp* pApp = CfGetApp();
    m_strTone = pApp != nullptr ? pApp->GetProfileString("BeepPlugin", "Tone", "low") : "low";
  }
  ~CDObGroupBeep() override {
    if (CfApp* pApp = CfGetApp()) pApp->WriteProfileString("BeepPlugin", "Tone", m_strTone);
  }
  void EditPropertiesAddPage(CfPropertySheet* pSheet) override {
    CDObGroup::EditPropertiesAddPage(pSheet);
    CBeepTonePage* pPage = new CBeepTonePage;
    pPage->m_strTone = m_strTone;
    pSheet->AddPage(pPage);
  }
  void EditPropertiesRemovePage(CfPropertySheet* pSheet, BOOL bOK) override {
    CDObGroup::EditPropertiesRemovePage(pSheet, bOK);
    while (CBeepTonePage* pPage = TakeFirst<CBeepTonePage>(pSheet)) {
      if (bOK) m_strTone = pPage->m_strTone;
      delete pPage;
    }
  }

  CfString m_strTone;
};

class CDObFileBeep : public CDObFile {
  CF_DECLARE_CREATABLE(CDObFileBeep)

 public:
  CfString GetIDNameStub() const override { return "ID_BEEP_"; }
};

class CDObInfoBeep : public CDObInfo {
  CF_DECLARE_CREATABLE(CDObInfoBeep)

 public:
  CfString GetInfoTypeName() const override { return "Beep"; }
  void SerializeInfo(CArchiveBuffer& ar) override {
    CDObInfo::SerializeInfo(ar);
    if (ar.IsStoring()) {
      ar.WriteInt(m_nPitch, "Pitch", 4);
    } else {
      ar.ScanForInt(m_nPitch, "Pitch");
    }
  }
  void EditPropertiesAddPage(CfPropertySheet* pSheet, CDOb* pOwner) override {
    CDObInfo::EditPropertiesAddPage(pSheet, pOwner);
    CBeepPitchPage* pPage = new CBeepPitchPage;
    pPage->m_nPitch = m_nPitch;
    pSheet->AddPage(pPage);
  }
  void EditPropertiesRemovePage(CfPropertySheet* pSheet, BOOL bOK) override {
    CDObInfo::EditPropertiesRemovePage(pSheet, bOK);
    while (CBeepPitchPage* pPage = TakeFirst<CBeepPitchPage>(pSheet)) {
      if (bOK) m_nPitch = pPage->m_nPitch;
      delete pPage;
    }
  }

  int m_nPitch = -1;
};

CF_IMPLEMENT_CREATABLE(CDObGroupBeep, CDObGroup)
CF_IMPLEMENT_CREATABLE(CDObFileBeep, CDObFile)
CF_IMPLEMENT_CREATABLE(CDObInfoBeep, CDObInfo)

void FillRegistration(ZyrPluginInfo* pInfo) {
  pInfo->TypeName = "Beep";
  pInfo->FileClass = CF_CLASS(CDObFileBeep);
  pInfo->InfoClass = CF_CLASS(CDObInfoBeep);
  pInfo->GroupClass = CF_CLASS(CDObGroupBeep);
  pInfo->FileExtension = "bep";
  pInfo->FileFilter = "Beep files (*.bep)|*.bep|All files (*.*)|*.*||";
}
