#include "platform/afx/cf_cmd_target.h"

CF_IMPLEMENT_CLASS(CfCmdTarget, CfObject)

const CfMessageMap* CfCmdTarget::GetThisMessageMap() {
  static const CfMessageMapEntry entries[] = {{0, 0, 0, 0, CfSig_end, nullptr, nullptr}};
  static const CfMessageMap map = {nullptr, entries};
  return &map;
}

const CfMessageMap* CfCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const CfMessageMapEntry* CfCmdTarget::FindMessageEntry(UINT nMessage, UINT nCode,
                                                       UINT nID) const {
  for (const CfMessageMap* pMap = GetMessageMap(); pMap != nullptr;
       pMap = pMap->pfnGetBaseMap != nullptr ? pMap->pfnGetBaseMap() : nullptr) {
    for (const CfMessageMapEntry* pEntry = pMap->lpEntries; pEntry->nSig != CfSig_end;
         ++pEntry) {
      if (pEntry->nMessage != nMessage) continue;
      if (nMessage != WM_COMMAND) return pEntry;
      if (pEntry->nCode == nCode && pEntry->nID <= nID && nID <= pEntry->nLastID) return pEntry;
    }
  }
  return nullptr;
}

BOOL CfCmdTarget::OnCmdMsg(UINT nID, int nCode, void* /*pExtra*/) {
  const CfMessageMapEntry* pEntry = FindMessageEntry(WM_COMMAND, static_cast<UINT>(nCode), nID);
  if (pEntry == nullptr || pEntry->nSig != CfSig_vv) return FALSE;
  (this->*pEntry->pfn)();
  return TRUE;
}
