// CMainFrame: the editors: opening a file object in its type's editor, the redraw timer on
// the active render view, and the host's commands for the active editor.
#include <cstring>

#include "host/lumbra/lumbra_host.h"
#include "host/lumbra/main_frame.h"
#include "host/lumbra/project_compiler.h"
#include "host/lumbra/project_document.h"
#include "host/zyrbase/dob_file.h"
#include "host/zyrbase/zyr_functions.h"
#include "host/zyrbase/zyr_plugin_doc.h"
#include "platform/afx/cf_app.h"
#include "platform/afx/cf_cmd_ui.h"
#include "platform/afx/cf_mdi_child_wnd.h"
#include "platform/afx/cf_multi_doc_template.h"
#include "platform/afx/cf_view.h"

namespace {

// True when the view's class, or one it derives from, is named "CZyrRenderView".
bool IsRenderView(const CfView* pView) {
  // Compares names, not record addresses, so a class matches whichever module holds its record.
  // The walk ends at a class with no base getter or whose getter returns null.
  for (const CfClassRecord* pClass = pView->GetRuntimeClass(); pClass != nullptr;
       pClass = pClass->m_pfnGetBaseClass != nullptr ? pClass->m_pfnGetBaseClass() : nullptr) {
    if (std::strcmp(pClass->m_lpszClassName, "CZyrRenderView") == 0) return true;
  }
  return false;
}

// The ID of the project object the document belongs to; 0 for none.
int ObjectIDOf(const CfDocument* pDoc) {
  return pDoc != nullptr && pDoc->IsKindOf(CF_CLASS(CZyrPluginDoc))
             ? static_cast<const CZyrPluginDoc*>(pDoc)->GetObjectID()
             : 0;
}

// True when pObject is pAncestor or lies below it.
bool IsWithin(const CDOb* pObject, const CDOb* pAncestor) {
  // Starts at the object itself, so an object counts as within itself; a null object gives false.
  for (; pObject != nullptr; pObject = pObject->m_pParent) {
    if (pObject == pAncestor) return true;
  }
  return false;
}

}  // namespace

// Null and objects that are not files are ignored. A type with a template in m_editors opens
// there; for the others the file object's own Edit runs, and the caption is refreshed after it.
void CMainFrame::OpenFromTree(CDOb* pObject) {
  if (pObject == nullptr || !pObject->IsFile()) return;
  CDObFile* pFile = static_cast<CDObFile*>(pObject);
  if (m_editors.Find(pFile->m_pPluginInfo) != nullptr) {
    OpenEditor(pFile);
    return;
  }
  pFile->Edit();
  UpdateCaption();
}

CfDocument* CMainFrame::OpenEditor(CDObFile* pFile, BOOL bShow) {
  CfMultiDocTemplate* pTemplate = m_editors.Find(pFile->m_pPluginInfo);
  if (pTemplate == nullptr) return nullptr;
  // A copy is made absolute for the lookup and the template; the object keeps its stored name.
  CfString strPath = pFile->m_strSourceFilename;
  ZyrFilenameRelToAbs(strPath);
  CfDocument* pDoc = m_editors.FindOpen(strPath.GetString());
  // A document left without views has no window to activate, so it is opened anew like one that
  // was not found.
  if (pDoc != nullptr && pDoc->GetViewCount() > 0) {
    if (CfFrameWnd* pFrame = pDoc->GetView(0)->GetParentFrame()) pFrame->ActivateFrame();
  } else {
    pDoc = pTemplate->OpenDocumentFile(strPath, bShow);
    if (pDoc == nullptr) {
      m_wndMessages.Append(
          (std::string("The editor cannot open ") + strPath.GetString() + "\n").c_str());
      return nullptr;
    }
  }
  // Set on a reused document too: if two file objects share one source file, the document belongs
  // to the one opened last. CloseEditorsOf and OnCompileAndLink find the object by this ID.
  if (pDoc->IsKindOf(CF_CLASS(CZyrPluginDoc))) {
    static_cast<CZyrPluginDoc*>(pDoc)->SetObjectID(pFile->GetID());
  }
  FollowActiveView();
  return pDoc;
}

CfDocument* CMainFrame::ActiveEditorDocument() const {
  CfMDIChildWnd* pChild = MDIGetActive();
  return pChild != nullptr ? pChild->GetActiveDocument() : nullptr;
}

// Keeps the redraw timer on one window at most, the one in m_hWndTimer; null means that no timer
// runs.
void CMainFrame::FollowActiveView() {
  CfMDIChildWnd* pChild = MDIGetActive();
  CfView* pView = pChild != nullptr ? pChild->GetActiveView() : nullptr;
  HWND hWnd = pView != nullptr && IsRenderView(pView) ? pView->m_hWnd : nullptr;
  // This runs at idle time as well. Setting the same timer again would restart its interval, and
  // frequent calls could keep it from ever firing.
  if (hWnd == m_hWndTimer) return;
  // The old view may be destroyed by now; its timer went with its window.
  if (m_hWndTimer != nullptr && IsWindow(m_hWndTimer)) ::KillTimer(m_hWndTimer, kRedrawTimerID);
  m_hWndTimer = hWnd;
  // After a failure the null handle makes the next call try again.
  if (hWnd != nullptr && ::SetTimer(hWnd, kRedrawTimerID, kRedrawTimerMs, nullptr) == 0) {
    m_hWndTimer = nullptr;
  }
}

void CMainFrame::OnIdleUpdateCmdUI() {
  CfMDIFrameWnd::OnIdleUpdateCmdUI();
  FollowActiveView();
}

// Returns false with the editors still open when saving is refused or fails; callers then give up
// their own action.
bool CMainFrame::CloseEditors() {
  CfApp* pApp = CfGetApp();
  if (pApp != nullptr && !pApp->SaveAllModified()) return false;
  m_editors.Close();
  FollowActiveView();
  return true;
}

bool CMainFrame::CloseEditorsOf(const CDOb* pObject) {
  // Collected first, so that no document closes while the editors' list is being walked.
  std::vector<CfDocument*> documents;
  for (CfDocument* pDoc : m_editors.Documents()) {
    if (IsWithin(m_document.FindByID(ObjectIDOf(pDoc)), pObject)) documents.push_back(pDoc);
  }
  // All are asked before the first is closed: a refusal at the second of three leaves all three
  // open.
  for (CfDocument* pDoc : documents) {
    if (!pDoc->SaveModified()) return false;
  }
  for (CfDocument* pDoc : documents) {
    pDoc->m_bAutoDelete = TRUE;
    pDoc->OnCloseDocument();
  }
  FollowActiveView();
  return true;
}

void CMainFrame::OnCompileAndLink() {
  CfDocument* pDoc = ActiveEditorDocument();
  if (pDoc == nullptr) return;
  CDOb* pObject = m_document.FindByID(ObjectIDOf(pDoc));
  // Reached with ID 0, or when the object is no longer in the project.
  if (pObject == nullptr || !pObject->IsFile()) {
    Report(std::string(pDoc->GetTitle().GetString()) +
           " belongs to no file object of the open project: there is nothing to compile");
    return;
  }
  // The compile reads the file: the editor's changes are saved first.
  if (pDoc->IsModified() && !pDoc->DoSave(pDoc->GetPathName())) return;
  CProjectCompiler(m_host).Compile(pObject, false);
}

// Any active document enables the command; one without a file object gets the handler's message
// instead.
void CMainFrame::OnUpdateCompileAndLink(CfCmdUI* pCmdUI) {
  pCmdUI->Enable(ActiveEditorDocument() != nullptr);
}

void CMainFrame::OnLaunchServer() {
  m_host.AppendMessage("Launch Server: no server is configured for this host\n");
}
