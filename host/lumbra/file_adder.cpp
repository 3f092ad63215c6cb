#include "host/lumbra/file_adder.h"

#include "host/lumbra/project_document.h"
#include "host/zyrbase/dob_file.h"
#include "host/zyrbase/dob_info.h"
#include "host/zyrbase/dob_root.h"

namespace {

int HighestID(const CDOb* pObject) {
  int nHighest = pObject->m_nID;
  for (const CDOb* pChild : pObject->GetChildren()) {
    int nChild = HighestID(pChild);
    if (nChild > nHighest) nHighest = nChild;
  }
  return nHighest;
}

CDObFile* Refuse(std::string* pMessage, const std::string& strWhy) {
  *pMessage = strWhy;
  return nullptr;
}

}  // namespace

CDObFile* AddNewFile(CProjectDocument& document, const std::string& strGroup,
                     const std::string& strName, const std::string& strSource,
                     std::string* pMessage) {
  CDObRoot* pRoot = document.Root();
  if (pRoot == nullptr) return Refuse(pMessage, "no project is open");
  if (strName.empty()) return Refuse(pMessage, "no name given");
  CDOb* pGroup = pRoot->FindChild(strGroup.c_str());
  if (pGroup == nullptr || !pGroup->IsGroup() || pGroup->m_pPluginInfo == nullptr) {
    return Refuse(pMessage, "no group \"" + strGroup + "\" in the project");
  }
  if (pGroup->FindChild(strName.c_str()) != nullptr) {
    return Refuse(pMessage, "\"" + strName + "\" is already in the group \"" + strGroup + "\"");
  }
  const ZyrPluginInfo* pInfo = pGroup->m_pPluginInfo;
  if (pInfo->FileClass == nullptr) {
    return Refuse(pMessage, "the type of the group \"" + strGroup + "\" has no file class");
  }
  CDObFile* pFile = static_cast<CDObFile*>(pInfo->FileClass->CreateObject());
  pFile->m_pPluginInfo = pInfo;
  pFile->m_strName = strName.c_str();
  pFile->m_nID = HighestID(pRoot) + 1;
  pFile->m_strSourceFilename = strSource.c_str();
  if (pInfo->InfoClass != nullptr) {
    pFile->SetInfo(static_cast<CDObInfo*>(pInfo->InfoClass->CreateObject()));
  }
  pGroup->AddChild(pFile);
  std::string strWhy;
  bool bDone = pFile->CreateDefaultFile() == 0;
  if (!bDone) strWhy = "the new source file of \"" + strName + "\" cannot be made";
  if (bDone) bDone = document.Save(&strWhy);
  if (bDone) return pFile;
  pGroup->RemoveChild(pFile);
  delete pFile;
  return Refuse(pMessage, strWhy);
}
