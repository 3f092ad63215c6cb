// The logical palette over the system's palette calls, on the session's screen (24 or 8 bits).
#include "plugins/hueboard/zor_logical_palette.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/afx/cf_window_dc.h"
#include "plugins/hueboard/core/rgb_palette.h"
#include "plugins/hueboard/testing/render_view_fixture.h"

namespace {

using Texts = std::vector<std::string>;
using LogicalPaletteTest = EditorTest;

// A record of nCount colours as the header says, never validated; the block has room for
// nCount entries (at most 300).
ZorRgbPalette Unchecked(int nCount, uint16_t nVersion = 1) {
  // The block is sized for 300 entries whatever nCount says, so a count above 256 is refused for
  // its value and not for lack of room.
  ZorRgbPalette record = ZorRgbPalette::Allocate(kPaletteHeaderSize + kPaletteEntrySize * 300);
  record.SetTag();
  record.InitHeader();
  record.SetCount(nCount);
  // Written straight into the block, and only the low eight bits of nVersion, so versions here
  // must stay below 256.
  record.data()[4] = static_cast<uint8_t>(nVersion);
  return record;
}

// Checks the session itself: the expectations on system colours further down depend on the screen
// really being what WINE_SCREEN_DEPTH says.
TEST(ScreenDepth, TheScreenIsAPaletteDeviceExactlyInTheEightBitSession) {
  CfClientDC screen(nullptr);
  PALETTEENTRY entries[256];
  UINT nSystem = GetSystemPaletteEntries(screen, 0, 256, entries);
  if (SessionDepth() == 8) {
    EXPECT_NE(screen.GetDeviceCaps(RASTERCAPS) & RC_PALETTE, 0);
    EXPECT_EQ(screen.GetDeviceCaps(BITSPIXEL), 8);
    EXPECT_EQ(screen.GetDeviceCaps(SIZEPALETTE), 256);
    EXPECT_EQ(nSystem, 256u);
  } else {
    EXPECT_EQ(screen.GetDeviceCaps(RASTERCAPS) & RC_PALETTE, 0);
    // At least 24, because a true-colour screen may report 32 bits per pixel.
    EXPECT_GE(screen.GetDeviceCaps(BITSPIXEL), 24);
    EXPECT_EQ(nSystem, 0u);
  }
}

TEST_F(LogicalPaletteTest, ConvertsEveryColourWithItsOwnSlotAndMakesTheHandleOnce) {
  // With 200 colours, fewer than the limit, the test can see the record's own count carried into
  // the logical palette and the handle.
  std::unique_ptr<ZorRgbPalette> pRecord(NewTestPalette(200));
  ZorLogicalPalette palette;
  EXPECT_EQ(palette.GetLogPalette(), nullptr);
  ASSERT_EQ(palette.Convert(pRecord.get(), FALSE), 0);
  const LOGPALETTE* pLog = palette.GetLogPalette();
  ASSERT_NE(pLog, nullptr);
  EXPECT_EQ(pLog->palVersion, 0x300);
  EXPECT_EQ(pLog->palNumEntries, 200);
  EXPECT_EQ(palette.GetColorCount(), 200);
  // The first, last and some middle entries; entry 199 is (199, 56, 195), as 37 * 199 = 7363
  // leaves 195 in a byte.
  for (int i : {0, 1, 99, 199}) {
    const PALETTEENTRY& entry = pLog->palPalEntry[i];
    EXPECT_EQ(RGB(entry.peRed, entry.peGreen, entry.peBlue),
              RGB(i, 255 - i, static_cast<uint8_t>(37 * i)));
    EXPECT_EQ(entry.peFlags, PC_NOCOLLAPSE);
  }
  HPALETTE hPalette = palette.GetPaletteHandle();
  ASSERT_NE(hPalette, nullptr);
  EXPECT_EQ(palette.GetPaletteHandle(), hPalette);
  PALETTEENTRY entries[256];
  // Asks for 256 entries so that the returned 200 is the palette's real size. Entry 150 is then
  // (150, 105, 174).
  ASSERT_EQ(GetPaletteEntries(hPalette, 0, 256, entries), 200u);
  EXPECT_EQ(RGB(entries[150].peRed, entries[150].peGreen, entries[150].peBlue),
            RGB(150, 105, static_cast<uint8_t>(37 * 150)));

  // A new conversion drops the old handle; a shorter record shrinks the logical palette.
  std::unique_ptr<ZorRgbPalette> pSmall(NewTestPalette(3));
  ASSERT_EQ(palette.Convert(pSmall.get(), FALSE), 0);
  // Checked before the next GetPaletteHandle, since a new palette could be given the same handle
  // value. The logical palette is fetched anew below because the conversion may have moved the
  // block pLog points to.
  EXPECT_EQ(GetObjectType(hPalette), 0u);  // deleted
  EXPECT_EQ(palette.GetLogPalette()->palNumEntries, 3);
  ASSERT_NE(palette.GetPaletteHandle(), nullptr);
  EXPECT_EQ(GetPaletteEntries(palette.GetPaletteHandle(), 0, 256, entries), 3u);
  EXPECT_EQ(m_host.m_messages, Texts{});
}

TEST_F(LogicalPaletteTest, RecordsThatCannotBeShownAreRefusedWithTheirMessages) {
  struct Case {
    const char* lpszName;
    int nCount;
    uint16_t nVersion;
    bool bTag;
    Texts messages;
  };
  // Only the count above 256 is reported in the messages; the other refusals show in the return
  // value alone.
  const Case cases[] = {
      {"count 0", 0, 1, true, {}},
      {"count 300", 300, 1, true, {"ZorRgbPalette contains >256 colors\n"}},
      {"version 0", 16, 0, true, {}},
      {"version 2", 16, 2, true, {}},
      {"no tag", 16, 1, false, {}},
  };
  for (const Case& c : cases) {
    m_host.m_messages.clear();
    ZorRgbPalette record = Unchecked(c.nCount, c.nVersion);
    // A single letter in the wrong case is enough to spoil the tag.
    if (!c.bTag) record.data()[0] = 'c';
    // A new object for each case, so that no handle or count carries over from the one before.
    ZorLogicalPalette palette;
    EXPECT_EQ(palette.Convert(&record, FALSE), 1) << c.lpszName;
    EXPECT_EQ(m_host.m_messages, c.messages) << c.lpszName;
  }
  m_host.m_messages.clear();
  ZorLogicalPalette palette;
  EXPECT_EQ(palette.Convert(nullptr, FALSE), 1);
  // A default record has no block and takes the same path as nullptr, hence the same message twice
  // below. The third message comes from asking for a handle when nothing was ever converted.
  ZorRgbPalette none;
  EXPECT_EQ(palette.Convert(&none, FALSE), 1);
  EXPECT_EQ(palette.GetPaletteHandle(), nullptr);
  EXPECT_EQ(m_host.m_messages, (Texts{"trying to extract palette from null-ZorRgbPalette\n",
                                      "trying to extract palette from null-ZorRgbPalette\n",
                                      "cannot create palette from null logical palette\n"}));
}

TEST_F(LogicalPaletteTest, AFailedCountCheckDropsTheHandleButKeepsTheEntries) {
  std::unique_ptr<ZorRgbPalette> pRecord(NewTestPalette(16));
  ZorLogicalPalette palette;
  ASSERT_EQ(palette.Convert(pRecord.get(), FALSE), 0);
  // The handle has to be made before the failing call, or there would be nothing to see deleted.
  HPALETTE hPalette = palette.GetPaletteHandle();
  ZorRgbPalette empty = Unchecked(0);
  EXPECT_EQ(palette.Convert(&empty, FALSE), 1);
  EXPECT_EQ(GetObjectType(hPalette), 0u);
  EXPECT_EQ(palette.GetColorCount(), 0);
  // Entry 15 is exactly (15, 240, 43), as 37 * 15 = 555 leaves 43. Finding 0 instead of 15 proves
  // that the count of 0 ends the search although 16 entries are still stored.
  EXPECT_EQ(palette.FindNearestIndex(15, 240, 43), 0);  // no entries of the last conversion
  EXPECT_EQ(palette.GetLogPalette()->palNumEntries, 16);
  // A refused version changes nothing at all.
  ASSERT_EQ(palette.Convert(pRecord.get(), FALSE), 0);
  // The failed count check deleted the earlier handle, so a new one is made here. Getting the same
  // one back after the refused version shows that this check comes before anything is dropped.
  hPalette = palette.GetPaletteHandle();
  ZorRgbPalette old = Unchecked(16, 0);
  EXPECT_EQ(palette.Convert(&old, FALSE), 1);
  EXPECT_EQ(palette.GetPaletteHandle(), hPalette);
  EXPECT_EQ(palette.GetColorCount(), 16);
}

TEST_F(LogicalPaletteTest, TheNearestIndexIsTheLowestOfEqualDistances) {
  ZorRgbPalette record = CreateRgbPalette(5);
  record.SetColor(0, 0, 0, 0);
  record.SetColor(1, 100, 100, 100);
  record.SetColor(2, 100, 100, 100);
  record.SetColor(3, 255, 0, 0);
  record.SetColor(4, 110, 100, 100);
  ZorLogicalPalette palette;
  // Without a logical palette the answer is 0, the same as a real match with entry 0.
  EXPECT_EQ(palette.FindNearestIndex(1, 2, 3), 0);  // nothing converted yet
  ASSERT_EQ(palette.Convert(&record, FALSE), 0);
  EXPECT_EQ(palette.FindNearestIndex(100, 100, 100), 1);
  // Red 104 is 16 from entries 1 and 2 and 36 from entry 4, so 1 wins as the lower of the equal
  // pair. Red 106 turns the distances round, and 4 wins.
  EXPECT_EQ(palette.FindNearestIndex(104, 100, 100), 1);
  EXPECT_EQ(palette.FindNearestIndex(106, 100, 100), 4);
  EXPECT_EQ(palette.FindNearestIndex(250, 30, 0), 3);
  // Components outside 0 to 255 are accepted and simply measured: black is the nearest at 3 * 2500
  // = 7500.
  EXPECT_EQ(palette.FindNearestIndex(-50, -50, -50), 0);
}

TEST_F(LogicalPaletteTest, SystemColoursTakeTheTwentyStaticEntriesWhereTheScreenHasThem) {
  CfClientDC screen(nullptr);
  // Zeroed because a screen without a palette fills in nothing.
  PALETTEENTRY system[256] = {};
  UINT nSystem = GetSystemPaletteEntries(screen, 0, 256, system);
  // 256 colours reach both static ranges; 16 reach only the lower one and show that the upper
  // range writes nothing past a short record.
  for (int nCount : {256, 16}) {
    std::unique_ptr<ZorRgbPalette> pRecord(NewTestPalette(nCount));
    ZorLogicalPalette palette;
    ASSERT_EQ(palette.Convert(pRecord.get(), TRUE), 0);
    const LOGPALETTE* pLog = palette.GetLogPalette();
    ASSERT_EQ(pLog->palNumEntries, nCount);
    for (int i = 0; i < nCount; ++i) {
      bool bStatic = (i < 10 || i >= 246) && nSystem == 256;
      const PALETTEENTRY& entry = pLog->palPalEntry[i];
      COLORREF crExpected = bStatic ? RGB(system[i].peRed, system[i].peGreen, system[i].peBlue)
                                    : RGB(i, 255 - i, static_cast<uint8_t>(37 * i));
      EXPECT_EQ(RGB(entry.peRed, entry.peGreen, entry.peBlue), crExpected) << nCount << " " << i;
      // Static entries bring the flags of the system palette with them, so PC_NOCOLLAPSE is
      // expected only of the record's own colours.
      if (!bStatic) {
        EXPECT_EQ(entry.peFlags, PC_NOCOLLAPSE);
      }
    }
  }
  // Makes sure the static branch was really tested in the 8-bit session, and that the other
  // sessions compared the record's colours throughout.
  EXPECT_EQ(nSystem, SessionDepth() == 8 ? 256u : 0u);
}

}  // namespace
