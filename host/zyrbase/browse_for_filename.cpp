// BrowseForFilename: the file dialog on behalf of a dialog or property page.
#include "host/zyrbase/zyr_functions.h"
#include "platform/afx/cf_file_dialog.h"
#include "platform/afx/cf_wnd.h"

BOOL BrowseForFilename(CfString& strPath, CfWnd* pDialog, const char* lpszExtension,
                       const char* lpszFilter) {
  bool bShown = pDialog != nullptr && pDialog->GetSafeHwnd() != nullptr;
  // Brings the controls' contents into the members before strPath is used; input that fails
  // validation ends the call without a file dialog.
  if (bShown && !pDialog->UpdateData(TRUE)) return FALSE;
  CfFileDialog dialog(TRUE, lpszExtension, strPath, OFN_HIDEREADONLY, lpszFilter, pDialog);
  if (dialog.DoModal() != IDOK) return FALSE;
  strPath = dialog.GetPathName();
  // Refreshes the controls from the members, so a strPath bound to one shows the chosen file.
  if (bShown) pDialog->UpdateData(FALSE);
  return TRUE;
}
