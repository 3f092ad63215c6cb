// CfFileDialog: the system's file dialog (open or save), with the library's filter form:
// pairs of description and pattern, each followed by "|", and one more "|" at the end, e.g.
// "Program files (*.exe)|*.exe|All files (*.*)|*.*||".
#pragma once

#include "platform/afx/cf_api.h"  // first: the Windows headers before commdlg.h

#include <commdlg.h>

#include <vector>

#include "platform/afx/cf_object.h"
#include "platform/afx/cf_string.h"

class CfWnd;

class CF_API CfFileDialog : public CfObject {
  CF_DECLARE_CLASS(CfFileDialog)

 public:
  // bOpenFileDialog: TRUE for an open dialog, FALSE for a save dialog. lpszDefExt: the
  // extension (without dot) added to a typed name that has none, or nullptr. lpszFileName:
  // the name the dialog starts with, or nullptr. lpszFilter: the library's filter form, or
  // nullptr for none. pParentWnd: the owner (its top-level window; nullptr: the active
  // window, else the application's main window).
  CfFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt = nullptr,
               const char* lpszFileName = nullptr,
               DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
               const char* lpszFilter = nullptr, CfWnd* pParentWnd = nullptr);
  CfFileDialog(const CfFileDialog&) = delete;
  CfFileDialog& operator=(const CfFileDialog&) = delete;

  // Shows the dialog until the user picks a file or cancels. Returns IDOK with the path in
  // GetPathName(); IDCANCEL when cancelled, or after a message when the dialog failed (a
  // picked name too long for the buffer, among others).
  virtual INT_PTR DoModal();

  // The full path picked by DoModal; until then (and after IDCANCEL) the name given to the
  // constructor.
  CfString GetPathName() const;
  // The file name part of the path picked, with its extension.
  CfString GetFileName() const;

  OPENFILENAMEA m_ofn;

 private:
  BOOL m_bOpenFileDialog;
  CfString m_strDefExt;
  std::vector<char> m_filter;    // the system's form: NUL after each part, one more at the end
  std::vector<char> m_fileName;  // the buffer of the picked path
  CfWnd* m_pParentWnd;
};
