/*
 * Keeps a list of class records, a chain of joined libraries and one optional resource module, and
 * answers lookups by walking them. A record enters the waiting list when its CfClassRegistration
 * is constructed, and CfChainClaimClasses later moves it to the list of the module it lies in.
 * CfChainLink and CfChainUnlink maintain the chain, whose order decides which module wins.
 * Resource and string lookups share FirstModuleWhere and so search in the same order.
 */
#include "platform/afx/cf_module_chain.h"

#include <cstring>

#include "platform/afx/cf_chain_internal.h"
#include "platform/afx/cf_dyn_link_library.h"
#include "platform/afx/cf_extension_module.h"
#include "platform/afx/cf_string.h"

namespace {

// Records of the host program and of this library, and of modules not yet initialised.
CfClassRecord* g_pWaitingClasses = nullptr;
CfDynLinkLibrary* g_pFirstLibrary = nullptr;
HINSTANCE g_hResource = nullptr;

// The handle comes without a reference of its own, so callers must not free it, and it is good
// only while the module stays loaded.
HMODULE ModuleOfAddress(const void* pAddress) {
  HMODULE hModule = nullptr;
  if (!GetModuleHandleExA(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          static_cast<LPCSTR>(pAddress), &hModule)) {
    return nullptr;
  }
  return hModule;
}

const CfClassRecord* FindInList(const CfClassRecord* pFirst, const char* lpszClassName) {
  for (const CfClassRecord* pClass = pFirst; pClass != nullptr; pClass = pClass->m_pNextClass) {
    if (std::strcmp(pClass->m_lpszClassName, lpszClassName) == 0) return pClass;
  }
  return nullptr;
}

bool HasResource(HINSTANCE hModule, LPCSTR lpszName, LPCSTR lpszType) {
  return hModule != nullptr && FindResourceA(hModule, lpszName, lpszType) != nullptr;
}

}  // namespace

CfClassRegistration::CfClassRegistration(CfClassRecord* pRecord) : m_pRecord(pRecord) {
  // The list head is a constant-initialised pointer, so registrations made during static
  // initialisation work in any order. The record is linked in place, not copied, and the newest
  // comes first.
  pRecord->m_pNextClass = g_pWaitingClasses;
  g_pWaitingClasses = pRecord;
}

CfClassRegistration::~CfClassRegistration() {
  // Walking the links instead of the records lets the first one be removed like any other. A
  // record that a module has already claimed is not on this list, and nothing changes.
  for (CfClassRecord** ppLink = &g_pWaitingClasses; *ppLink != nullptr;
       ppLink = &(*ppLink)->m_pNextClass) {
    if (*ppLink == m_pRecord) {
      *ppLink = m_pRecord->m_pNextClass;
      return;
    }
  }
}

const CfClassRecord* CfFindClass(const char* lpszClassName) {
  if (lpszClassName == nullptr) return nullptr;
  if (const CfClassRecord* pClass = FindInList(g_pWaitingClasses, lpszClassName)) return pClass;
  for (CfDynLinkLibrary* pLib = g_pFirstLibrary; pLib != nullptr; pLib = pLib->m_pNextLibrary) {
    if (pLib->m_pModule == nullptr) continue;
    if (const CfClassRecord* pClass = FindInList(pLib->m_pModule->m_pFirstClass, lpszClassName)) {
      return pClass;
    }
  }
  return nullptr;
}

namespace {

// The first module, in the order of the lookups, for which found(module) is true; nullptr
// when there is none.
template <typename Found>
HINSTANCE FirstModuleWhere(Found found) {
  // The module set here may turn up again later in the walk; asking it twice costs only a repeated
  // miss.
  if (g_hResource != nullptr && found(g_hResource)) return g_hResource;
  HINSTANCE hHost = GetModuleHandleA(nullptr);
  if (found(hHost)) return hHost;
  for (CfDynLinkLibrary* pLib = g_pFirstLibrary; pLib != nullptr; pLib = pLib->m_pNextLibrary) {
    if (pLib->m_hResource != nullptr && found(pLib->m_hResource)) return pLib->m_hResource;
  }
  HMODULE hLibrary = CfGetLibraryModule();
  return found(hLibrary) ? hLibrary : nullptr;
}

// String nID of hModule into *pString. Returns false when the module has no such string.
bool LoadModuleString(HINSTANCE hModule, UINT nID, CfString* pString) {
  // Strings are stored in blocks of sixteen, numbered from 1: string 195 lies in block (195 >> 4)
  // + 1 = 13. The block may exist without this string, so the load below still decides; an empty
  // string counts as missing.
  if (!HasResource(hModule, MAKEINTRESOURCEA((nID >> 4) + 1), RT_STRING)) return false;
  // A result that fills the buffer may be cut, so the size grows to 1024, 4096 and so on. A string
  // of exactly 256 characters is read twice, as 256 is not below the first size.
  for (int nSize = 256;; nSize *= 4) {
    int nLength = LoadStringA(hModule, nID, pString->GetBuffer(nSize), nSize + 1);
    pString->ReleaseBuffer(nLength);
    if (nLength == 0) return false;
    if (nLength < nSize) return true;  // else the string may have been cut: read again
  }
}

}  // namespace

HINSTANCE CfFindResourceHandle(LPCSTR lpszName, LPCSTR lpszType) {
  return FirstModuleWhere(
      [&](HINSTANCE hModule) { return HasResource(hModule, lpszName, lpszType); });
}

BOOL CfLoadString(UINT nID, CfString* pString) {
  // Failed attempts also write to their buffer, so a local string takes them and the caller's
  // stays untouched until one succeeds.
  CfString text;
  if (FirstModuleWhere([&](HINSTANCE hModule) { return LoadModuleString(hModule, nID, &text); })
      == nullptr) {
    return FALSE;
  }
  *pString = text;
  return TRUE;
}

HINSTANCE CfGetResourceHandle() {
  return g_hResource != nullptr ? g_hResource : GetModuleHandleA(nullptr);
}

void CfSetResourceHandle(HINSTANCE hResource) { g_hResource = hResource; }

HMODULE CfGetLibraryModule() {
  // The address of a function in this library identifies its module whatever the file is called;
  // the answer is looked up once and kept.
  static HMODULE hLibrary = ModuleOfAddress(reinterpret_cast<const void*>(&CfGetLibraryModule));
  return hLibrary;
}

void CfChainClaimClasses(CfExtensionModule* pModule) {
  CfClassRecord** ppLink = &g_pWaitingClasses;
  while (*ppLink != nullptr) {
    CfClassRecord* pClass = *ppLink;
    // The address of the record itself tells which module it belongs to. Matches are pushed to the
    // front, which reverses them: waiting C, B, A becomes A, B, C in an empty module list. After a
    // removal ppLink stays put, since it already leads to the next record.
    if (ModuleOfAddress(pClass) == pModule->m_hModule) {
      *ppLink = pClass->m_pNextClass;
      pClass->m_pNextClass = pModule->m_pFirstClass;
      pModule->m_pFirstClass = pClass;
    } else {
      ppLink = &pClass->m_pNextClass;
    }
  }
}

void CfChainLink(CfDynLinkLibrary* pLibrary) {
  // Joining at the end preserves the search order. The library must not be in the chain already,
  // or resetting its next pointer would break the links.
  CfDynLinkLibrary** ppLink = &g_pFirstLibrary;
  while (*ppLink != nullptr) ppLink = &(*ppLink)->m_pNextLibrary;
  pLibrary->m_pNextLibrary = nullptr;
  *ppLink = pLibrary;
}

void CfChainUnlink(CfDynLinkLibrary* pLibrary) {
  for (CfDynLinkLibrary** ppLink = &g_pFirstLibrary; *ppLink != nullptr;
       ppLink = &(*ppLink)->m_pNextLibrary) {
    if (*ppLink == pLibrary) {
      *ppLink = pLibrary->m_pNextLibrary;
      pLibrary->m_pNextLibrary = nullptr;
      return;
    }
  }
}

void CfChainReleaseModule(HMODULE hModule) {
  CfDynLinkLibrary* pLib = g_pFirstLibrary;
  while (pLib != nullptr) {
    // Read before the delete, which frees pLib. Libraries released here must have been created
    // with new.
    CfDynLinkLibrary* pNext = pLib->m_pNextLibrary;
    if (hModule == nullptr || pLib->m_hModule == hModule) delete pLib;  // unlinks itself
    pLib = pNext;
  }
  // Forgets a resource source that is going away, so later lookups start at the host program and
  // not at a stale handle.
  if (hModule == nullptr || g_hResource == hModule) g_hResource = nullptr;
}
