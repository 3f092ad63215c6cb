// CfPalette: a logical palette of the system (CreatePalette), selected into a device context
// with CfDC::SelectPalette and mapped to the screen's colours with CfDC::RealizePalette.
#pragma once

#include "platform/afx/cf_gdi_object.h"

class CF_API CfPalette : public CfGdiObject {
  CF_DECLARE_CLASS(CfPalette)

 public:
  // A palette of pLogPalette's entries (palVersion 0x300). Returns FALSE when the system
  // refused (no entries, more than 1024) or the object already holds a palette.
  BOOL CreatePalette(const LOGPALETTE* pLogPalette);
  // The number of entries; 0 without a palette.
  int GetEntryCount() const;
  // Copies nCount entries from nStartIndex on into pEntries. Returns the number copied; 0
  // without a palette or for a start beyond the last entry.
  UINT GetPaletteEntries(UINT nStartIndex, UINT nCount, PALETTEENTRY* pEntries) const;
  // Replaces nCount entries from nStartIndex on. Returns the number replaced (0 as above).
  UINT SetPaletteEntries(UINT nStartIndex, UINT nCount, const PALETTEENTRY* pEntries);
  // The index of the entry nearest to the colour; CLR_INVALID without a palette.
  UINT GetNearestPaletteIndex(COLORREF crColor) const;
  operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }  // NOLINT
};
