// The palette document: new palettes, both file layouts, refused files, saving, and the
// system colours (on the session's screen, 24 or 8 bits).
#include "plugins/hueboard/palette_doc.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/afx/cf_cmd_ui.h"
#include "platform/afx/cf_window_dc.h"
#include "plugins/hueboard/core/rgb_palette.h"
#include "plugins/hueboard/resource.h"
#include "plugins/hueboard/testing/render_view_fixture.h"

namespace {

using Texts = std::vector<std::string>;

// The first of the two messages a refused file brings; the second names the file.
const char kInvalid[] = "The palette has an invalid color format";

// The four bytes of a 32-bit number, lowest first, so 257 gives 01 01 00 00. The shift works on
// the unsigned value, so -1 gives four FF bytes.
std::string Le32(int32_t nValue) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i)
    bytes[i] = static_cast<char>((static_cast<uint32_t>(nValue) >> (8 * i)) & 0xFF);
  return bytes;
}

// nCount entries whose bytes count up from nFirst, spare bytes included.
std::string Entries(int nCount, int nFirst = 1) {
  std::string bytes;
  // The cast keeps the low 8 bits, so the bytes wrap to 0 after 255: 256 entries run through all
  // byte values four times. With nFirst 200 a single entry is 200, 201, 202 and a spare byte of
  // 203, which shows whether a save keeps the spare byte.
  for (int i = 0; i < 4 * nCount; ++i) bytes += static_cast<char>(nFirst + i);
  return bytes;
}

// The 12-byte header: tag, 16-bit version, 16-bit reserved word and 32-bit count, low bytes first.
// The defaults are the values a save writes, so the same call builds both input files and expected
// results.
std::string Current(int32_t nCount, uint16_t nVersion = 1, uint16_t nReserved = 0) {
  std::string header("CMAP");
  header += static_cast<char>(nVersion & 0xFF);
  header += static_cast<char>(nVersion >> 8);
  header += static_cast<char>(nReserved & 0xFF);
  header += static_cast<char>(nReserved >> 8);
  return header + Le32(nCount);
}

// The older header is 8 bytes: the count follows the tag directly, with no version or reserved
// word.
std::string Older(int32_t nCount) { return "RIFF" + Le32(nCount); }

class PaletteDocTest : public EditorTest {
 protected:
  // The unique_ptr below deletes the document, so the document must not delete itself as well.
  PaletteDocTest() { m_pDoc->m_bAutoDelete = FALSE; }

  // Saves under a fixed name and reads the file back, so a test can first place an old file there
  // and see what becomes of it. The text for a failed save can't be mistaken for a palette image,
  // which begins with CMAP.
  std::string Saved() {
    std::string path = File("saved.pal");
    if (!m_pDoc->OnSaveDocument(path.c_str())) return "(not saved)";
    return Read("saved.pal");
  }

  std::unique_ptr<CPaletteDoc> m_pDoc{new CPaletteDoc};
};

TEST_F(PaletteDocTest, ANewPaletteIs256BlackColoursSavedAs1036Bytes) {
  ASSERT_TRUE(m_pDoc->OnNewDocument());
  ASSERT_NE(m_pDoc->m_pPalette, nullptr);
  EXPECT_EQ(m_pDoc->m_pPalette->count(), 256);
  EXPECT_FALSE(m_pDoc->IsModified());
  Write("saved.pal", "an older file, to be replaced");
  std::string saved = Saved();
  // 12 header bytes and 4 for each of the 256 entries; the 1024 entry bytes are all zero, spare
  // bytes included.
  EXPECT_EQ(saved.size(), 1036u);
  EXPECT_EQ(saved, Current(256) + std::string(1024, '\0'));
  EXPECT_EQ(Files(), 1u);  // no temporary file left
  EXPECT_EQ(m_app.Texts(), Texts{});
}

TEST_F(PaletteDocTest, BothLayoutsLoadAndSaveAsTheCurrentOne) {
  struct Case {
    const char* lpszName;
    std::string file;
    std::string saved;
  };
  // Saving normalises the header: version 0 becomes 1, reserved 7 becomes 0, and bytes past the
  // counted entries are dropped. The entries must come through byte for byte. Counts 1 and 256 are
  // the ends of the accepted range.
  const Case cases[] = {
      {"older layout, 16 colours", Older(16) + Entries(16), Current(16) + Entries(16)},
      {"version 0", Current(3, 0) + Entries(3), Current(3) + Entries(3)},
      {"reserved 7", Current(3, 1, 7) + Entries(3), Current(3) + Entries(3)},
      {"bytes after the entries", Current(2) + Entries(2) + "tail", Current(2) + Entries(2)},
      {"1 colour", Current(1) + Entries(1, 200), Current(1) + Entries(1, 200)},
      {"256 colours", Current(256) + Entries(256), Current(256) + Entries(256)},
  };
  // One document loads every case, so each load also has to replace the record of the case before.
  for (const Case& c : cases) {
    Write("in.pal", c.file);
    ASSERT_TRUE(m_pDoc->OnOpenDocument(File("in.pal").c_str())) << c.lpszName;
    ASSERT_NE(m_pDoc->m_pPalette, nullptr);
    EXPECT_EQ(m_pDoc->m_pPalette->version(), 1);
    EXPECT_EQ(m_pDoc->m_pPalette->reserved(), 0);
    EXPECT_EQ(Saved(), c.saved) << c.lpszName;
  }
  // Relies on the 256-colour case being the last in the table, as its record is still loaded here.
  // The 16-colour save that follows goes over this larger file and must leave 12 + 64 = 76 bytes,
  // with nothing of the old 1036 behind them.
  EXPECT_EQ(Saved().size(), 12u + 4 * 256);
  Write("in.pal", Older(16) + Entries(16));
  ASSERT_TRUE(m_pDoc->OnOpenDocument(File("in.pal").c_str()));
  EXPECT_EQ(Saved().size(), 76u);
  EXPECT_EQ(m_app.Texts(), Texts{});
}

TEST_F(PaletteDocTest, FilesWithoutAUsableCountAreRefusedAndLeaveNoRecord) {
  struct Case {
    const char* lpszName;
    std::string file;
  };
  // The cases with 257 and 300 carry all their entries, so the count alone is the reason to refuse
  // them. Count 16 with 15 entries has 60 of the 64 bytes needed. The cut header is given its
  // length, 6, because a plain literal would end at its zero byte.
  const Case cases[] = {
      {"count 0", Current(0)},
      {"count 257", Current(257) + Entries(257)},
      {"count -1", Current(-1) + Entries(4)},
      {"older layout, count 0", Older(0) + Entries(4)},
      {"older layout, count 300", Older(300) + Entries(300)},
      {"fewer entries than the count", Current(16) + Entries(15)},
      {"a header cut short", std::string("CMAP\x01\x00", 6)},
      {"an empty file", std::string()},
  };
  for (const Case& c : cases) {
    // Each case starts with a record, so the null pointer below shows that the failed load removed
    // it. Clearing the boxes makes the count of two belong to this case alone.
    ASSERT_TRUE(m_pDoc->OnNewDocument());
    m_app.m_boxes.clear();
    Write("bad.pal", c.file);
    EXPECT_FALSE(m_pDoc->OnOpenDocument(File("bad.pal").c_str())) << c.lpszName;
    EXPECT_EQ(m_pDoc->m_pPalette, nullptr) << c.lpszName;
    ASSERT_EQ(m_app.Texts().size(), 2u) << c.lpszName;
    EXPECT_EQ(m_app.Texts()[0], kInvalid);
    // The mask keeps only the button bits of the type, so the icon is not checked.
    EXPECT_EQ(m_app.m_boxes[0].nType & MB_TYPEMASK, static_cast<UINT>(MB_OK));
    EXPECT_EQ(m_app.Texts()[1], "The file \"" + File("bad.pal") +
                                    "\" holds a value out of range. The document was not opened.");
  }
}

TEST_F(PaletteDocTest, SavingWithoutARecordSaysSoAndKeepsTheOldFile) {
  Write("saved.pal", Current(1) + Entries(1));
  // The document has had neither a new palette nor a load, so there is no record to save.
  EXPECT_EQ(Saved(), "(not saved)");
  EXPECT_EQ(m_app.Texts(), Texts{"Error: no palette in memory!"});
  EXPECT_EQ(m_app.m_boxes[0].nType & MB_TYPEMASK, static_cast<UINT>(MB_OK));
  EXPECT_EQ(Read("saved.pal"), Current(1) + Entries(1));
  EXPECT_EQ(Files(), 1u);
}

// A palette file that is read-only (the attribute; under Wine a file without write bits, as
// after chmod 444) is not saved over: the message says so and the file stays as it was.
TEST_F(PaletteDocTest, AReadOnlyFileIsNotSavedOverAndTheMessageSaysSo) {
  Write("saved.pal", Current(1) + Entries(1));
  // Set after the file is written, since the attribute would stop the test's own write too.
  ASSERT_TRUE(SetFileAttributesA(File("saved.pal").c_str(), FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(m_pDoc->OnNewDocument());
  // A new document is unmodified; the flag is set so that the check below can show a failed save
  // leaves it on.
  m_pDoc->SetModifiedFlag();
  EXPECT_EQ(Saved(), "(not saved)");
  EXPECT_EQ(m_app.Texts(), Texts{"The file \"" + File("saved.pal") +
                                 "\" cannot be saved: the file is read-only."});
  EXPECT_TRUE(m_pDoc->IsModified());
  // Windows does not delete a file that has the read-only attribute, so it is taken off again.
  SetFileAttributesA(File("saved.pal").c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(Read("saved.pal"), Current(1) + Entries(1));
  EXPECT_EQ(Files(), 1u);
}

TEST_F(PaletteDocTest, ALoadUpdatesEveryViewWithTheNewRecord) {
  ASSERT_TRUE(m_pDoc->OnNewDocument());
  ShownView shown(CF_CLASS(CTestRenderView), m_pDoc.get());
  auto* pView = static_cast<CTestRenderView*>(shown.m_pView);
  ASSERT_NE(pView, nullptr);
  EXPECT_EQ(pView->m_pRgbPalette, m_pDoc->m_pPalette);
  // Showing the view may already have updated it, so the load is measured against this number.
  int nUpdates = pView->m_nUpdates;
  Write("in.pal", Current(2) + Entries(2));
  ASSERT_TRUE(m_pDoc->OnOpenDocument(File("in.pal").c_str()));
  EXPECT_GT(pView->m_nUpdates, nUpdates);
  // The load frees the old record, so a view still holding the earlier pointer would read freed
  // memory.
  EXPECT_EQ(pView->m_pRgbPalette, m_pDoc->m_pPalette);
  EXPECT_EQ(pView->m_pRgbPalette->count(), 2);
}

// What the update handler of a command says.
class EnableRecord : public CfCmdUI {
 public:
  void Enable(BOOL bOn) override { m_nEnabled = bOn ? 1 : 0; }
  // Stays -1 when no handler calls Enable, which tells a missing handler from a disabled command
  // (0).
  int m_nEnabled = -1;
};

int InsertEnabled(CPaletteDoc* pDoc) {
  EnableRecord item;
  item.m_nID = ID_PALETTE_INSERT_SYSCOLORS;
  item.DoUpdate(pDoc, FALSE);
  return item.m_nEnabled;
}

TEST_F(PaletteDocTest, InsertSystemColorsIsEnabledWithARecordOnAPaletteScreen) {
  EXPECT_EQ(InsertEnabled(m_pDoc.get()), 0);
  ASSERT_TRUE(m_pDoc->OnNewDocument());
  EXPECT_EQ(InsertEnabled(m_pDoc.get()), SessionDepth() == 8 ? 1 : 0);
  m_pDoc->SetPalette(nullptr);
  EXPECT_EQ(InsertEnabled(m_pDoc.get()), 0);
}

TEST_F(PaletteDocTest, InsertSystemColorsTakesTheScreensPaletteWithoutMarkingTheDocument) {
  // With 16 entries only the first 16 system colours are taken and the count stays as it was; both
  // states of the modified flag must survive the command.
  for (int nCount : {256, 16}) {
    for (BOOL bModified : {FALSE, TRUE}) {
      m_pDoc->SetPalette(NewTestPalette(nCount));
      m_pDoc->SetModifiedFlag(bModified);
      ShownView shown(CF_CLASS(CTestRenderView), m_pDoc.get());
      auto* pView = static_cast<CTestRenderView*>(shown.m_pView);
      ASSERT_NE(pView, nullptr);
      int nUpdates = pView->m_nUpdates;
      // A copy of the bytes, because the command changes the record in place.
      std::string before(reinterpret_cast<const char*>(m_pDoc->m_pPalette->data()),
                         m_pDoc->m_pPalette->size());
      PALETTEENTRY system[256] = {};
      // Returns 0 on a screen without a system palette, which the 24-bit branch below expects.
      UINT nSystem = GetSystemPaletteEntries(CfClientDC(pView), 0, 256, system);

      // The handler is protected, so the command goes through the message map as it would from the
      // menu.
      ASSERT_TRUE(m_pDoc->OnCmdMsg(ID_PALETTE_INSERT_SYSCOLORS, kCfCommand, nullptr));
      EXPECT_EQ(m_pDoc->IsModified(), bModified);
      ASSERT_EQ(m_pDoc->m_pPalette->count(), nCount);
      EXPECT_EQ(m_pDoc->m_pPalette->size(), 12u + 4 * nCount);
      if (SessionDepth() == 8) {
        ASSERT_EQ(nSystem, 256u);
        for (int i = 0; i < nCount; ++i) {
          const uint8_t* pColor = m_pDoc->m_pPalette->GetColor(i);
          EXPECT_EQ(RGB(pColor[0], pColor[1], pColor[2]),
                    RGB(system[i].peRed, system[i].peGreen, system[i].peBlue))
              << nCount << " " << i;
          EXPECT_EQ(pColor[3], 0);
        }
        // The view is new in each round, so its count starts afresh and 1 means a single rebuild
        // of the surface.
        EXPECT_EQ(pView->m_nResets, 1);
        EXPECT_GT(pView->m_nUpdates, nUpdates);
      } else {
        EXPECT_EQ(nSystem, 0u);  // no system palette: nothing changes
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(m_pDoc->m_pPalette->data()),
                              m_pDoc->m_pPalette->size()),
                  before);
        EXPECT_EQ(pView->m_nResets, 0);
      }
    }
  }
}

TEST_F(PaletteDocTest, InsertSystemColorsWithoutRecordOrViewDoesNothing) {
  // TRUE says that the command found its handler, even though there was nothing to change.
  EXPECT_TRUE(m_pDoc->OnCmdMsg(ID_PALETTE_INSERT_SYSCOLORS, kCfCommand, nullptr));
  EXPECT_EQ(m_pDoc->m_pPalette, nullptr);
  m_pDoc->SetPalette(NewTestPalette());
  ASSERT_TRUE(m_pDoc->OnCmdMsg(ID_PALETTE_INSERT_SYSCOLORS, kCfCommand, nullptr));
  const uint8_t* pColor = m_pDoc->m_pPalette->GetColor(5);
  // Entry 5 still has its test palette colour: with a record but no view there is no window
  // through which to read the system palette.
  EXPECT_EQ(RGB(pColor[0], pColor[1], pColor[2]), RGB(5, 250, 185));
}

}  // namespace
