/*
 * Wraps an IDataObject and asks it for one kind of data only: content held in global memory.
 * m_bAutoRelease records whether a reference was taken in Attach, and Release gives back only such
 * a reference. With nothing attached, the queries answer FALSE or nullptr.
 */
#include "platform/afx/cf_ole_data_object.h"

#include "platform/afx/cf_global_memory.h"
#include "platform/afx/cf_system_calls.h"

CF_IMPLEMENT_CLASS(CfOleDataObject, CfObject)

namespace {

FORMATETC ContentInGlobalMemory(CLIPFORMAT cfFormat) {
  return {cfFormat, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

}  // namespace

CfOleDataObject::CfOleDataObject() : m_pDataObject(nullptr), m_bAutoRelease(FALSE) {}

CfOleDataObject::~CfOleDataObject() { Release(); }

void CfOleDataObject::Attach(IDataObject* pDataObject, BOOL bAutoRelease) {
  Release();
  m_pDataObject = pDataObject;
  m_bAutoRelease = bAutoRelease && pDataObject != nullptr;
  if (m_bAutoRelease) pDataObject->AddRef();
}

IDataObject* CfOleDataObject::Detach() {
  IDataObject* pDataObject = m_pDataObject;
  m_pDataObject = nullptr;
  m_bAutoRelease = FALSE;
  return pDataObject;
}

void CfOleDataObject::Release() {
  // Read before Detach, which clears the flag along with the pointer. The flag is set only with a
  // non-null pointer, so it also guards the call below.
  BOOL bAutoRelease = m_bAutoRelease;
  IDataObject* pDataObject = Detach();
  if (bAutoRelease) pDataObject->Release();
}

BOOL CfOleDataObject::IsDataAvailable(CLIPFORMAT cfFormat) const {
  if (m_pDataObject == nullptr) return FALSE;
  FORMATETC format = ContentInGlobalMemory(cfFormat);
  return m_pDataObject->QueryGetData(&format) == S_OK;
}

HGLOBAL CfOleDataObject::GetGlobalData(CLIPFORMAT cfFormat) const {
  if (m_pDataObject == nullptr) return nullptr;
  FORMATETC format = ContentInGlobalMemory(cfFormat);
  STGMEDIUM medium = {};
  if (FAILED(m_pDataObject->GetData(&format, &medium))) return nullptr;
  if (medium.tymed != TYMED_HGLOBAL) {
    CfSysReleaseStgMedium(&medium);
    return nullptr;
  }
  // A null pUnkForRelease means that the receiver frees the medium, so the block can be passed on
  // as it is. Otherwise the giver frees it, and the copy must be made before the medium is
  // released.
  if (medium.pUnkForRelease == nullptr) return medium.hGlobal;  // the caller's now
  HGLOBAL hCopy = CfGlobalCopy(medium.hGlobal);                 // memory the giver keeps
  CfSysReleaseStgMedium(&medium);
  return hCopy;
}
