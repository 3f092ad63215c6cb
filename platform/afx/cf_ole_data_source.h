// CfOleDataSource: data offered to a drop (or to anyone holding its IDataObject) in one or
// more clipboard formats, each as a block of global memory. Formats of the program's own are
// registered by name with the system (RegisterClipboardFormatA) by both sides.
//
//   CfOleDataSource source;
//   source.CacheData(cfRgbColor, &color, sizeof(color));
//   if (!source.IsEmpty()) source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE);
//
// The object must outlive every user of its interface: the users of DoDragDrop are done when
// it returns.
#pragma once

#include <vector>

#include "platform/afx/cf_api.h"
#include "platform/afx/cf_cmd_target.h"
#include "platform/afx/cf_com_interface.h"

class CF_API CfOleDataSource : public CfCmdTarget {
  CF_DECLARE_CLASS(CfOleDataSource)

 public:
  CfOleDataSource();
  // Frees the data offered.
  ~CfOleDataSource() override;
  CfOleDataSource(const CfOleDataSource&) = delete;
  CfOleDataSource& operator=(const CfOleDataSource&) = delete;

  // Offers hGlobal, which the source then owns, as the data of the format (replacing what it
  // offered in that format before).
  void CacheGlobalData(CLIPFORMAT cfFormat, HGLOBAL hGlobal);
  // Offers a copy of nSize bytes at pData in the format. Returns FALSE when no memory could
  // be had.
  BOOL CacheData(CLIPFORMAT cfFormat, const void* pData, SIZE_T nSize);
  // TRUE while nothing is offered.
  BOOL IsEmpty() const { return m_items.empty(); }
  // Frees everything offered.
  void Empty();

  // Runs the system's drag loop with the data until the user drops (releases the button) or
  // cancels (Escape); dwEffects are the effects allowed (DROPEFFECT_COPY, ...). Returns the
  // effect the target chose; DROPEFFECT_NONE when cancelled, refused, or OLE could not be
  // initialised.
  DWORD DoDragDrop(DWORD dwEffects);

  // The source's IDataObject: what a drop target receives.
  IDataObject* GetDataObject();

  struct Item {
    CLIPFORMAT cfFormat;
    HGLOBAL hGlobal;
  };

 private:
  // A copy of the data offered in the format (the caller frees it); nullptr when none is.
  HGLOBAL CopyOf(CLIPFORMAT cfFormat) const;
  // The item of the format; nullptr when none.
  const Item* Find(CLIPFORMAT cfFormat) const;

  // Its life is the source's.
  class XDataObject : public CfComInterface<IDataObject> {
   public:
    explicit XDataObject(CfOleDataSource* pOwner) : m_pOwner(pOwner) {}
    STDMETHODIMP GetData(FORMATETC* pFormat, STGMEDIUM* pMedium) override;
    STDMETHODIMP GetDataHere(FORMATETC* pFormat, STGMEDIUM* pMedium) override;
    STDMETHODIMP QueryGetData(FORMATETC* pFormat) override;
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC* pIn, FORMATETC* pOut) override;
    STDMETHODIMP SetData(FORMATETC* pFormat, STGMEDIUM* pMedium, BOOL fRelease) override;
    STDMETHODIMP EnumFormatEtc(DWORD dwDirection, IEnumFORMATETC** ppEnum) override;
    STDMETHODIMP DAdvise(FORMATETC* pFormat, DWORD advf, IAdviseSink* pSink,
                         DWORD* pdwConnection) override;
    STDMETHODIMP DUnadvise(DWORD dwConnection) override;
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA** ppEnum) override;

   private:
    CfOleDataSource* m_pOwner;
  };

  std::vector<Item> m_items;
  XDataObject m_xDataObject;
};
