/*
 * Wraps the system's palette calls so that an object without a palette answers with a fixed value
 * instead of passing a null handle on.
 */
#include "platform/afx/cf_palette.h"

CF_IMPLEMENT_CLASS(CfPalette, CfGdiObject)

BOOL CfPalette::CreatePalette(const LOGPALETTE* pLogPalette) {
  // The test for a held palette comes first, so no second one is created that nobody would own.
  return m_hObject == nullptr && pLogPalette != nullptr && Attach(::CreatePalette(pLogPalette));
}

int CfPalette::GetEntryCount() const {
  WORD nCount = 0;
  if (m_hObject == nullptr || GetObjectA(m_hObject, sizeof(nCount), &nCount) == 0) return 0;
  return nCount;
}

UINT CfPalette::GetPaletteEntries(UINT nStartIndex, UINT nCount, PALETTEENTRY* pEntries) const {
  if (m_hObject == nullptr) return 0;
  return ::GetPaletteEntries(*this, nStartIndex, nCount, pEntries);
}

UINT CfPalette::SetPaletteEntries(UINT nStartIndex, UINT nCount, const PALETTEENTRY* pEntries) {
  if (m_hObject == nullptr) return 0;
  return ::SetPaletteEntries(*this, nStartIndex, nCount, pEntries);
}

UINT CfPalette::GetNearestPaletteIndex(COLORREF crColor) const {
  // Zero would be a valid index, so it can't mean failure.
  if (m_hObject == nullptr) return CLR_INVALID;
  return ::GetNearestPaletteIndex(*this, crColor);
}
