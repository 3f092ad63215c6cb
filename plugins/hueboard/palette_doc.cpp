#include "plugins/hueboard/palette_doc.h"

#include <cstring>
#include <new>
#include <utility>

#include "platform/afx/cf_app.h"
#include "platform/afx/cf_archive.h"
#include "platform/afx/cf_archive_exception.h"
#include "platform/afx/cf_cmd_ui.h"
#include "platform/afx/cf_window_dc.h"
#include "platform/bytes/little_endian.h"
#include "plugins/hueboard/core/rgb_palette.h"
#include "plugins/hueboard/resource.h"
#include "plugins/hueboard/zyr_render_view.h"

CF_IMPLEMENT_CREATABLE(CPaletteDoc, CZyrPluginDoc)

CF_BEGIN_MESSAGE_MAP(CPaletteDoc, CZyrPluginDoc)
CF_ON_COMMAND(ID_PALETTE_INSERT_SYSCOLORS, OnInsertSystemColors)
CF_ON_UPDATE_COMMAND_UI(ID_PALETTE_INSERT_SYSCOLORS, OnUpdateInsertSystemColors)
CF_END_MESSAGE_MAP()

namespace {

const char kTag[] = "CMAP";

// Tells the user and refuses the file being loaded.
[[noreturn]] void RefuseColorFormat() {
  CfMessageBox("The palette has an invalid color format", MB_OK);
  CfThrowArchiveException(CfArchiveException::badIndex);
}

// Reads nCount bytes; a file that ends before them is refused as a wrong color format.
void ReadOrRefuse(CfArchive& ar, void* pBuffer, UINT nCount) {
  try {
    ar.Read(pBuffer, nCount);
  } catch (const CfArchiveException& e) {
    if (e.m_cause != CfArchiveException::endOfFile) throw;
    RefuseColorFormat();
  }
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
    if (m_pPalette == nullptr) {
      CfMessageBox("Error: no palette in memory!", MB_OK);
      AbandonSave();
    }
    ar.Write(m_pPalette->data(), static_cast<UINT>(m_pPalette->ImageSize()));
    return;
  }
  SetPalette(nullptr);
  uint8_t header[kPaletteHeaderSize] = {};
  ReadOrRefuse(ar, header, 4);
  int32_t nCount = 0;
  if (std::memcmp(header, kTag, 4) == 0) {
    ReadOrRefuse(ar, header + 4, 8);
    nCount = static_cast<int32_t>(ReadLe32(header + 8));
  } else {
    ReadOrRefuse(ar, header + 4, 4);
    nCount = static_cast<int32_t>(ReadLe32(header + 4));
  }
  if (nCount < 1 || nCount > kMaxPaletteColors) RefuseColorFormat();
  ZorRgbPalette record =
      ZorRgbPalette::Allocate(kPaletteHeaderSize + kPaletteEntrySize * static_cast<size_t>(nCount));
  if (!record) throw std::bad_alloc();
  record.SetTag();
  record.InitHeader();
  record.SetCount(nCount);
  ReadOrRefuse(ar, record.data() + kPaletteHeaderSize,
               static_cast<UINT>(kPaletteEntrySize * static_cast<size_t>(nCount)));
  SetPalette(new ZorRgbPalette(std::move(record)));
  UpdateAllViews(nullptr);
}

BOOL CPaletteDoc::OnNewDocument() {
  if (!CZyrPluginDoc::OnNewDocument()) return FALSE;
  ZorRgbPalette record = CreateRgbPalette(kMaxPaletteColors);
  if (!record) return FALSE;
  SetPalette(new (std::nothrow) ZorRgbPalette(std::move(record)));
  return m_pPalette != nullptr;
}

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
    CfClientDC dc(pView);
    if (dc.GetSafeHdc() == nullptr) return;
    nRead = GetSystemPaletteEntries(dc, 0, kMaxPaletteColors, entries);
  }
  if (nRead == 0) return;  // no system palette on this screen
  int nColors = m_pPalette->count();
  if (nColors > static_cast<int>(nRead)) nColors = static_cast<int>(nRead);
  for (int i = 0; i < nColors; ++i) {
    m_pPalette->SetColor(i, entries[i].peRed, entries[i].peGreen, entries[i].peBlue);
  }
  if (pView->IsKindOf(CF_CLASS(CZyrRenderView))) {
    static_cast<CZyrRenderView*>(pView)->ResetRenderSurface();
  }
  UpdateAllViews(nullptr);
}

void CPaletteDoc::OnUpdateInsertSystemColors(CfCmdUI* pCmdUI) {
  pCmdUI->Enable(m_pPalette != nullptr && ScreenHasSystemPalette());
}
