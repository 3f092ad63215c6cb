/*
 * Shows the Windows open or save dialog through one OPENFILENAMEA whose pointers lead into buffers
 * the object owns. The constructor prepares the filter, extension and flags; DoModal adds the
 * owner and the name buffer and reports a failure. The path getters read that same buffer, so they
 * give the starting name until a file is picked.
 */
#include "platform/afx/cf_file_dialog.h"

#include <cstring>

#include "platform/afx/cf_app.h"
#include "platform/afx/cf_system_calls.h"
#include "platform/afx/cf_wnd.h"

CF_IMPLEMENT_CLASS(CfFileDialog, CfObject)

namespace {

constexpr size_t kFileNameCapacity = 4096;

// "Desc|*.ext|...||" in the system's form: each "|" a NUL, and two NULs at the end.
std::vector<char> SystemFilter(const char* lpszFilter) {
  // "A|*.a||" becomes A, NUL, *.a, NUL, NUL. The two NULs added afterwards end the list even if
  // the caller left out the last "|".
  std::vector<char> filter(lpszFilter, lpszFilter + std::strlen(lpszFilter));
  for (char& ch : filter) {
    if (ch == '|') ch = '\0';
  }
  filter.push_back('\0');
  filter.push_back('\0');
  return filter;
}

}  // namespace

CfFileDialog::CfFileDialog(BOOL bOpenFileDialog, const char* lpszDefExt,
                           const char* lpszFileName, DWORD dwFlags, const char* lpszFilter,
                           CfWnd* pParentWnd)
    : m_ofn(),
      m_bOpenFileDialog(bOpenFileDialog),
      m_strDefExt(lpszDefExt),
      m_fileName(kFileNameCapacity, '\0'),
      m_pParentWnd(pParentWnd) {
  if (lpszFileName != nullptr) {
    // The buffer starts filled with NULs and its last byte is never written, so a name that is cut
    // off still ends properly.
    std::strncpy(m_fileName.data(), lpszFileName, kFileNameCapacity - 1);
  }
  if (lpszFilter != nullptr && *lpszFilter != '\0') m_filter = SystemFilter(lpszFilter);
  m_ofn.lStructSize = sizeof(m_ofn);
  m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLESIZING;
  // Points into m_strDefExt, which must therefore stay unchanged while m_ofn is in use.
  m_ofn.lpstrDefExt = m_strDefExt.IsEmpty() ? nullptr : m_strDefExt.GetString();
  m_ofn.lpstrFilter = m_filter.empty() ? nullptr : m_filter.data();
  m_ofn.nFilterIndex = 1;
  if (bOpenFileDialog) m_ofn.Flags |= OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
}

INT_PTR CfFileDialog::DoModal() {
  m_ofn.hwndOwner = CfWnd::GetOwnerWindow(m_pParentWnd);
  m_ofn.hInstance = GetModuleHandleA(nullptr);
  m_ofn.lpstrFile = m_fileName.data();
  m_ofn.nMaxFile = static_cast<DWORD>(m_fileName.size());

  BOOL bPicked = CfSysGetFileName(m_bOpenFileDialog, &m_ofn);
  if (bPicked) return IDOK;
  // Zero means that the user cancelled, which needs no message; other values are failures of the
  // dialog.
  DWORD nError = CfSysCommDlgExtendedError();
  if (nError != 0) {
    CfString message;
    if (nError == FNERR_BUFFERTOOSMALL) {
      message = "The file name is too long.";
    } else {
      message.Format("The file dialog failed (error %lu).", nError);
    }
    CfMessageBox(message, MB_OK | MB_ICONSTOP);
  }
  return IDCANCEL;
}

CfString CfFileDialog::GetPathName() const { return CfString(m_fileName.data()); }

CfString CfFileDialog::GetFileName() const {
  CfString path = GetPathName();
  // In "C:\a\b.exe" the last backslash is at 4, so the name starts at 5: "b.exe".
  return path.Mid(path.ReverseFind('\\') + 1);
}
