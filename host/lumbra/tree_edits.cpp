/*
 * Changes the open project's tree in memory. Each function makes its checks before it touches the
 * tree, so a refusal with *pMessage leaves everything as it was.
 */
#include "host/lumbra/tree_edits.h"

#include "host/lumbra/plugin_loader.h"
#include "host/lumbra/project_document.h"
#include "host/zyrbase/dob_info.h"
#include "host/zyrbase/dob_root.h"

CDOb* AddGroup(CProjectDocument& document, const CLoadedPlugin& plugin, std::string* pMessage) {
  CDObRoot* pRoot = document.Root();
  if (pRoot == nullptr) {
    *pMessage = "no project is open";
    return nullptr;
  }
  const std::string strBase = std::string(plugin.info.TypeName) + "s";
  std::string strName = strBase;
  // With "Beeps" and "Beeps 2" taken, the loop tries both and stops at "Beeps 3".
  for (int n = 2; pRoot->FindChild(strName.c_str()) != nullptr; ++n) {
    strName = strBase + " " + std::to_string(n);
  }
  CDOb* pGroup = static_cast<CDOb*>(plugin.info.GroupClass->CreateObject());
  pGroup->m_pPluginInfo = &plugin.info;
  pGroup->m_strName = strName.c_str();
  // Integer division drops the remainder: a highest ID of 2001 gives 3000, and so does exactly
  // 2000.
  pGroup->m_nID = (document.HighestID() / 1000 + 1) * 1000;
  if (plugin.info.InfoClass != nullptr) {
    pGroup->SetInfo(static_cast<CDObInfo*>(plugin.info.InfoClass->CreateObject()));
  }
  pRoot->AddChild(pGroup);
  return pGroup;
}

bool RemoveObject(CDOb* pObject, std::string* pMessage) {
  if (pObject->m_pParent == nullptr) {
    *pMessage = "the project's root cannot be removed";
    return false;
  }
  // Unlinked first, so that the parent keeps no pointer to a deleted object.
  pObject->m_pParent->RemoveChild(pObject);
  delete pObject;
  return true;
}

bool RenameObject(CDOb* pObject, const std::string& strName, std::string* pMessage) {
  if (strName.empty()) {
    *pMessage = "no name given";
    return false;
  }
  CDOb* pParent = pObject->m_pParent;
  CDOb* pOther = pParent != nullptr ? pParent->FindChild(strName.c_str()) : nullptr;
  // Finding pObject itself is no clash, so giving an object its present name succeeds.
  if (pOther != nullptr && pOther != pObject) {
    *pMessage = "\"" + strName + "\" is already in \"" + pParent->m_strName.GetString() + "\"";
    return false;
  }
  pObject->m_strName = strName.c_str();
  return true;
}
