// CPaletteView's drag and drop: colours and project objects out of the view and onto it.
#include <cstdint>
#include <cstdio>
#include <new>
#include <vector>

#include "host/zyrbase/dob_file.h"
#include "host/zyrbase/zyr_functions.h"
#include "platform/afx/cf_ole_data_object.h"
#include "platform/afx/cf_ole_data_source.h"
#include "plugins/hueboard/core/rgb_palette.h"
#include "plugins/hueboard/palette_view.h"

namespace {

// The formats' identifiers, the same for every view of the plug-in; 0 until the first view
// is shown.
CLIPFORMAT g_cfRgbColor = 0;
CLIPFORMAT g_cfProjectResource = 0;

// The two blocks, as laid out in global memory.
struct RgbColorBlock {
  int32_t nRed, nGreen, nBlue;
};
struct ProjectResourceBlock {
  uint32_t nObject;  // the address of a CDOb of the offering process
  uint32_t nProcessID;
};

// The offered block of the format, copied into *pBlock. Returns false when the format is not
// offered or its block is smaller than T.
template <typename T>
bool ReadBlock(CfOleDataObject* pDataObject, CLIPFORMAT cfFormat, T* pBlock) {
  if (cfFormat == 0) return false;
  HGLOBAL hData = pDataObject->GetGlobalData(cfFormat);
  if (hData == nullptr) return false;
  bool bRead = false;
  if (GlobalSize(hData) >= sizeof(T)) {
    if (const void* pData = GlobalLock(hData)) {
      *pBlock = *static_cast<const T*>(pData);
      GlobalUnlock(hData);
      bRead = true;
    }
  }
  GlobalFree(hData);
  return bRead;
}

// The colour offered as "Zor RGB Color", the low 8 bits of each component. Returns false
// when none is.
bool OfferedColor(CfOleDataObject* pDataObject, COLORREF* pColor) {
  RgbColorBlock block;
  if (!ReadBlock(pDataObject, g_cfRgbColor, &block)) return false;
  *pColor = RGB(block.nRed & 0xFF, block.nGreen & 0xFF, block.nBlue & 0xFF);
  return true;
}

// The palette or bitmap file object offered as "Zor Project Resource" by this process;
// nullptr when none is, another process offered it, or the object is of another kind.
CDOb* OfferedPaletteObject(CfOleDataObject* pDataObject) {
  ProjectResourceBlock block;
  if (!ReadBlock(pDataObject, g_cfProjectResource, &block)) return nullptr;
  if (block.nProcessID != GetCurrentProcessId() || block.nObject == 0) return nullptr;
  CDOb* pObject = reinterpret_cast<CDOb*>(static_cast<uintptr_t>(block.nObject));
  if (!pObject->IsFile()) return nullptr;
  CfString type = pObject->GetFileTypeName();
  return type == "Palette" || type == "Bitmap" ? pObject : nullptr;
}

// The whole file, read in binary. Returns false when it cannot be opened or read whole.
bool ReadWholeFile(const char* lpszPath, std::vector<uint8_t>* pBytes) {
  std::FILE* pFile = std::fopen(lpszPath, "rb");
  if (pFile == nullptr) return false;
  bool bRead = std::fseek(pFile, 0, SEEK_END) == 0;
  long nSize = bRead ? std::ftell(pFile) : -1;
  bRead = nSize >= 0 && std::fseek(pFile, 0, SEEK_SET) == 0;
  if (bRead) {
    pBytes->resize(static_cast<size_t>(nSize));
    bRead = std::fread(pBytes->data(), 1, pBytes->size(), pFile) == pBytes->size();
  }
  std::fclose(pFile);
  return bRead;
}

}  // namespace

void CPaletteView::OnInitialUpdate() {
  m_dropTarget.Register(this);
  g_cfProjectResource =
      static_cast<CLIPFORMAT>(RegisterClipboardFormatA(kZorProjectResourceFormat));
  g_cfRgbColor = static_cast<CLIPFORMAT>(RegisterClipboardFormatA(kZorRgbColorFormat));
  CZyrRenderView::OnInitialUpdate();
}

void CPaletteView::StartDrag(const hueboard::GridHit& hit) {
  CfOleDataSource source;
  ZorRgbPalette* pRecord = GetRecord();
  const uint8_t* pColor = pRecord->GetColor(hit.index);
  if (hit.over && pColor != nullptr) {
    // Each component sign-extended from its 8 bits, as the format has it.
    RgbColorBlock block = {static_cast<int8_t>(pColor[0]), static_cast<int8_t>(pColor[1]),
                           static_cast<int8_t>(pColor[2])};
    source.CacheData(g_cfRgbColor, &block, sizeof(block));
  }
  if (CDOb* pObject = ZyrGetObjectFromID(GetDocument()->GetObjectID())) {
    ProjectResourceBlock block = {static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pObject)),
                                  static_cast<uint32_t>(GetCurrentProcessId())};
    source.CacheData(g_cfProjectResource, &block, sizeof(block));
  }
  if (!source.IsEmpty()) source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
}

DWORD CPaletteView::OnDragOver(CfOleDataObject* pDataObject, DWORD dwKeyState, CfPoint point) {
  EndCapture();
  const hueboard::GridHit hit = HitTest(point);
  ZorRgbPalette* pRecord = GetRecord();
  COLORREF crColor;
  if (pRecord != nullptr && pRecord->GetColor(hit.index) != nullptr &&
      OfferedColor(pDataObject, &crColor)) {
    return DROPEFFECT_COPY;
  }
  if (OfferedPaletteObject(pDataObject) != nullptr) return DROPEFFECT_MOVE;
  return CZyrRenderView::OnDragOver(pDataObject, dwKeyState, point);
}

BOOL CPaletteView::OnDrop(CfOleDataObject* pDataObject, DWORD dropEffect, CfPoint point) {
  EndCapture();
  const hueboard::GridHit hit = HitTest(point);
  ZorRgbPalette* pRecord = GetRecord();
  COLORREF crColor;
  if (pRecord != nullptr && OfferedColor(pDataObject, &crColor)) {
    int nSet = 0;
    if (hit.index >= 0 && Selection().Contains(hit.index)) {
      nSet = ColorSelection(crColor);
    } else if (pRecord->GetColor(hit.index) != nullptr) {
      pRecord->SetColor(hit.index, GetRValue(crColor), GetGValue(crColor), GetBValue(crColor));
      nSet = 1;
    }
    if (nSet > 0) {
      ColorsChanged();
      return TRUE;
    }
  }
  CDOb* pObject = OfferedPaletteObject(pDataObject);
  if (pObject != nullptr && LoadPaletteFromObject(pObject) == 0) return TRUE;
  return CZyrRenderView::OnDrop(pDataObject, dropEffect, point);
}

int CPaletteView::LoadPaletteFromObject(CDOb* pObject) {
  if (pObject == nullptr || !pObject->IsFile() || GetDocument() == nullptr) return 1;
  CDObFile* pFile = static_cast<CDObFile*>(pObject);
  CfString path;
  if (pFile->GetFileTypeName() != "Bitmap") {
    path = pFile->m_strSourceFilename;
    ZyrFilenameRelToAbs(path);
  } else {
    // The palette that the bitmap's compiler leaves beside the compiled bitmap.
    pFile->SetTargetFilename();
    path = pFile->m_strTargetFilename + ".PAL";
  }
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, &bytes) || bytes.size() < kPaletteHeaderSize) return 1;
  if (!IsValidRgbPalette(bytes.data(), bytes.size())) return 1;
  ZorRgbPalette* pRecord =
      new (std::nothrow) ZorRgbPalette(ZorRgbPalette::FromImage(bytes.data(), bytes.size()));
  if (pRecord == nullptr || !*pRecord) {
    delete pRecord;
    return 1;
  }
  GetDocument()->SetPalette(pRecord);
  ColorsChanged();
  return 0;
}
