// ZorLogicalPalette: a palette record (ZorRgbPalette) brought into the window system, as the
// logical palette and the palette handle made from it, so that an 8-bit screen can show the
// record's colours; and the nearest-colour question against the converted colours.
// Diagnostics go to the host's messages (ZyrAppendMessage), one line each.
#pragma once

#include <windows.h>

class ZorRgbPalette;

class ZorLogicalPalette {
 public:
  ZorLogicalPalette();
  // Frees the logical palette and deletes the palette handle.
  ~ZorLogicalPalette();
  ZorLogicalPalette(const ZorLogicalPalette&) = delete;
  ZorLogicalPalette& operator=(const ZorLogicalPalette&) = delete;

  // Rebuilds the logical palette from pRecord, each colour with PC_NOCOLLAPSE; with
  // bWithSystemColors, entries 0 to 9 and 246 to 255 come from the screen's system palette
  // instead (the record's colours fill only the entries it has). Returns 0; 1 for no record
  // (said in the messages), a tag other than "CMAP" or a version other than 1 (nothing
  // changed), a count above 256 (said) or of 0. From the count check on, the old palette
  // handle is gone and the count is kept even when the conversion fails.
  int Convert(const ZorRgbPalette* pRecord, BOOL bWithSystemColors);

  // The palette handle of the last conversion, made at the first call after it and kept;
  // nullptr (said in the messages) when there is no logical palette or the system refused.
  HPALETTE GetPaletteHandle();

  // The index of the converted entry nearest to the colour (sum of squared differences),
  // the lowest index of equal distances; 0 when there are no entries.
  int FindNearestIndex(int nRed, int nGreen, int nBlue) const;

  // The logical palette (nullptr before the first conversion) and the count of the last one.
  const LOGPALETTE* GetLogPalette() const { return m_pLogPalette; }
  int GetColorCount() const { return m_nColors; }

 private:
  LOGPALETTE* m_pLogPalette;  // owned, sized to the count of the last conversion
  HPALETTE m_hPalette;        // owned; nullptr until asked for after a conversion
  int m_nColors;              // the count of the last conversion
};
