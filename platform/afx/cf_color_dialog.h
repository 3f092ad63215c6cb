// CfColorDialog: the system's colour dialog, starting at a given colour. Its sixteen custom
// colours are the application's (CfApp::m_crCustomColors), so that colours added in one
// dialog are offered by the next.
#pragma once

// clang-format off
#include "platform/afx/cf_api.h"  // first: the Windows headers before commdlg.h
#include <commdlg.h>
// clang-format on

#include "platform/afx/cf_object.h"

class CfWnd;

class CF_API CfColorDialog : public CfObject {
  CF_DECLARE_CLASS(CfColorDialog)

 public:
  // crInit: the colour chosen when the dialog opens. dwFlags: the system's CC_ flags
  // (CC_FULLOPEN, ...) besides CC_RGBINIT, which is always set. pParentWnd: the owner (its
  // top-level window; nullptr: the active window, else the application's main window).
  explicit CfColorDialog(COLORREF crInit = 0, DWORD dwFlags = 0, CfWnd* pParentWnd = nullptr);
  CfColorDialog(const CfColorDialog&) = delete;
  CfColorDialog& operator=(const CfColorDialog&) = delete;

  // Shows the dialog until the user picks a colour or cancels. Returns IDOK with the colour in
  // GetColor(); IDCANCEL when cancelled, or after a message when the dialog could not be
  // shown.
  virtual INT_PTR DoModal();
  // The colour picked by DoModal; until then (and after IDCANCEL) the initial colour.
  COLORREF GetColor() const { return m_cc.rgbResult; }

  CHOOSECOLORA m_cc;

 private:
  CfWnd* m_pParentWnd;
};
