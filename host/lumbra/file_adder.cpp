/*
 * Adds a file object to the open project's tree and, for a new file, makes a missing source and
 * saves the project. AddNewFile finds the group and decides whether a source must be made, then
 * leaves the building of the object to AddFileObject, which does not save. A failure returns
 * nullptr, and an object already put in the tree is first taken out and deleted.
 */
#include "host/lumbra/file_adder.h"

#include <windows.h>

#include <functional>

#include "host/zyrbase/core/project_paths.h"
#include "host/lumbra/project_document.h"
#include "host/zyrbase/dob_file.h"
#include "host/zyrbase/dob_group.h"
#include "host/zyrbase/dob_info.h"
#include "host/zyrbase/dob_root.h"

namespace {

CDObFile* Refuse(std::string* pMessage, const std::string& strWhy) {
  *pMessage = strWhy;
  return nullptr;
}

// True when a file object of the tree below pObject has an ID name that names the target of
// strIDName.
bool IdNameTaken(const CDOb* pObject, const std::string& strIDName) {
  if (pObject->IsFile() && zyrbase::SameIdName(pObject->GetIDName().GetString(), strIDName)) {
    return true;
  }
  for (const CDOb* pChild : pObject->GetChildren()) {
    if (IdNameTaken(pChild, strIDName)) return true;
  }
  return false;
}

}  // namespace

CDObFile* AddFileObject(CProjectDocument& document, CDOb* pParent, const std::string& strName,
                        const std::string& strSource, bool bCreateDefault,
                        std::string* pMessage) {
  if (document.Root() == nullptr) return Refuse(pMessage, "no project is open");
  CDOb* pGroup = pParent != nullptr ? pParent->GetGroup() : nullptr;
  // Without a parent pGroup is null too, so the test ends before it reaches pParent->IsFile(). A
  // file object is refused as a parent even when it lies in a group.
  if (pGroup == nullptr || pGroup->m_pPluginInfo == nullptr || pParent->IsFile()) {
    return Refuse(pMessage, "\"" + std::string(pParent != nullptr ? pParent->m_strName : "") +
                                "\" is in no group");
  }
  if (strName.empty()) return Refuse(pMessage, "no name given");
  if (pParent->FindChild(strName.c_str()) != nullptr) {
    return Refuse(pMessage, "\"" + strName + "\" is already in the " +
                                (pParent->IsGroup() ? "group" : "folder") + " \"" +
                                pParent->m_strName.GetString() + "\"");
  }
  const ZyrPluginInfo* pInfo = pGroup->m_pPluginInfo;
  // Tested before the object is created, so the refusals up to here leave nothing to undo.
  if (pInfo->FileClass == nullptr) {
    return Refuse(pMessage, std::string("the type of the group \"") +
                                pGroup->m_strName.GetString() + "\" has no file class");
  }
  CDObFile* pFile = static_cast<CDObFile*>(pInfo->FileClass->CreateObject());
  pFile->m_pPluginInfo = pInfo;
  pFile->m_strName = strName.c_str();
  pFile->m_nID = document.HighestID() + 1;
  pFile->m_strSourceFilename = strSource.c_str();
  // Two file objects of one ID name would write one target.
  const std::string strDefault = pFile->GetIDName().GetString();
  const CDOb* pRoot = document.Root();
  // The new object is not in the tree yet, so the search cannot meet its own ID name and take it
  // for a duplicate.
  const std::string strUnique = zyrbase::UniqueIdName(
      strDefault, [pRoot](const std::string& strName) { return IdNameTaken(pRoot, strName); });
  // An ID name is stored only when the default one is taken.
  if (strUnique != strDefault) pFile->m_strIDName = strUnique.c_str();
  if (pInfo->InfoClass != nullptr) {
    pFile->SetInfo(static_cast<CDObInfo*>(pInfo->InfoClass->CreateObject()));
  }
  pParent->AddChild(pFile);
  // CreateDefaultFile returns 0 on success. It runs once the object has its parent, so after a
  // failure the object must be detached before it is deleted, or the parent would keep a dangling
  // pointer.
  if (!bCreateDefault || pFile->CreateDefaultFile() == 0) return pFile;
  pParent->RemoveChild(pFile);
  delete pFile;
  return Refuse(pMessage, "the new source file \"" + strSource + "\" of \"" + strName +
                              "\" cannot be made");
}

CDObFile* AddNewFile(CProjectDocument& document, const std::string& strGroup,
                     const std::string& strName, const std::string& strSource,
                     std::string* pMessage) {
  CDObRoot* pRoot = document.Root();
  if (pRoot == nullptr) return Refuse(pMessage, "no project is open");
  CDOb* pGroup = pRoot->FindChild(strGroup.c_str());
  if (pGroup == nullptr || !pGroup->IsGroup() || pGroup->m_pPluginInfo == nullptr) {
    return Refuse(pMessage, "no group \"" + strGroup + "\" in the project");
  }
  // A source that is there is the user's: only a missing one is made.
  const std::string strPath = zyrbase::FilenameRelToAbs(document.Filename(), strSource);
  const bool bMissing = GetFileAttributesA(strPath.c_str()) == INVALID_FILE_ATTRIBUTES;
  // The object gets strSource as given; the absolute path serves only the test for a missing file.
  CDObFile* pFile = AddFileObject(document, pGroup, strName, strSource, bMissing, pMessage);
  if (pFile == nullptr) return nullptr;
  // On success the object stays in the tree. When saving fails it is taken out, so that the tree
  // does not hold a file whose addition was reported as failed.
  if (document.Save(pMessage)) return pFile;
  pGroup->RemoveChild(pFile);
  delete pFile;
  return nullptr;
}
