/*
 * Turns the registrations of loaded plug-ins into document templates and finds templates and open
 * documents again. Build lets Check judge each registration; a type that passes gets an entry in
 * m_entries, one that fails gets a line in m_problems. The lookups and Close all walk m_entries,
 * in the order the types were built. An entry keeps the address of the loader's plug-in record, so
 * the loader has to outlive this object.
 */
#include "host/lumbra/editor_templates.h"

#include "host/lumbra/host_menu.h"
#include "platform/afx/cf_app.h"
#include "platform/afx/cf_document.h"
#include "platform/afx/cf_mdi_child_wnd.h"
#include "platform/afx/cf_multi_doc_template.h"
#include "platform/afx/cf_resource_switch.h"
#include "platform/afx/cf_view.h"

namespace {

// What is wrong with the class of a registration field; "" when it is fine.
std::string CheckClass(const char* lpszField, const CfClassRecord* pClass,
                       const CfClassRecord* pBase, int nTemplateID) {
  // The null test comes first because the later messages read the class's name from its record.
  if (pClass == nullptr) {
    return "DocTemplateID " + std::to_string(nTemplateID) + " comes without " + lpszField;
  }
  std::string strClass = std::string(lpszField) + " " + pClass->m_lpszClassName;
  if (!pClass->IsDerivedFrom(pBase)) {
    return strClass + " does not derive from " + pBase->m_lpszClassName;
  }
  // A template makes its objects from their class records, so a class without that ability would
  // fail only when a file is opened; it is caught here instead.
  return pClass->IsCreatable() ? "" : strClass + " cannot be created by its record";
}

// Compares the text alone, ignoring case: a relative and a full path of one file count as
// different. FindForFile uses it for extensions too.
bool SamePath(const std::string& strA, const std::string& strB) {
  return lstrcmpiA(strA.c_str(), strB.c_str()) == 0;
}

}  // namespace

CEditorTemplates::~CEditorTemplates() {
  // Documents go first, because a closing document takes itself out of its template, which must
  // still exist then.
  Close();
  CfApp* pApp = CfGetApp();
  for (const Entry& entry : m_entries) {
    // The application may already be gone. Where it is not, it has to drop its pointer before the
    // template is deleted.
    if (pApp != nullptr) pApp->RemoveDocTemplate(entry.pTemplate);
    delete entry.pTemplate;
  }
}

std::string CEditorTemplates::Check(const CLoadedPlugin& plugin) const {
  const ZyrPluginInfo& info = plugin.info;
  const int nID = info.DocTemplateID;
  // The first problem found is the one reported; a later class is looked at only when those before
  // it passed.
  std::string strProblem = CheckClass("DocClass", info.DocClass, CF_CLASS(CfDocument), nID);
  if (strProblem.empty()) {
    strProblem = CheckClass("FrameClass", info.FrameClass, CF_CLASS(CfMDIChildWnd), nID);
  }
  if (strProblem.empty()) {
    strProblem = CheckClass("ViewClass", info.ViewClass, CF_CLASS(CfView), nID);
  }
  if (!strProblem.empty()) return strProblem;
  if (FindResourceA(plugin.hModule, MAKEINTRESOURCEA(nID), MAKEINTRESOURCEA(4)) == nullptr) {
    return "no menu " + std::to_string(nID) + " in the plug-in";
  }
  // Room for one character and the terminator is enough, since only the string's presence matters.
  // An empty string loads as 0 characters and counts as missing.
  char szText[2];
  if (LoadStringA(plugin.hModule, static_cast<UINT>(nID), szText, sizeof szText) <= 0) {
    return "no string " + std::to_string(nID) + " in the plug-in";
  }
  if (CfGetApp() == nullptr) return "there is no application object for the editor";
  return "";
}

void CEditorTemplates::Build(const CPluginLoader& loader) {
  for (const CLoadedPlugin& plugin : loader.Plugins()) {
    // A type that already has a template is skipped, so Build can run again after more plug-ins
    // are loaded.
    if (plugin.info.DocTemplateID == 0 || Find(&plugin.info) != nullptr) continue;
    std::string strProblem = Check(plugin);
    if (!strProblem.empty()) {
      m_problems.push_back(plugin.strFile + ": " + strProblem);
      continue;
    }
    const ZyrPluginInfo& info = plugin.info;
    auto* pTemplate =
        new CfMultiDocTemplate(static_cast<UINT>(info.DocTemplateID), info.DocClass,
                               info.FrameClass, info.ViewClass);
    {
      // The menu and the string of the ID are the plug-in's, whatever else the chain holds.
      CfResourceSwitch source(plugin.hModule);
      CfGetApp()->AddDocTemplate(pTemplate);
    }
    // The shared menu is read only after AddDocTemplate has run under the plug-in's resources.
    // AddHostItems does nothing for a null menu.
    AddHostItems(pTemplate->m_hMenuShared);
    m_entries.push_back({&plugin.info, pTemplate});
  }
}

CfMultiDocTemplate* CEditorTemplates::Find(const ZyrPluginInfo* pInfo) const {
  for (const Entry& entry : m_entries) {
    if (entry.pInfo == pInfo) return entry.pTemplate;
  }
  return nullptr;
}

CfMultiDocTemplate* CEditorTemplates::FindForFile(const std::string& strPath) const {
  const size_t nDot = strPath.find_last_of('.');
  const size_t nSlash = strPath.find_last_of("\\/");
  // The last dot must come after the last slash: "C:\x.tnt\a" has its dot in the folder's name and
  // so no extension, while "a.smu.tnt" has "tnt".
  if (nDot == std::string::npos || (nSlash != std::string::npos && nDot < nSlash)) {
    return nullptr;
  }
  const std::string strExtension = strPath.substr(nDot + 1);
  for (const Entry& entry : m_entries) {
    // FileExtension is compared without a dot. Where two types share one, the type built first
    // gets the file.
    if (entry.pInfo->FileExtension != nullptr &&
        SamePath(strExtension, entry.pInfo->FileExtension)) {
      return entry.pTemplate;
    }
  }
  return nullptr;
}

CfDocument* CEditorTemplates::FindOpen(const std::string& strPath) const {
  for (CfDocument* pDoc : Documents()) {
    if (SamePath(pDoc->GetPathName().GetString(), strPath)) return pDoc;
  }
  return nullptr;
}

std::vector<CfDocument*> CEditorTemplates::Documents() const {
  std::vector<CfDocument*> documents;
  for (const Entry& entry : m_entries) {
    for (int i = 0; i < entry.pTemplate->GetDocumentCount(); ++i) {
      documents.push_back(entry.pTemplate->GetDocument(i));
    }
  }
  return documents;
}

void CEditorTemplates::Close() {
  for (const Entry& entry : m_entries) {
    while (entry.pTemplate->GetDocumentCount() > 0) {
      CfDocument* pDoc = entry.pTemplate->GetDocument(entry.pTemplate->GetDocumentCount() - 1);
      // Without this the document could outlive its closing and stay in the template, and the
      // loop, which waits for the count to reach 0, would not end.
      pDoc->m_bAutoDelete = TRUE;
      pDoc->OnCloseDocument();  // deletes it, which takes it out of the template
    }
  }
}
