/*
 * Keeps a list of global memory blocks, one for each clipboard format, and serves them through an
 * embedded IDataObject. Every request goes through QueryGetData first, which looks the format up
 * in the owner's list and then checks the medium. Receivers get copies, so the source's own blocks
 * stay with it until they are replaced or emptied. DoDragDrop passes the same interface to the
 * system's drag loop and reduces the outcome to one drop effect.
 */
#include "platform/afx/cf_ole_data_source.h"

#include "platform/afx/cf_app.h"
#include "platform/afx/cf_global_memory.h"
#include "platform/afx/cf_system_calls.h"

CF_IMPLEMENT_CLASS(CfOleDataSource, CfCmdTarget)

namespace {

// The IDropSource of DoDragDrop: the drag goes on while a mouse button is held, and ends
// cancelled with Escape.
class CDropSource : public CfComInterface<IDropSource> {
 public:
  STDMETHODIMP QueryContinueDrag(BOOL fEscapePressed, DWORD grfKeyState) override {
    // Escape is tested first, so it cancels even when the button is released in the same call.
    if (fEscapePressed) return DRAGDROP_S_CANCEL;
    // Masking leaves out keys such as Shift: MK_LBUTTON | MK_SHIFT is 5 and keeps the drag going,
    // while MK_SHIFT alone leaves 0 and drops. With two buttons held, the drag ends when both are
    // up.
    return (grfKeyState & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0 ? DRAGDROP_S_DROP : S_OK;
  }
  STDMETHODIMP GiveFeedback(DWORD /*dwEffect*/) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

// An enumerator of the formats offered, each as global memory of the content.
class CFormatEnumerator final : public CfComInterface<IEnumFORMATETC> {
 public:
  CFormatEnumerator(std::vector<CLIPFORMAT> formats, size_t nNext)
      : m_formats(std::move(formats)), m_nNext(nNext) {}
  // Made for its callers alone: it goes with their last reference.
  STDMETHODIMP_(ULONG) Release() override {
    // The count is kept in a local because m_nRefs is gone once the object is deleted.
    LONG nRefs = --m_nRefs;
    if (nRefs == 0) delete this;
    return static_cast<ULONG>(nRefs);
  }
  STDMETHODIMP Next(ULONG nWanted, FORMATETC* pFormats, ULONG* pnFetched) override {
    ULONG nFetched = 0;
    // Stops at whichever ends first, the request or the list. With two formats and three wanted,
    // two are filled in, the count is 2 and the result is S_FALSE.
    for (; nFetched < nWanted && m_nNext < m_formats.size(); ++nFetched, ++m_nNext) {
      pFormats[nFetched] = {m_formats[m_nNext], nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    }
    if (pnFetched != nullptr) *pnFetched = nFetched;
    return nFetched == nWanted ? S_OK : S_FALSE;
  }
  STDMETHODIMP Skip(ULONG nCount) override {
    // The position may pass the end: from 1 in a list of two, skipping 3 gives 4 and S_FALSE. Next
    // then fetches nothing, and Reset goes back to the start.
    m_nNext += nCount;
    return m_nNext <= m_formats.size() ? S_OK : S_FALSE;
  }
  STDMETHODIMP Reset() override {
    m_nNext = 0;
    return S_OK;
  }
  STDMETHODIMP Clone(IEnumFORMATETC** ppEnum) override {
    *ppEnum = new CFormatEnumerator(m_formats, m_nNext);
    (*ppEnum)->AddRef();
    return S_OK;
  }

 private:
  std::vector<CLIPFORMAT> m_formats;
  size_t m_nNext;
};

// tymed is a set of bits, so a request that accepts several media passes as long as global memory
// is among them: TYMED_HGLOBAL | TYMED_ISTREAM is 5, and its bit 1 is set.
bool IsContentInGlobalMemory(const FORMATETC* pFormat) {
  return pFormat->dwAspect == DVASPECT_CONTENT && pFormat->lindex == -1 &&
         (pFormat->tymed & TYMED_HGLOBAL) != 0;
}

}  // namespace

CfOleDataSource::CfOleDataSource() : m_xDataObject(this) {}

CfOleDataSource::~CfOleDataSource() { Empty(); }

void CfOleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal) {
  // A format occurs at most once in the list, which lets Find stop at the first match. A replaced
  // block keeps its place, so the order of enumeration is that in which the formats were first
  // offered.
  for (Item& item : m_items) {
    if (item.cfFormat != cfFormat) continue;
    GlobalFree(item.hGlobal);
    item.hGlobal = hGlobal;
    return;
  }
  m_items.push_back({cfFormat, hGlobal});
}

BOOL CfOleDataSource::CacheData(CLIPFORMAT cfFormat, const void* pData, SIZE_T nSize) {
  HGLOBAL hGlobal = CfGlobalFromBytes(pData, nSize);
  if (hGlobal == nullptr) return FALSE;
  CacheGlobalData(cfFormat, hGlobal);
  return TRUE;
}

void CfOleDataSource::Empty() {
  for (Item& item : m_items) GlobalFree(item.hGlobal);
  m_items.clear();
}

DWORD CfOleDataSource::DoDragDrop(DWORD dwEffects) {
  CfApp* pApp = CfGetApp();
  // The drag loop needs OLE, which the application object initialises, so without an application
  // no drag is started.
  if (pApp == nullptr || !pApp->InitOle()) return DROPEFFECT_NONE;
  CDropSource source;
  DWORD dwEffect = DROPEFFECT_NONE;
  HRESULT hr = CfSysDoDragDrop(GetDataObject(), &source, dwEffects, &dwEffect);
  // The effect counts only after a real drop; a cancelled or failed drag gives DROPEFFECT_NONE
  // whatever dwEffect was left holding.
  return hr == DRAGDROP_S_DROP ? dwEffect : DROPEFFECT_NONE;
}

// The pointer is returned without an added reference, and it points into this object.
IDataObject* CfOleDataSource::GetDataObject() { return &m_xDataObject; }

const CfOleDataSource::Item* CfOleDataSource::Find(CLIPFORMAT cfFormat) const {
  for (const Item& item : m_items) {
    if (item.cfFormat == cfFormat) return &item;
  }
  return nullptr;
}

HGLOBAL CfOleDataSource::CopyOf(CLIPFORMAT cfFormat) const {
  const Item* pItem = Find(cfFormat);
  return pItem != nullptr ? CfGlobalCopy(pItem->hGlobal) : nullptr;
}

STDMETHODIMP CfOleDataSource::XDataObject::GetData(FORMATETC* pFormat, STGMEDIUM* pMedium) {
  HRESULT hr = QueryGetData(pFormat);
  if (hr != S_OK) return hr;
  HGLOBAL hCopy = m_pOwner->CopyOf(pFormat->cfFormat);
  // QueryGetData has already found the format, so a null here means that the copy could not be
  // made.
  if (hCopy == nullptr) return E_OUTOFMEMORY;
  pMedium->tymed = TYMED_HGLOBAL;
  pMedium->hGlobal = hCopy;
  pMedium->pUnkForRelease = nullptr;  // the receiver frees the copy
  return S_OK;
}

STDMETHODIMP CfOleDataSource::XDataObject::GetDataHere(FORMATETC* pFormat, STGMEDIUM* pMedium) {
  HRESULT hr = QueryGetData(pFormat);
  if (hr != S_OK) return hr;
  if (pMedium->tymed != TYMED_HGLOBAL) return DV_E_TYMED;
  const Item* pItem = m_pOwner->Find(pFormat->cfFormat);
  // The receiver's block is neither grown nor replaced. The item cannot be null, because
  // QueryGetData has just found it.
  if (GlobalSize(pMedium->hGlobal) < GlobalSize(pItem->hGlobal)) return STG_E_MEDIUMFULL;
  return CfGlobalCopyInto(pMedium->hGlobal, pItem->hGlobal) ? S_OK : E_OUTOFMEMORY;
}

STDMETHODIMP CfOleDataSource::XDataObject::QueryGetData(FORMATETC* pFormat) {
  if (pFormat == nullptr) return E_INVALIDARG;
  // The format is checked before the medium, so an unknown format gives DV_E_FORMATETC whatever
  // medium was asked for.
  if (m_pOwner->Find(pFormat->cfFormat) == nullptr) return DV_E_FORMATETC;
  return IsContentInGlobalMemory(pFormat) ? S_OK : DV_E_TYMED;
}

STDMETHODIMP CfOleDataSource::XDataObject::GetCanonicalFormatEtc(FORMATETC* pIn, FORMATETC* pOut) {
  if (pOut == nullptr) return E_INVALIDARG;
  *pOut = *pIn;
  // The blocks are handed out without regard to a target device, so the device is dropped and the
  // rest of the description stays as asked.
  pOut->ptd = nullptr;
  return DATA_S_SAMEFORMATETC;
}

STDMETHODIMP CfOleDataSource::XDataObject::SetData(FORMATETC* /*pFormat*/, STGMEDIUM* /*pMedium*/,
                                                   BOOL /*fRelease*/) {
  return E_NOTIMPL;  // a source offers; it takes nothing
}

STDMETHODIMP CfOleDataSource::XDataObject::EnumFormatEtc(DWORD dwDirection,
                                                         IEnumFORMATETC** ppEnum) {
  if (dwDirection != DATADIR_GET) return E_NOTIMPL;
  std::vector<CLIPFORMAT> formats;
  // The enumerator gets its own list of formats, so later calls of CacheData or Empty do not
  // change an enumeration under way.
  for (const Item& item : m_pOwner->m_items) formats.push_back(item.cfFormat);
  *ppEnum = new CFormatEnumerator(std::move(formats), 0);
  (*ppEnum)->AddRef();
  return S_OK;
}

STDMETHODIMP CfOleDataSource::XDataObject::DAdvise(FORMATETC* /*pFormat*/, DWORD /*advf*/,
                                                   IAdviseSink* /*pSink*/,
                                                   DWORD* /*pdwConnection*/) {
  return OLE_E_ADVISENOTSUPPORTED;
}

STDMETHODIMP CfOleDataSource::XDataObject::DUnadvise(DWORD /*dwConnection*/) {
  return OLE_E_ADVISENOTSUPPORTED;
}

STDMETHODIMP CfOleDataSource::XDataObject::EnumDAdvise(IEnumSTATDATA** /*ppEnum*/) {
  return OLE_E_ADVISENOTSUPPORTED;
}
