/*
 * Marks the top of a project tree and keeps the files for the archive link in order of first
 * registration. The list does not own them, so its pointers hold only while the tree keeps the
 * files.
 */
#include "host/zyrbase/dob_root.h"

#include <algorithm>

CF_IMPLEMENT_CREATABLE(CDObRoot, CDOb)

BOOL CDObRoot::IsRoot() const { return TRUE; }

void CDObRoot::RegisterLinkResource(CDObFile* pFile) {
  if (std::find(m_linkResources.begin(), m_linkResources.end(), pFile) == m_linkResources.end()) {
    m_linkResources.push_back(pFile);
  }
}

const std::vector<CDObFile*>& CDObRoot::GetLinkResources() const { return m_linkResources; }

void CDObRoot::ClearLinkResources() { m_linkResources.clear(); }
