// CfOleDataObject: the receiving side of data offered by a drop (or any IDataObject): which
// formats it has, and a copy of the data of one of them as global memory.
#pragma once

#include "platform/afx/cf_api.h"
#include "platform/afx/cf_object.h"

class CF_API CfOleDataObject : public CfObject {
  CF_DECLARE_CLASS(CfOleDataObject)

 public:
  CfOleDataObject();
  // Releases the object it holds.
  ~CfOleDataObject() override;
  CfOleDataObject(const CfOleDataObject&) = delete;
  CfOleDataObject& operator=(const CfOleDataObject&) = delete;

  // Holds pDataObject (released first: what it held before), with a reference of its own
  // when bAutoRelease, which Release and the destructor give back.
  void Attach(IDataObject* pDataObject, BOOL bAutoRelease = TRUE);
  // Lets the object go without releasing it. Returns it (nullptr when there was none).
  IDataObject* Detach();
  // Lets the object go, giving back the reference it took.
  void Release();
  IDataObject* GetIDataObject() const { return m_pDataObject; }

  // TRUE when the data is offered in the format as global memory.
  BOOL IsDataAvailable(CLIPFORMAT cfFormat) const;
  // The data of the format as global memory, which the caller frees (GlobalFree); nullptr
  // when the format is not offered or the data could not be had.
  HGLOBAL GetGlobalData(CLIPFORMAT cfFormat) const;

 private:
  IDataObject* m_pDataObject;
  BOOL m_bAutoRelease;
};
