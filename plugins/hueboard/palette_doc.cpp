/*
 * Keeps the palette record of an open document, which the document owns. Loading builds a new
 * record from the file's bytes and OnNewDocument a fresh one; both put it in place through
 * SetPalette, which frees the one before. Saving writes the record's file image, and Insert System
 * Colors overwrites its colours from the screen's palette. The pointer is null until a record is
 * in place, so the code here tests it before use.
 */
#include "plugins/hueboard/palette_doc.h"

#include <new>
#include <utility>

#include "platform/afx/cf_app.h"
#include "platform/afx/cf_archive.h"
#include "platform/afx/cf_archive_exception.h"
#include "platform/afx/cf_cmd_ui.h"
#include "platform/afx/cf_window_dc.h"
#include "plugins/hueboard/core/palette_file.h"
#include "plugins/hueboard/core/rgb_palette.h"
#include "plugins/hueboard/resource.h"
#include "plugins/hueboard/zyr_render_view.h"

CF_IMPLEMENT_CREATABLE(CPaletteDoc, CZyrPluginDoc)

CF_BEGIN_MESSAGE_MAP(CPaletteDoc, CZyrPluginDoc)
CF_ON_COMMAND(ID_PALETTE_INSERT_SYSCOLORS, OnInsertSystemColors)
CF_ON_UPDATE_COMMAND_UI(ID_PALETTE_INSERT_SYSCOLORS, OnUpdateInsertSystemColors)
CF_END_MESSAGE_MAP()

namespace {

// Tells the user and refuses the file being loaded.
[[noreturn]] void RefuseColorFormat() {
  CfMessageBox("The palette has an invalid color format", MB_OK);
  CfThrowArchiveException(CfArchiveException::badIndex);
}

// TRUE when the screen maps colours through a system palette (8 bits a pixel).
BOOL ScreenHasSystemPalette() {
  CfClientDC dc(nullptr);
  return dc.GetSafeHdc() != nullptr && (dc.GetDeviceCaps(RASTERCAPS) & RC_PALETTE) != 0;
}

}  // namespace

CPaletteDoc::CPaletteDoc() : m_pPalette(nullptr) {}

CPaletteDoc::~CPaletteDoc() { delete m_pPalette; }

void CPaletteDoc::Serialize(CfArchive& ar) {
  CZyrPluginDoc::Serialize(ar);
  if (ar.IsStoring()) {
    const uint8_t* pImage = nullptr;
    size_t nImage = 0;
    const PaletteWriteResult image =
        m_pPalette != nullptr ? PaletteFileImage(*m_pPalette, &pImage, &nImage)
                              : PaletteWriteResult::NoPalette;
    if (image == PaletteWriteResult::NoPalette) {
      CfMessageBox("Error: no palette in memory!", MB_OK);
      AbandonSave();
    }
    // A record whose count its block does not hold is not saved over the file.
    if (image != PaletteWriteResult::Written) CfThrowArchiveException(CfArchiveException::badIndex);
    ar.Write(pImage, static_cast<UINT>(nImage));
    return;
  }
  // The old palette goes before the read, so a refused file leaves the document with none rather
  // than with another file's colours.
  SetPalette(nullptr);
  // The largest palette file the reader takes in full, and one byte to spare: the reader
  // ignores what follows the entries.
  uint8_t file[kPaletteHeaderSize + kPaletteEntrySize * kMaxPaletteColors + 1];
  // A shorter file leaves the rest of the buffer unset, so the reader is given nRead and not the
  // buffer's size.
  const UINT nRead = ar.ReadUpTo(file, sizeof file);
  ZorRgbPalette record;
  switch (ReadPaletteFile(file, nRead, &record)) {
    case PaletteReadResult::Loaded:
      break;
    case PaletteReadResult::InvalidColorFormat:
      RefuseColorFormat();
    case PaletteReadResult::OutOfMemory:
      throw std::bad_alloc();
  }
  SetPalette(new ZorRgbPalette(std::move(record)));
  UpdateAllViews(nullptr);
}

BOOL CPaletteDoc::OnNewDocument() {
  if (!CZyrPluginDoc::OnNewDocument()) return FALSE;
  ZorRgbPalette record = CreateRgbPalette(kMaxPaletteColors);
  if (!record) return FALSE;
  // A failed allocation stores null here, and the next line turns that into FALSE.
  SetPalette(new (std::nothrow) ZorRgbPalette(std::move(record)));
  return m_pPalette != nullptr;
}

// Takes ownership of pPalette, which may be null but not the record already held: that one is
// deleted before the pointer is stored.
void CPaletteDoc::SetPalette(ZorRgbPalette* pPalette) {
  delete m_pPalette;
  m_pPalette = pPalette;
}

void CPaletteDoc::OnInsertSystemColors() {
  if (m_pPalette == nullptr) return;
  CfView* pView = GetView(0);
  if (pView == nullptr) return;
  PALETTEENTRY entries[kMaxPaletteColors] = {};
  UINT nRead = 0;
  {
    // The inner block gives the DC back as soon as the entries are read, also on the early return.
    CfClientDC dc(pView);
    if (dc.GetSafeHdc() == nullptr) return;
    nRead = GetSystemPaletteEntries(dc, 0, kMaxPaletteColors, entries);
  }
  if (nRead == 0) return;  // no system palette on this screen
  int nColors = m_pPalette->count();
  // The smaller count wins: with 256 colours and 20 entries read, colours 0 to 19 change and the
  // other 236 stay.
  if (nColors > static_cast<int>(nRead)) nColors = static_cast<int>(nRead);
  for (int i = 0; i < nColors; ++i) {
    m_pPalette->SetColor(i, entries[i].peRed, entries[i].peGreen, entries[i].peBlue);
  }
  // The surface is reset before the views are told to update; the kind check is what makes the
  // cast valid.
  if (pView->IsKindOf(CF_CLASS(CZyrRenderView))) {
    static_cast<CZyrRenderView*>(pView)->ResetRenderSurface();
  }
  UpdateAllViews(nullptr);
}

void CPaletteDoc::OnUpdateInsertSystemColors(CfCmdUI* pCmdUI) {
  pCmdUI->Enable(m_pPalette != nullptr && ScreenHasSystemPalette());
}
