/*
 * Makes and copies movable memory blocks, which have to be locked to get at their bytes and
 * unlocked afterwards; the caller owns any block returned.
 */
#include "platform/afx/cf_global_memory.h"

#include <cstring>

HGLOBAL CfGlobalFromBytes(const void* pData, SIZE_T nSize) {
  HGLOBAL hGlobal = GlobalAlloc(GMEM_MOVEABLE, nSize);
  void* pTo = hGlobal != nullptr ? GlobalLock(hGlobal) : nullptr;
  // A block that can't be locked can't be filled, so it is freed here rather than returned.
  if (pTo == nullptr) {
    if (hGlobal != nullptr) GlobalFree(hGlobal);
    return nullptr;
  }
  if (nSize > 0) std::memcpy(pTo, pData, nSize);
  GlobalUnlock(hGlobal);
  return hGlobal;
}

HGLOBAL CfGlobalCopy(HGLOBAL hFrom) {
  HGLOBAL hCopy = GlobalAlloc(GMEM_MOVEABLE, GlobalSize(hFrom));
  if (hCopy != nullptr && !CfGlobalCopyInto(hCopy, hFrom)) {
    GlobalFree(hCopy);
    return nullptr;
  }
  return hCopy;
}

BOOL CfGlobalCopyInto(HGLOBAL hTo, HGLOBAL hFrom) {
  // GlobalSize may be larger than the size once asked for, so a copy can carry a few bytes beyond
  // the data.
  SIZE_T nSize = GlobalSize(hFrom);
  if (GlobalSize(hTo) < nSize) return FALSE;
  void* pTo = GlobalLock(hTo);
  const void* pFrom = GlobalLock(hFrom);
  if (pTo != nullptr && pFrom != nullptr) std::memcpy(pTo, pFrom, nSize);
  // Each lock is undone on its own, as one may have succeeded without the other.
  if (pFrom != nullptr) GlobalUnlock(hFrom);
  if (pTo != nullptr) GlobalUnlock(hTo);
  return pTo != nullptr && pFrom != nullptr;
}
