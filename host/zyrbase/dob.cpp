/*
 * Implements the node of the project tree: ownership of children and info object, the walks up the
 * parent links to group and root, and the type answers read from the plug-in's registration.
 * AddChild and RemoveChild change the child list and the child's parent link together, and the
 * upward walks depend on that. The registration is pointed to and not deleted here, so it must
 * outlive the objects that use it.
 */
#include "host/zyrbase/dob.h"

#include <algorithm>

#include "host/zyrbase/core/project_paths.h"
#include "host/zyrbase/dob_file.h"
#include "host/zyrbase/dob_group.h"
#include "host/zyrbase/dob_info.h"
#include "host/zyrbase/dob_root.h"
#include "host/zyrbase/zyr_plugin_info.h"
#include "platform/afx/cf_property_sheet.h"

CF_IMPLEMENT_CLASS(CDOb, CfObject)

CDOb::CDOb() : m_pParent(nullptr), m_pInfo(nullptr), m_nID(0), m_pPluginInfo(nullptr) {}

// Each child leaves the list before it is deleted, so its destructor does not find it among its
// parent's children. The info object goes last and still exists while the children are destroyed.
CDOb::~CDOb() {
  while (!m_children.empty()) {
    CDOb* pChild = m_children.back();
    m_children.pop_back();
    delete pChild;
  }
  delete m_pInfo;
}

int CDOb::GetID() const { return m_nID; }

// The cast relies on IsFile answering TRUE only for CDObFile and its subclasses. A derived name is
// not stored, so it follows later changes of the source name.
CfString CDOb::GetIDName() const {
  if (!m_strIDName.IsEmpty()) return m_strIDName;
  if (!IsFile()) return CfString();
  const CfString& strSource = static_cast<const CDObFile*>(this)->m_strSourceFilename;
  if (strSource.IsEmpty()) return CfString();
  return zyrbase::DefaultIdName(GetIDNameStub().GetString(), strSource.GetString()).c_str();
}

BOOL CDOb::IsGroup() const { return FALSE; }
BOOL CDOb::IsRoot() const { return FALSE; }
BOOL CDOb::IsFile() const { return FALSE; }

CDObGroup* CDOb::GetGroup() {
  for (CDOb* pObject = this; pObject != nullptr; pObject = pObject->m_pParent) {
    if (pObject->IsGroup()) return static_cast<CDObGroup*>(pObject);
  }
  return nullptr;
}

CDObRoot* CDOb::GetRoot() {
  CDOb* pObject = this;
  while (pObject->m_pParent != nullptr) pObject = pObject->m_pParent;
  return pObject->IsRoot() ? static_cast<CDObRoot*>(pObject) : nullptr;
}

CfString CDOb::GetFileTypeName() const {
  return m_pPluginInfo != nullptr ? CfString(m_pPluginInfo->TypeName) : CfString();
}

CfString CDOb::GetFileExtension() const {
  return m_pPluginInfo != nullptr ? CfString(m_pPluginInfo->FileExtension) : CfString();
}

CfString CDOb::GetFileFilter() const {
  return m_pPluginInfo != nullptr ? CfString(m_pPluginInfo->FileFilter) : CfString();
}

CfString CDOb::GetIDNameStub() const { return "ID_"; }

// Both removals run however the sheet ended; a sheet that could not be shown counts as not OK,
// like Cancel.
INT_PTR CDOb::EditProperties() {
  CfPropertySheet sheet(m_strName);
  EditPropertiesAddPage(&sheet);
  if (m_pInfo != nullptr) m_pInfo->EditPropertiesAddPage(&sheet, this);
  INT_PTR nResult = sheet.DoModal();
  BOOL bOK = nResult == IDOK ? TRUE : FALSE;
  if (m_pInfo != nullptr) m_pInfo->EditPropertiesRemovePage(&sheet, bOK);
  EditPropertiesRemovePage(&sheet, bOK);
  return nResult;
}

void CDOb::EditPropertiesAddPage(CfPropertySheet* /*pSheet*/) {}

void CDOb::EditPropertiesRemovePage(CfPropertySheet* /*pSheet*/, BOOL /*bOK*/) {}

// The child must not have another parent: it is not taken out of an earlier list, and both parents
// would then delete it.
void CDOb::AddChild(CDOb* pChild) {
  pChild->m_pParent = this;
  m_children.push_back(pChild);
}

// An object that is no child of this one is left as it is, parent link included.
void CDOb::RemoveChild(CDOb* pChild) {
  auto it = std::find(m_children.begin(), m_children.end(), pChild);
  if (it == m_children.end()) return;
  m_children.erase(it);
  pChild->m_pParent = nullptr;
}

CDOb* CDOb::FindChild(const char* lpszName) const {
  for (CDOb* pChild : m_children) {
    if (pChild->m_strName == lpszName) return pChild;
  }
  return nullptr;
}

const std::vector<CDOb*>& CDOb::GetChildren() const { return m_children; }

// Without the early return, setting the same object again would delete it and keep the dead
// pointer. Passing nullptr just deletes the old one.
void CDOb::SetInfo(CDObInfo* pInfo) {
  if (pInfo == m_pInfo) return;
  delete m_pInfo;
  m_pInfo = pInfo;
}
