/*
 * Keeps a document's path, title, modified flag and views in step while it is opened, saved and
 * closed. Loading and saving both run Serialize on an archive; failures become a message and
 * FALSE. The save commands and SaveModified go through DoSave, which settles the path before
 * OnSaveDocument writes. Closing destroys the views' windows first, then the contents, then the
 * object itself if m_bAutoDelete is set. Losing the last view starts the same closing, so a call
 * that removes views can end the document's life.
 */
#include "platform/afx/cf_document.h"

#include <algorithm>
#include <new>

#include "platform/afx/cf_app.h"
#include "platform/afx/cf_archive.h"
#include "platform/afx/cf_archive_exception.h"
#include "platform/afx/cf_command_ids.h"
#include "platform/afx/cf_doc_template.h"
#include "platform/afx/cf_file_dialog.h"
#include "platform/afx/cf_frame_wnd.h"
#include "platform/afx/cf_view.h"
#include "platform/fs/win32_error.h"

CF_IMPLEMENT_CREATABLE(CfDocument, CfCmdTarget)

CF_BEGIN_MESSAGE_MAP(CfDocument, CfCmdTarget)
CF_ON_COMMAND(kCfIdFileSave, OnFileSave)
CF_ON_COMMAND(kCfIdFileSaveAs, OnFileSaveAs)
CF_ON_COMMAND(kCfIdFileClose, OnFileClose)
CF_END_MESSAGE_MAP()

namespace {

void Tell(const char* lpszFormat, const char* lpszFile, const char* lpszDetail) {
  CfString message;
  message.Format(lpszFormat, lpszFile, lpszDetail);
  CfMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

// With m_bAutoDelete TRUE the document ends in delete this, so it must have been made with new.
CfDocument::CfDocument() : m_bAutoDelete(TRUE), m_bModified(FALSE), m_pDocTemplate(nullptr) {}

// Clears the views' pointers directly, because RemoveView would start OnCloseDocument on an object
// already being destroyed.
CfDocument::~CfDocument() {
  for (CfView* pView : m_views) pView->m_pDocument = nullptr;
  if (m_pDocTemplate != nullptr) m_pDocTemplate->RemoveDocument(this);
}

void CfDocument::SetTitle(const char* lpszTitle) {
  m_strTitle = lpszTitle;
  for (CfView* pView : m_views) {
    if (CfFrameWnd* pFrame = pView->GetParentFrame()) pFrame->OnUpdateFrameTitle(this);
  }
}

// The title is what follows the last separator of either kind: "C:\pals/a.pal" has them at 2 and
// 7, so the title starts at 8, "a.pal".
void CfDocument::SetPathName(const char* lpszPathName) {
  m_strPathName = lpszPathName;
  int nStart = std::max(m_strPathName.ReverseFind('\\'), m_strPathName.ReverseFind('/')) + 1;
  SetTitle(m_strPathName.Mid(nStart));
}

CfView* CfDocument::GetView(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetViewCount()) return nullptr;
  return m_views[static_cast<size_t>(nIndex)];
}

// A view belongs to one document at a time. Taking the last view from another document closes that
// one, and deletes it if its m_bAutoDelete is set.
void CfDocument::AddView(CfView* pView) {
  if (pView == nullptr || pView->m_pDocument == this) return;
  if (pView->m_pDocument != nullptr) pView->m_pDocument->RemoveView(pView);
  m_views.push_back(pView);
  pView->m_pDocument = this;
}

// The document may be deleted when this returns, so the closing call comes last and the view's
// pointer is cleared before it.
void CfDocument::RemoveView(CfView* pView) {
  auto it = std::find(m_views.begin(), m_views.end(), pView);
  if (it == m_views.end()) return;
  m_views.erase(it);
  pView->m_pDocument = nullptr;
  if (m_views.empty() && m_bAutoDelete) OnCloseDocument();
}

void CfDocument::UpdateAllViews(CfView* pSender, LPARAM lHint, CfObject* pHint) {
  std::vector<CfView*> views = m_views;  // a view may leave while it updates
  for (CfView* pView : views) {
    if (pView != pSender) pView->OnUpdate(pSender, lHint, pHint);
  }
}

BOOL CfDocument::HasViewOutside(CfFrameWnd* pFrame) const {
  return std::any_of(m_views.begin(), m_views.end(),
                     [&](CfView* pView) { return pView->GetParentFrame() != pFrame; });
}

BOOL CfDocument::OnNewDocument() {
  DeleteContents();
  m_strPathName.Empty();
  SetModifiedFlag(FALSE);
  return TRUE;
}

// The old contents survive a file that cannot be opened, since they are deleted only afterwards. A
// failure while reading leaves the document empty and unmodified, never half loaded.
BOOL CfDocument::OnOpenDocument(const char* lpszPathName) {
  CfArchive ar;
  if (!ar.Open(lpszPathName, CfArchive::load)) {
    Tell("The file \"%s\" cannot be opened: %s", lpszPathName,
         fs::Win32ErrorText(GetLastError()).c_str());
    return FALSE;
  }
  DeleteContents();
  SetModifiedFlag(TRUE);  // while it is half loaded
  try {
    Serialize(ar);
    // Closed inside the try, so that an archive exception thrown by closing also counts as a
    // failed load.
    ar.Close();
  } catch (const CfArchiveException& e) {
    ar.Abort();
    DeleteContents();
    ReportSaveLoadException(lpszPathName, &e, FALSE);
    SetModifiedFlag(FALSE);
    return FALSE;
  } catch (const std::bad_alloc&) {
    ar.Abort();
    DeleteContents();
    Tell("The file \"%s\" cannot be opened: %s", lpszPathName, "there is not enough memory.");
    SetModifiedFlag(FALSE);
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}

// The modified flag is cleared only after Close has returned; after a failure it stays as it was,
// so the user is still asked to save.
BOOL CfDocument::OnSaveDocument(const char* lpszPathName) {
  CfArchive ar;
  if (!ar.Open(lpszPathName, CfArchive::store)) {
    Tell("The file \"%s\" cannot be saved: no new file can be made in its folder: %s", lpszPathName,
         fs::Win32ErrorText(GetLastError()).c_str());
    return FALSE;
  }
  try {
    Serialize(ar);
    ar.Close();
  } catch (const CfArchiveException& e) {
    ar.Abort();
    // The step at which writing failed chooses the message; failures while writing the data itself
    // use the exception's own sentence.
    switch (ar.GetWriteStep()) {
      case fs::WriteStep::Create:
        Tell("The file \"%s\" cannot be saved: no new file can be made in its folder: %s",
             lpszPathName, e.m_strDetail);
        break;
      case fs::WriteStep::ReadOnly:
        Tell("The file \"%s\" cannot be saved: %s", lpszPathName, "the file is read-only.");
        break;
      case fs::WriteStep::Move:
        Tell("The file \"%s\" cannot be replaced by the saved document: %s", lpszPathName,
             e.m_strDetail);
        break;
      case fs::WriteStep::Written:
      case fs::WriteStep::Write:
        ReportSaveLoadException(lpszPathName, &e, TRUE);
        break;
    }
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}

// With m_bAutoDelete off, RemoveView cannot re-enter this method when the last view goes. The flag
// is then restored and decides whether the object is deleted or stays, emptied.
void CfDocument::OnCloseDocument() {
  BOOL bAutoDelete = m_bAutoDelete;
  m_bAutoDelete = FALSE;  // not while its views go
  while (!m_views.empty()) {
    CfView* pView = m_views.front();
    CfFrameWnd* pFrame = pView->GetParentFrame();
    if (pFrame != nullptr) {
      pFrame->DestroyWindow();
    } else {
      pView->DestroyWindow();
    }
    // One frame may take several views with it, and pView may be gone by now, so it is only
    // compared with the list's front before use.
    if (!m_views.empty() && m_views.front() == pView) RemoveView(pView);  // it had no window
  }
  m_bAutoDelete = bAutoDelete;
  DeleteContents();
  if (m_bAutoDelete) delete this;
}

void CfDocument::DeleteContents() {}

void CfDocument::Serialize(CfArchive& /*ar*/) {}

// TRUE means that closing may go on: nothing to save, saved, or the user declined. Cancelling,
// here or in the file dialog, and a failed save give FALSE.
BOOL CfDocument::SaveModified() {
  if (!IsModified()) return TRUE;
  CfString message;
  message.Format("Save the changes to \"%s\"?",
                 static_cast<const char*>(m_strPathName.IsEmpty() ? m_strTitle : m_strPathName));
  switch (CfMessageBox(message, MB_YESNOCANCEL | MB_ICONQUESTION)) {
    case IDCANCEL:
      return FALSE;
    case IDYES:
      return DoSave(m_strPathName.IsEmpty() ? nullptr : static_cast<const char*>(m_strPathName));
    default:
      return TRUE;
  }
}

// Asks about saving only when no view would remain outside pFrame.
BOOL CfDocument::CanCloseFrame(CfFrameWnd* pFrame) {
  return HasViewOutside(pFrame) || SaveModified();
}

void CfDocument::ReportSaveLoadException(const char* lpszPathName, const CfArchiveException* e,
                                         BOOL bSaving) {
  CfString message = e != nullptr ? e->GetErrorMessage(lpszPathName)
                                  : CfArchiveException().GetErrorMessage(lpszPathName);
  message += bSaving ? " The document was not saved." : " The document was not opened.";
  CfMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
}

// nullptr asks for a path and adopts it once the save has succeeded. Callers turn an empty path
// into nullptr, because "" would ask too but leave the document's path unchanged.
BOOL CfDocument::DoSave(const char* lpszPathName) {
  CfString target(lpszPathName);
  if (target.IsEmpty()) {
    CfString name, filter, extension;
    if (m_pDocTemplate != nullptr) {
      m_pDocTemplate->GetDocString(filter, CfDocTemplate::filterName);
      m_pDocTemplate->GetDocString(extension, CfDocTemplate::filterExt);
    }
    if (extension.GetAt(0) == '.') extension = extension.Mid(1);
    // Filter name "Zor Palette (*.pal)" with extension ".pal" becomes "Zor Palette
    // (*.pal)|*.pal||", the dot having been dropped above.
    if (!filter.IsEmpty() && !extension.IsEmpty()) filter += "|*." + extension + "||";
    CfFileDialog dialog(FALSE, extension.IsEmpty() ? nullptr : static_cast<const char*>(extension),
                        m_strTitle, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                        filter.IsEmpty() ? nullptr : static_cast<const char*>(filter));
    if (dialog.DoModal() != IDOK) return FALSE;
    target = dialog.GetPathName();
  }
  if (!OnSaveDocument(target)) return FALSE;
  if (lpszPathName == nullptr) SetPathName(target);
  return TRUE;
}

void CfDocument::OnFileSave() {
  DoSave(m_strPathName.IsEmpty() ? nullptr : static_cast<const char*>(m_strPathName));
}

void CfDocument::OnFileSaveAs() { DoSave(nullptr); }

void CfDocument::OnFileClose() {
  if (SaveModified()) OnCloseDocument();
}
