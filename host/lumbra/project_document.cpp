/*
 * Holds one project as a tree of objects together with the text that tree would be saved as. Open
 * loads and builds the new tree completely before it closes the old one; Create writes a file and
 * then goes through Open. Save and IsModified both turn the tree back into a project, and
 * IsModified compares its text with the one kept at the last open or save. GetResource caches
 * source files by object ID, and Close drops the tree and the cached bytes together.
 */
#include "host/lumbra/project_document.h"

#include <cstdio>
#include <functional>

#include "host/zyrbase/core/project_paths.h"
#include "host/lumbra/core/project_storage.h"
#include "host/lumbra/core/project_writer.h"
#include "host/lumbra/tree_builder.h"
#include "host/zyrbase/dob_file.h"
#include "host/zyrbase/dob_root.h"
#include "platform/fs/fs.h"

namespace {

// The first object at or below pObject for which found() answers true, in tree order.
CDOb* FindInTree(CDOb* pObject, const std::function<bool(CDOb*)>& found) {
  if (found(pObject)) return pObject;
  for (CDOb* pChild : pObject->GetChildren()) {
    if (CDOb* pHit = FindInTree(pChild, found)) return pHit;
  }
  return nullptr;
}

}  // namespace

CProjectDocument::CProjectDocument(const CPluginLoader& loader) : m_loader(loader) {}

CProjectDocument::~CProjectDocument() { Close(); }

bool CProjectDocument::Open(const std::string& strPath, std::string* pMessage) {
  lumbra::Project project;
  if (!lumbra::LoadProject(strPath, IdNameStubsOf(m_loader), &project, pMessage)) return false;
  const std::string strFull = fs::FullPath(strPath);
  CDObRoot* pRoot = BuildProjectTree(project, strFull, strPath, m_loader, pMessage);
  if (pRoot == nullptr) return false;
  // The old project goes only here, after both loading steps have succeeded. strFull was made
  // before this, so the name survives Close clearing m_strFilename.
  Close();
  m_pRoot = pRoot;
  m_strFilename = strFull;
  std::string strIgnored;
  // The baseline is the text the tree gives back, not the bytes of the file, so a file that is
  // merely laid out differently does not count as modified after opening.
  m_strSavedText = SavedText(&strIgnored);
  return true;
}

bool CProjectDocument::Create(const std::string& strPath, std::string* pMessage) {
  const std::string strFull = fs::FullPath(strPath);
  // Without a separator npos + 1 wraps to 0, so the name starts at the first character.
  const size_t nStart = strFull.find_last_of("\\/") + 1;
  const size_t nDot = strFull.find_last_of('.');
  lumbra::Project project;
  project.output = "build";
  // The extension is cut only at a dot after the name's first character: "C:\work\demo.lpj" has
  // nStart 8 and nDot 12 and gives "demo", ".lpj" keeps its whole name, and a dot in a folder name
  // is ignored.
  project.root.name =
      strFull.substr(nStart, nDot != std::string::npos && nDot > nStart ? nDot - nStart
                                                                         : std::string::npos);
  // Happens when the path ends in a separator.
  if (project.root.name.empty()) {
    *pMessage = "cannot make the project " + strFull + ": the file has no name";
    return false;
  }
  if (!lumbra::SaveProject(strFull, project, pMessage)) return false;
  return Open(strFull, pMessage);
}

bool CProjectDocument::Save(std::string* pMessage) {
  if (m_pRoot == nullptr) {
    *pMessage = "no project is open";
    return false;
  }
  lumbra::Project project;
  std::string strWhy;
  if (!ProjectFromTree(*m_pRoot, m_loader, &project, &strWhy)) {
    *pMessage = "cannot save " + m_strFilename + ": " + strWhy;
    return false;
  }
  if (!lumbra::SaveProject(m_strFilename, project, pMessage)) return false;
  // The root takes the version of the project just saved, and the baseline is formatted from that
  // same project, so IsModified starts again from what was written.
  m_pRoot->m_nVersion = project.version;
  m_strSavedText = lumbra::FormatProject(project);
  return true;
}

// Pointers handed out by GetResource end here too. Deleting a null root is allowed, so this can
// run with no project open, as it does on the first Open.
void CProjectDocument::Close() {
  delete m_pRoot;
  m_pRoot = nullptr;
  m_strFilename.clear();
  m_strSavedText.clear();
  m_resources.clear();
  m_retired.clear();
}

bool CProjectDocument::IsModified() const {
  if (m_pRoot == nullptr) return false;
  std::string strWhy;
  std::string strText = SavedText(&strWhy);
  // A tree that cannot be turned into text counts as modified, so the caller is not told that
  // everything is saved.
  return strText.empty() || strText != m_strSavedText;
}

// Needs an open project, since m_pRoot is dereferenced: IsModified tests it first and Open has
// just set it.
std::string CProjectDocument::SavedText(std::string* pMessage) const {
  lumbra::Project project;
  if (!ProjectFromTree(*m_pRoot, m_loader, &project, pMessage)) return "";
  return lumbra::FormatProject(project);
}

CDOb* CProjectDocument::FindByPath(const std::string& strPath) const {
  if (m_pRoot == nullptr) return nullptr;
  CDOb* pObject = nullptr;
  size_t nStart = 0;
  // Takes one name per turn: for "Demo/Beeps" the first turn matches "Demo" with the root and the
  // second asks the root for its child "Beeps".
  while (true) {
    size_t nEnd = strPath.find('/', nStart);
    std::string strName = strPath.substr(nStart, nEnd == std::string::npos ? nEnd : nEnd - nStart);
    if (pObject == nullptr) {
      if (m_pRoot->m_strName != strName.c_str()) return nullptr;
      pObject = m_pRoot;
    } else {
      pObject = pObject->FindChild(strName.c_str());
      if (pObject == nullptr) return nullptr;
    }
    if (nEnd == std::string::npos) return pObject;
    nStart = nEnd + 1;
  }
}

int CProjectDocument::HighestID() const {
  int nHighest = 0;
  if (m_pRoot != nullptr) {
    // The callback answers false each time, so the search never stops early and visits the whole
    // tree.
    FindInTree(m_pRoot, [&nHighest](CDOb* pObject) {
      if (pObject->m_nID > nHighest) nHighest = pObject->m_nID;
      return false;
    });
  }
  return nHighest;
}

CDOb* CProjectDocument::FindByID(int nID) const {
  if (m_pRoot == nullptr || nID == 0) return nullptr;
  return FindInTree(m_pRoot, [nID](CDOb* pObject) {
    return (pObject->IsGroup() || pObject->IsFile()) && pObject->GetID() == nID;
  });
}

// Asks for the file's size and last-write time first and reads it only when one of them differs
// from the cached entry. A file that is missing, unreadable or empty falls back to the bytes read
// last, or to nullptr when there are none.
void* CProjectDocument::GetResource(int nID, size_t* pnSize) {
  size_t nIgnored = 0;
  if (pnSize == nullptr) pnSize = &nIgnored;
  *pnSize = 0;
  CDOb* pObject = FindByID(nID);
  if (pObject == nullptr || !pObject->IsFile()) return nullptr;
  const std::string strSource = static_cast<CDObFile*>(pObject)->m_strSourceFilename.GetString();
  if (strSource.empty()) return nullptr;
  const std::string strPath = zyrbase::FilenameRelToAbs(m_strFilename, strSource);
  auto it = m_resources.find(nID);
  WIN32_FILE_ATTRIBUTE_DATA status;
  if (!GetFileAttributesExA(strPath.c_str(), GetFileExInfoStandard, &status)) {
    if (it == m_resources.end()) return nullptr;
    *pnSize = it->second.bytes.size();
    return it->second.bytes.data();
  }
  // Widened before the shift, or the high half would be lost: high 1 and low 0 make 4294967296
  // bytes.
  const uint64_t nSize = (uint64_t{status.nFileSizeHigh} << 32) | status.nFileSizeLow;
  if (it != m_resources.end() && it->second.nSize == nSize &&
      CompareFileTime(&it->second.written, &status.ftLastWriteTime) == 0) {
    *pnSize = it->second.bytes.size();
    return it->second.bytes.data();
  }
  Resource resource;
  // These are the values from before the read, so a change made after they were taken shows up as
  // a difference at the next request.
  resource.written = status.ftLastWriteTime;
  resource.nSize = nSize;
  std::FILE* pFile = std::fopen(strPath.c_str(), "rb");
  bool bRead = pFile != nullptr;
  uint8_t buffer[4096];
  size_t nRead;
  while (bRead && (nRead = std::fread(buffer, 1, sizeof buffer, pFile)) > 0) {
    resource.bytes.insert(resource.bytes.end(), buffer, buffer + nRead);
  }
  if (pFile != nullptr) bRead = std::ferror(pFile) == 0 && std::fclose(pFile) == 0;
  if (!bRead || resource.bytes.empty()) {
    if (it == m_resources.end()) return nullptr;
    *pnSize = it->second.bytes.size();
    return it->second.bytes.data();
  }
  if (it == m_resources.end()) {
    it = m_resources.emplace(nID, std::move(resource)).first;
  } else {
    // Moving a vector hands over its heap buffer without copying, so the addresses given out
    // earlier stay valid, also when m_retired itself grows.
    m_retired.push_back(std::move(it->second.bytes));  // still held by whoever asked before
    it->second = std::move(resource);
  }
  *pnSize = it->second.bytes.size();
  return it->second.bytes.data();
}
