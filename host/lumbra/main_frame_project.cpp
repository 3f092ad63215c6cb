// CMainFrame: editing the project: new project, groups and files added, objects removed and
// renamed, and the question whether to save it.
#include <windows.h>

#include <commctrl.h>

#include "host/lumbra/file_adder.h"
#include "host/lumbra/main_frame.h"
#include "host/lumbra/project_document.h"
#include "host/lumbra/tree_edits.h"
#include "host/zyrbase/dob_file.h"
#include "host/zyrbase/dob_group.h"
#include "platform/afx/cf_app.h"
#include "platform/afx/cf_file_dialog.h"

namespace {

const char kProjectFilter[] = "Lumbra projects (*.lpj)|*.lpj|All files (*.*)|*.*||";

// The path as the project stores it: relative to the folder of strProject when inside it.
std::string StoredName(const std::string& strProject, const std::string& strPath) {
  const std::string strFolder = strProject.substr(0, strProject.find_last_of('\\') + 1);
  if (!strFolder.empty() && strPath.size() > strFolder.size() &&
      CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, strPath.c_str(),
                     static_cast<int>(strFolder.size()), strFolder.c_str(),
                     static_cast<int>(strFolder.size())) == CSTR_EQUAL) {
    return strPath.substr(strFolder.size());
  }
  return strPath;
}

// The file's name without folder and extension.
std::string BaseName(const std::string& strPath) {
  std::string strName = strPath.substr(strPath.find_last_of("\\/") + 1);
  return strName.substr(0, strName.find_last_of('.'));
}

}  // namespace

void CMainFrame::OnNewProject() {
  if (!SaveIfWanted()) return;
  CfFileDialog dialog(FALSE, "lpj", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                      kProjectFilter, this);
  if (dialog.DoModal() != IDOK || !CloseEditors()) return;
  std::string strMessage;
  if (!m_document.Create(dialog.GetPathName().GetString(), &strMessage)) {
    Report(strMessage);
    return;
  }
  ShowProject();
}

void CMainFrame::OnOpen() {
  if (!SaveIfWanted()) return;
  CfFileDialog dialog(TRUE, "lpj", nullptr, OFN_HIDEREADONLY, kProjectFilter, this);
  if (dialog.DoModal() != IDOK || !CloseEditors()) return;
  OpenProject(dialog.GetPathName().GetString());
}

BOOL CMainFrame::EndRename(CDOb* pObject, const char* lpszName) {
  std::string strMessage;
  // The control may tell the end of one edit twice (the message box takes the focus from
  // it): a name refused once in this edit is refused silently.
  HWND hEdit = TreeView_GetEditControl(m_wndTree.m_hWnd);
  if (pObject == nullptr || (hEdit != nullptr && hEdit == m_hWndRefusedEdit)) return FALSE;
  if (!RenameObject(pObject, lpszName, &strMessage)) {
    m_hWndRefusedEdit = hEdit;
    Report(strMessage);
    return FALSE;
  }
  UpdateCaption();
  return TRUE;
}

void CMainFrame::AddGroupOfType(size_t nIndex) {
  std::string strMessage;
  CDOb* pGroup = AddGroup(m_document, m_document.Loader().Plugins()[nIndex], &strMessage);
  if (pGroup == nullptr) {
    Report(strMessage);
    return;
  }
  ShowTree(pGroup);
  OnRename();  // the user names it at once
}

void CMainFrame::OnAddFile() {
  CDOb* pSelected = m_wndTree.GetSelectedObject();
  CDOb* pParent = pSelected != nullptr && pSelected->IsFile() ? pSelected->m_pParent : pSelected;
  if (pParent == nullptr || pParent->GetGroup() == nullptr) {
    CfMessageBox("Select a group or a folder of the project tree first.",
                 MB_OK | MB_ICONINFORMATION);
    return;
  }
  const CDOb* pGroup = pParent->GetGroup();
  // A save dialog takes a file that is there and one that is not yet (the type makes it).
  CfFileDialog dialog(FALSE, pGroup->GetFileExtension(), nullptr,
                      OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, pGroup->GetFileFilter(), this);
  if (dialog.DoModal() != IDOK) return;
  const std::string strPath = dialog.GetPathName().GetString();
  const bool bMissing = GetFileAttributesA(strPath.c_str()) == INVALID_FILE_ATTRIBUTES;
  std::string strMessage;
  CDObFile* pFile = AddFileObject(m_document, pParent, BaseName(strPath),
                                  StoredName(m_document.Filename(), strPath), bMissing,
                                  &strMessage);
  if (pFile == nullptr) {
    Report(strMessage);
    return;
  }
  ShowTree(pFile);
}

void CMainFrame::OnRemove() {
  CDOb* pObject = m_wndTree.GetSelectedObject();
  if (pObject == nullptr) return;
  std::string strMessage;
  if (pObject->m_pParent == nullptr) {
    Report("the project's root cannot be removed");
    return;
  }
  const std::string strQuestion = std::string("Remove \"") + pObject->m_strName.GetString() +
                                  "\" from the project? Its files stay where they are.";
  if (CfMessageBox(strQuestion.c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  if (!CloseEditorsOf(pObject)) return;
  CDOb* pParent = pObject->m_pParent;
  RemoveObject(pObject, &strMessage);
  ShowTree(pParent);
}

void CMainFrame::OnRename() {
  CDOb* pObject = m_wndTree.GetSelectedObject();
  if (pObject == nullptr) return;
  m_wndTree.SetFocus();
  m_wndTree.EditLabel(pObject);
}

bool CMainFrame::SaveIfWanted() {
  if (!m_document.IsModified()) return true;
  const std::string& strFile = m_document.Filename();
  std::string strQuestion = "Save the changes to " + strFile + "?";
  switch (CfMessageBox(strQuestion.c_str(), MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDYES: {
      std::string strMessage;
      if (m_document.Save(&strMessage)) return true;
      Report(strMessage);
      return false;
    }
    case IDNO:
      return true;
    default:
      return false;
  }
}
