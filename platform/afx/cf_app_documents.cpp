// CfApp: its document templates and its message loop.
#include "platform/afx/cf_app.h"

#include <algorithm>

#include "platform/afx/cf_doc_template.h"
#include "platform/afx/cf_document.h"
#include "platform/afx/cf_frame_wnd.h"

void CfApp::AddDocTemplate(CfDocTemplate* pTemplate) {
  if (pTemplate == nullptr) return;
  pTemplate->LoadTemplate();
  m_templates.push_back(pTemplate);
}

BOOL CfApp::RemoveDocTemplate(CfDocTemplate* pTemplate) {
  auto it = std::find(m_templates.begin(), m_templates.end(), pTemplate);
  if (it == m_templates.end()) return FALSE;
  // Only the pointer leaves the list; later templates move down one index.
  m_templates.erase(it);
  return TRUE;
}

CfDocTemplate* CfApp::GetDocTemplate(int nIndex) const {
  // Both ends are checked before the cast, which would turn -1 into a huge index.
  if (nIndex < 0 || nIndex >= GetDocTemplateCount()) return nullptr;
  return m_templates[static_cast<size_t>(nIndex)];
}

CfDocument* CfApp::OpenDocumentFile(const char* lpszPathName) {
  if (m_templates.empty()) return nullptr;
  for (CfDocTemplate* pTemplate : m_templates) {
    // The first match decides, so the order of adding settles a shared extension. If that template
    // fails, its nullptr is returned and no other is tried.
    if (pTemplate->MatchesExtension(lpszPathName)) return pTemplate->OpenDocumentFile(lpszPathName);
  }
  return m_templates.front()->OpenDocumentFile(lpszPathName);
}

BOOL CfApp::SaveAllModified() {
  for (CfDocTemplate* pTemplate : m_templates) {
    for (int i = 0; i < pTemplate->GetDocumentCount(); ++i) {
      // The first refusal ends the walk; documents saved before it stay saved.
      if (!pTemplate->GetDocument(i)->SaveModified()) return FALSE;
    }
  }
  return TRUE;
}

void CfApp::CloseAllDocuments() {
  for (CfDocTemplate* pTemplate : m_templates) {
    while (pTemplate->GetDocumentCount() > 0) {
      CfDocument* pDoc = pTemplate->GetDocument(pTemplate->GetDocumentCount() - 1);
      // The loop ends only because each close shrinks the count, so a document set not to delete
      // itself must be made to.
      pDoc->m_bAutoDelete = TRUE;
      pDoc->OnCloseDocument();  // deletes it, which takes it out of the template
    }
  }
}

int CfApp::Run() {
  bool bIdle = true;
  LONG lIdleCount = 0;
  MSG msg;
  for (;;) {
    // PM_NOREMOVE leaves the message queued for GetMessageA, which blocks once OnIdle has answered
    // FALSE.
    while (bIdle && !PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      if (!OnIdle(lIdleCount++)) bIdle = false;
    }
    BOOL bGot = GetMessageA(&msg, nullptr, 0, 0);
    if (bGot == 0) return static_cast<int>(msg.wParam);
    // GetMessageA reports an error as -1, which is not zero; without this test an unfilled msg
    // would be dispatched.
    if (bGot == -1) return -1;
    if (!PreTranslateMessage(&msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    // Tested after the dispatch, since the handler may just have destroyed the main window.
    if (m_pMainWnd == nullptr) return 0;
    // Painting and timers change nothing a bar shows.
    if (msg.message != WM_PAINT && msg.message != WM_TIMER) {
      bIdle = true;
      lIdleCount = 0;
    }
  }
}

BOOL CfApp::PreTranslateMessage(MSG* pMsg) {
  // A message posted to the thread has no window, so it skips the walk and nobody is offered it.
  for (HWND hWnd = pMsg->hwnd; hWnd != nullptr; hWnd = GetParent(hWnd)) {
    CfWnd* pWnd = CfWnd::FromHandle(hWnd);
    if (pWnd != nullptr && pWnd->PreTranslateMessage(pMsg)) return TRUE;
  }
  return FALSE;
}

BOOL CfApp::OnIdle(LONG lCount) {
  if (lCount == 0 && m_pMainWnd != nullptr && m_pMainWnd->IsKindOf(CF_CLASS(CfFrameWnd))) {
    static_cast<CfFrameWnd*>(m_pMainWnd)->OnIdleUpdateCmdUI();
  }
  return FALSE;
}
