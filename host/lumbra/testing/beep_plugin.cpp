// Beep.zyr: a fake resource type "Beep" with a group that keeps its tone in the profile and
// shows it on a page, and an info object with one integer, "Pitch", shown on a page too. Both
// pages' templates live only in this plug-in. A Beep file compiles as its source's first word
// asks: "fail" fails, "current" is up to date unless the compile rebuilds all, anything else
// compiles; every message it writes also says what ZyrIsCompiling answered.
#include <cstdio>
#include <fstream>
#include <string>

#include "host/lumbra/testing/beep_resource.h"
#include "host/lumbra/testing/fake_plugin.h"
#include "host/zyrbase/archive_buffer.h"
#include "host/zyrbase/compile_info.h"
#include "host/zyrbase/dob_file.h"
#include "host/zyrbase/dob_group.h"
#include "host/zyrbase/dob_info.h"
#include "host/zyrbase/zyr_functions.h"
#include "platform/afx/cf_app.h"
#include "platform/afx/cf_exchange.h"
#include "platform/afx/cf_property_sheet.h"

namespace {

void Exchange(CfDataExchange* pDX, int nIDC, CfString& value) { CfExchangeText(pDX, nIDC, value); }
void Exchange(CfDataExchange* pDX, int nIDC, int& value) { CfExchangeInt(pDX, nIDC, value); }

// A page of one field, shown in control nIDC of the template nIDTemplate, which is loaded from
// this plug-in's resources.
template <UINT nIDTemplate, int nIDC, typename T>
class CBeepPage : public CfPropertyPage {
 public:
  CBeepPage() : CfPropertyPage(nIDTemplate) {
    HMODULE hModule = FakeExtensionModule().m_hModule;
    char szName[16];
    std::snprintf(szName, sizeof szName, "#%u", nIDTemplate);
    HRSRC hInfo = FindResourceA(hModule, szName, RT_DIALOG);
    HGLOBAL hTemplate = hInfo != nullptr ? LoadResource(hModule, hInfo) : nullptr;
    if (hTemplate == nullptr) return;
    m_psp.pResource = static_cast<LPCDLGTEMPLATEA>(LockResource(hTemplate));
    m_psp.dwFlags |= PSP_DLGINDIRECT;
  }

  T m_value{};

 protected:
  void DoDataExchange(CfDataExchange* pDX) override { Exchange(pDX, nIDC, m_value); }
};

using CBeepTonePage = CBeepPage<IDD_BEEP_TONE, IDC_BEEP_TONE, CfString>;
using CBeepPitchPage = CBeepPage<IDD_BEEP_PITCH, IDC_BEEP_PITCH, int>;

// Adds a new page of the class showing value.
template <typename TPage, typename T>
void AddPageShowing(CfPropertySheet* pSheet, const T& value) {
  TPage* pPage = new TPage;
  pPage->m_value = value;
  pSheet->AddPage(pPage);
}

// Removes and destroys every page of the class; with bOK the value of the last one goes to
// *pValue.
template <typename TPage, typename T>
void RemovePagesInto(CfPropertySheet* pSheet, BOOL bOK, T* pValue) {
  for (int i = 0; i < pSheet->GetPageCount();) {
    TPage* pPage = dynamic_cast<TPage*>(pSheet->GetPage(i));
    if (pPage == nullptr) {
      ++i;
      continue;
    }
    if (bOK) *pValue = pPage->m_value;
    pSheet->RemovePage(pPage);
    delete pPage;
  }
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
    AddPageShowing<CBeepTonePage>(pSheet, m_strTone);
  }
  void EditPropertiesRemovePage(CfPropertySheet* pSheet, BOOL bOK) override {
    CDObGroup::EditPropertiesRemovePage(pSheet, bOK);
    RemovePagesInto<CBeepTonePage>(pSheet, bOK, &m_strTone);
  }

  CfString m_strTone;
};

class CDObFileBeep : public CDObFile {
  CF_DECLARE_CREATABLE(CDObFileBeep)

 public:
  CfString GetIDNameStub() const override { return "ID_BEEP_"; }
  // 1 after "  Beep NAME failed (compiling: N)" for "fail" or a missing source; 0 silently for
  // "current" without RebuildAll (up to date); 0 after "  Beep NAME compiled (compiling: N)"
  // otherwise (compiled), the outcome left in pInfo; "silent" reports compiled with no
  // message; "quiet" writes nothing and reports no outcome, as a type that does not say.
  enumOK Compile(CCompileInfo* pInfo) override {
    if (CDObFile::Compile(pInfo) != 0) return 1;
    CfString strSource = m_strSourceFilename;
    ZyrFilenameRelToAbs(strSource);
    std::ifstream source(strSource.GetString());
    std::string strWord = "fail";
    source >> strWord;
    if (strWord == "quiet") return 0;
    if (strWord == "silent") {
      pInfo->m_outcome = zyrbase::CompileOutcome::Compiled();
      return 0;
    }
    if (strWord == "current" && !pInfo->RebuildAll) {
      pInfo->m_outcome = zyrbase::CompileOutcome::UpToDate();
      return 0;
    }
    if (strWord == "run") {
      // "run EXE LINE": the compiler EXE started with LINE through the base library, as the
      // real types compile.
      std::string strExe;
      std::string strLine;
      source >> strExe;
      std::getline(source >> std::ws, strLine);
      const CfString strErrors = m_strTargetFilename + ".err";
      pInfo->m_outcome = ZyrCompileResource(strExe.c_str(), strLine.c_str(), strErrors,
                                            m_strTargetFilename, m_nID, m_strName);
      return pInfo->m_outcome.failed() ? 1 : 0;
    }
    const bool bFail = strWord == "fail";
    CfString strMessage;
    strMessage.Format("  Beep %s %s (compiling: %d)\n", m_strName.GetString(),
                      bFail ? "failed" : "compiled", ZyrIsCompiling());
    ZyrAppendMessage(strMessage);
    pInfo->m_outcome = bFail ? zyrbase::CompileOutcome::Failure(zyrbase::CompileFailure::NoTarget)
                             : zyrbase::CompileOutcome::Compiled();
    return bFail ? 1 : 0;
  }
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
    AddPageShowing<CBeepPitchPage>(pSheet, m_nPitch);
  }
  void EditPropertiesRemovePage(CfPropertySheet* pSheet, BOOL bOK) override {
    CDObInfo::EditPropertiesRemovePage(pSheet, bOK);
    RemovePagesInto<CBeepPitchPage>(pSheet, bOK, &m_nPitch);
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
