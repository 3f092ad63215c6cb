/*
 * Finds the handler for a message or command by walking the object's message maps from its own
 * class towards the root, then calls it as the notification code demands. Each list of entries
 * must end with one whose pfnCall is null, since the search stops only there.
 */
#include "platform/afx/cf_cmd_target.h"

CF_IMPLEMENT_CLASS(CfCmdTarget, CfObject)

const CfMessageMap* CfCmdTarget::GetThisMessageMap() {
  // The end of each walk: no base map to go on to, and no entry but the terminator.
  static const CfMessageMapEntry entries[] = {{0, 0, 0, 0, nullptr}};
  static const CfMessageMap map = {nullptr, entries};
  return &map;
}

const CfMessageMap* CfCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

const CfMessageMapEntry* CfCmdTarget::FindMessageEntry(UINT nMessage, UINT nCode,
                                                       UINT nID) const {
  bool bByCode = nMessage == WM_COMMAND || nMessage == WM_NOTIFY;
  for (const CfMessageMap* pMap = GetMessageMap(); pMap != nullptr;
       pMap = pMap->pfnGetBaseMap != nullptr ? pMap->pfnGetBaseMap() : nullptr) {
    for (const CfMessageMapEntry* pEntry = pMap->lpEntries; pEntry->pfnCall != nullptr;
         ++pEntry) {
      if (pEntry->nMessage != nMessage) continue;
      if (!bByCode) return pEntry;
      // Both ends of the range count: with 10 to 12, ID 12 matches and 13 does not.
      if (pEntry->nCode == nCode && pEntry->nID <= nID && nID <= pEntry->nLastID) return pEntry;
    }
  }
  return nullptr;
}

BOOL CfCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra) {
  const CfMessageMapEntry* pEntry = FindMessageEntry(WM_COMMAND, static_cast<UINT>(nCode), nID);
  if (pEntry == nullptr) return FALSE;
  // A question, kCfCommand with pExtra set, enters neither branch and returns TRUE without a call.
  if (nCode == kCfUpdateCommandUI) {
    pEntry->pfnCall(this, 0, reinterpret_cast<LPARAM>(pExtra));
  } else if (nCode != kCfCommand || pExtra == nullptr) {
    pEntry->pfnCall(this, 0, 0);
  }
  return TRUE;
}
