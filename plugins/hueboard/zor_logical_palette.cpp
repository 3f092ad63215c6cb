/*
 * Copies a record's colours into a LOGPALETTE, from which the GDI palette is made on first
 * request, and searches the same entries for the nearest colour. Convert comes first: without its
 * entries there is no handle and the search answers 0. It also drops the old handle, so that the
 * next request builds one from the new colours.
 */
#include "plugins/hueboard/zor_logical_palette.h"

#include <cstdlib>

#include "host/zyrbase/zyr_functions.h"
#include "platform/afx/cf_string.h"
#include "plugins/hueboard/core/rgb_palette.h"

namespace {

// The system palette's fixed entries: the first ten and the last ten of 256.
constexpr int kStaticColors = 10;
constexpr int kSystemPaletteSize = 256;

}  // namespace

ZorLogicalPalette::ZorLogicalPalette()
    : m_pLogPalette(nullptr), m_hPalette(nullptr), m_nColors(0) {}

ZorLogicalPalette::~ZorLogicalPalette() {
  if (m_hPalette != nullptr) DeleteObject(m_hPalette);
  std::free(m_pLogPalette);
}

int ZorLogicalPalette::Convert(const ZorRgbPalette* pRecord, BOOL bWithSystemColors) {
  if (pRecord == nullptr || !*pRecord) {
    ZyrAppendMessage("trying to extract palette from null-ZorRgbPalette\n");
    return 1;
  }
  if (!pRecord->HasTag() || pRecord->version() != 1) return 1;
  if (m_hPalette != nullptr) {
    DeleteObject(m_hPalette);
    m_hPalette = nullptr;
  }
  // Stored before the checks, so after a refused count m_nColors can differ from palNumEntries of
  // the entries still held.
  m_nColors = pRecord->count();
  if (m_nColors > kMaxPaletteColors) {
    CfString message;
    message.Format("ZorRgbPalette contains >%d colors\n", kMaxPaletteColors);
    ZyrAppendMessage(message);
    return 1;
  }
  if (m_nColors <= 0) return 1;

  // LOGPALETTE already contains one entry, so 256 colours add 255.
  size_t nBytes = sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * static_cast<size_t>(m_nColors - 1);
  // Kept apart from the member because a failed realloc leaves the old block allocated and still
  // owned. Success may move it, so pointers from GetLogPalette do not outlive a conversion.
  void* pGrown = std::realloc(m_pLogPalette, nBytes);
  if (pGrown == nullptr) return 1;
  m_pLogPalette = static_cast<LOGPALETTE*>(pGrown);
  m_pLogPalette->palVersion = 0x300;
  m_pLogPalette->palNumEntries = static_cast<WORD>(m_nColors);
  for (int i = 0; i < m_nColors; ++i) {
    const uint8_t* pColor = pRecord->GetColor(i);  // nothing for an entry the block lacks
    PALETTEENTRY& entry = m_pLogPalette->palPalEntry[i];
    entry.peRed = pColor != nullptr ? pColor[0] : 0;
    entry.peGreen = pColor != nullptr ? pColor[1] : 0;
    entry.peBlue = pColor != nullptr ? pColor[2] : 0;
    // Asks for a system palette slot of its own instead of a match with a colour already there.
    entry.peFlags = PC_NOCOLLAPSE;
  }
  if (bWithSystemColors) {
    PALETTEENTRY system[kSystemPaletteSize] = {};
    HDC hScreen = GetDC(nullptr);
    UINT nLow = 0;
    UINT nHigh = 0;
    if (hScreen != nullptr) {
      // Both calls return 0 on a screen without a palette, and the record's colours then stay.
      nLow = GetSystemPaletteEntries(hScreen, 0, kStaticColors, system);
      nHigh = GetSystemPaletteEntries(hScreen, kSystemPaletteSize - kStaticColors, kStaticColors,
                                      system + kSystemPaletteSize - kStaticColors);
      ReleaseDC(nullptr, hScreen);
    }
    for (int i = 0; i < m_nColors; ++i) {
      bool bLow = i < kStaticColors && static_cast<UINT>(i) < nLow;
      bool bHigh = i >= kSystemPaletteSize - kStaticColors &&
                   static_cast<UINT>(i - (kSystemPaletteSize - kStaticColors)) < nHigh;
      // The whole entry is copied, flags included, so PC_NOCOLLAPSE goes. With 16 colours only
      // entries 0 to 9 are replaced; 246 and up need a longer record.
      if (bLow || bHigh) m_pLogPalette->palPalEntry[i] = system[i];
    }
  }
  return 0;
}

HPALETTE ZorLogicalPalette::GetPaletteHandle() {
  if (m_hPalette != nullptr) return m_hPalette;
  if (m_pLogPalette == nullptr) {
    ZyrAppendMessage("cannot create palette from null logical palette\n");
    return nullptr;
  }
  m_hPalette = CreatePalette(m_pLogPalette);
  if (m_hPalette == nullptr) ZyrAppendMessage("cannot create palette from logical palette\n");
  return m_hPalette;
}

int ZorLogicalPalette::FindNearestIndex(int nRed, int nGreen, int nBlue) const {
  if (m_pLogPalette == nullptr) return 0;
  // The smaller count holds after a refused conversion: 16 entries and a count of 300 search 16, a
  // count of 0 searches none.
  int nEntries =
      m_nColors < m_pLogPalette->palNumEntries ? m_nColors : m_pLogPalette->palNumEntries;
  int nBest = 0;
  long nBestDistance = -1;
  for (int i = 0; i < nEntries; ++i) {
    const PALETTEENTRY& entry = m_pLogPalette->palPalEntry[i];
    long dr = entry.peRed - nRed;
    long dg = entry.peGreen - nGreen;
    long db = entry.peBlue - nBlue;
    long nDistance = dr * dr + dg * dg + db * db;
    // The strict comparison keeps the first of equal distances; -1 marks that no entry has been
    // measured yet.
    if (nBestDistance < 0 || nDistance < nBestDistance) {
      nBest = i;
      nBestDistance = nDistance;
    }
  }
  return nBest;
}
