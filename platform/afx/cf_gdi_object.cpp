/*
 * Wraps handles of GDI objects so that each is deleted along with the C++ object holding it. The
 * creating methods call the system and pass the result to Attach, whose refusal of a null handle
 * turns a failed call into FALSE. They first check that nothing is held, so no new handle is made
 * that would have no owner.
 */
#include "platform/afx/cf_gdi_object.h"

#include "platform/afx/cf_dc.h"
#include "platform/afx/cf_module_chain.h"

CF_IMPLEMENT_CLASS(CfGdiObject, CfObject)
CF_IMPLEMENT_CLASS(CfPen, CfGdiObject)
CF_IMPLEMENT_CLASS(CfBrush, CfGdiObject)
CF_IMPLEMENT_CLASS(CfFont, CfGdiObject)
CF_IMPLEMENT_CLASS(CfBitmap, CfGdiObject)

CfGdiObject::CfGdiObject() : m_hObject(nullptr) {}

CfGdiObject::~CfGdiObject() { DeleteObject(); }

// The null check comes first, so a failed creation can't cost the object what it holds. The handle
// passed in must not be the one already held, which would be deleted and then stored.
BOOL CfGdiObject::Attach(HGDIOBJ hObject) {
  if (hObject == nullptr) return FALSE;
  DeleteObject();
  m_hObject = hObject;
  return TRUE;
}

HGDIOBJ CfGdiObject::Detach() {
  HGDIOBJ hObject = m_hObject;
  m_hObject = nullptr;
  return hObject;
}

BOOL CfGdiObject::DeleteObject() {
  if (m_hObject == nullptr) return FALSE;
  // Detach clears the member before the system call, so the destructor won't delete the same
  // handle again.
  return ::DeleteObject(Detach());
}

CfPen::CfPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }

BOOL CfPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor) {
  return m_hObject == nullptr && Attach(::CreatePen(nPenStyle, nWidth, crColor));
}

CfBrush::CfBrush(COLORREF crColor) { CreateSolidBrush(crColor); }

BOOL CfBrush::CreateSolidBrush(COLORREF crColor) {
  return m_hObject == nullptr && Attach(::CreateSolidBrush(crColor));
}

BOOL CfFont::CreateFontIndirect(const LOGFONTA* pLogFont) {
  return m_hObject == nullptr && Attach(::CreateFontIndirectA(pLogFont));
}

BOOL CfBitmap::CreateCompatibleBitmap(CfDC* pDC, int nWidth, int nHeight) {
  if (m_hObject != nullptr || pDC == nullptr) return FALSE;
  return Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}

BOOL CfBitmap::LoadBitmap(UINT nIDResource) {
  LPCSTR lpszName = MAKEINTRESOURCEA(nIDResource);
  HINSTANCE hModule = CfFindResourceHandle(lpszName, RT_BITMAP);
  // The bitmap must be loaded from the very module in which the lookup found it.
  return m_hObject == nullptr && hModule != nullptr && Attach(::LoadBitmapA(hModule, lpszName));
}
