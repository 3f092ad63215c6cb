// CfGdiObject and the drawing tools over it: CfPen, CfBrush, CfFont, CfBitmap. Each object
// owns the system's object it made (or was given with Attach) and deletes it when destroyed;
// select it into a device context with CfDC::SelectObject, which returns what it replaced.
#pragma once

#include "platform/afx/cf_api.h"
#include "platform/afx/cf_object.h"

class CfDC;

class CF_API CfGdiObject : public CfObject {
  CF_DECLARE_CLASS(CfGdiObject)

 public:
  CfGdiObject();
  // Deletes the object it holds.
  ~CfGdiObject() override;
  CfGdiObject(const CfGdiObject&) = delete;
  CfGdiObject& operator=(const CfGdiObject&) = delete;

  // Takes hObject over (deleting the one held before). Returns FALSE for nullptr.
  BOOL Attach(HGDIOBJ hObject);
  // Gives the object up without deleting it. Returns it (nullptr when there was none).
  HGDIOBJ Detach();
  // Deletes the object held. Returns FALSE when there was none or the system refused (an
  // object still selected into a device context).
  BOOL DeleteObject();
  HGDIOBJ GetSafeHandle() const { return m_hObject; }

  HGDIOBJ m_hObject;
};

class CF_API CfPen : public CfGdiObject {
  CF_DECLARE_CLASS(CfPen)

 public:
  CfPen() = default;
  // A pen of the system's style (PS_SOLID, ...), width and colour; no pen when refused.
  CfPen(int nPenStyle, int nWidth, COLORREF crColor);
  // Returns FALSE when the system refused or the object already holds a pen.
  BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
  operator HPEN() const { return static_cast<HPEN>(m_hObject); }  // NOLINT
};

class CF_API CfBrush : public CfGdiObject {
  CF_DECLARE_CLASS(CfBrush)

 public:
  CfBrush() = default;
  // A solid brush of the colour; no brush when refused.
  explicit CfBrush(COLORREF crColor);
  // Returns FALSE when the system refused or the object already holds a brush.
  BOOL CreateSolidBrush(COLORREF crColor);
  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }  // NOLINT
};

class CF_API CfFont : public CfGdiObject {
  CF_DECLARE_CLASS(CfFont)

 public:
  // Returns FALSE when the system refused or the object already holds a font.
  BOOL CreateFontIndirect(const LOGFONTA* pLogFont);
  operator HFONT() const { return static_cast<HFONT>(m_hObject); }  // NOLINT
};

class CF_API CfBitmap : public CfGdiObject {
  CF_DECLARE_CLASS(CfBitmap)

 public:
  // A bitmap of the device context's format, nWidth x nHeight pixels. Returns FALSE when the
  // system refused or the object already holds a bitmap.
  BOOL CreateCompatibleBitmap(CfDC* pDC, int nWidth, int nHeight);
  // Bitmap nIDResource from the module chain (cf_module_chain.h). Returns FALSE when no
  // module has it or the object already holds a bitmap.
  BOOL LoadBitmap(UINT nIDResource);
  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }  // NOLINT
};
