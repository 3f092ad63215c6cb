/*
 * Answers the base library's host calls by passing them to the project document, the message
 * window or stream, and the status bar. Construction remembers the current host before installing
 * itself and destruction puts that one back, so nested hosts must be destroyed in reverse order.
 */
#include "host/lumbra/lumbra_host.h"

#include "host/lumbra/message_window.h"
#include "host/lumbra/project_document.h"
#include "host/lumbra/status_bar.h"

CLumbraHost::CLumbraHost(CProjectDocument& document, std::FILE* pOut)
    : m_document(document), m_pOut(pOut), m_pPrevious(ZyrGetHost()) {
  ZyrSetHost(this);
}

CLumbraHost::~CLumbraHost() { ZyrSetHost(m_pPrevious); }

void CLumbraHost::Attach(CMessageWindow* pMessages, CStatusBar* pStatusBar) {
  m_pMessages = pMessages;
  m_pStatusBar = pStatusBar;
}

void CLumbraHost::AppendMessage(const char* lpszText) {
  // A window object without a window handle counts as absent, so its text falls through to the
  // stream, or is dropped when that is null too.
  if (m_pMessages != nullptr && m_pMessages->GetSafeHwnd() != nullptr) {
    m_pMessages->Append(lpszText);
    return;
  }
  if (m_pOut == nullptr) return;
  std::fputs(lpszText, m_pOut);
  std::fflush(m_pOut);
}

void CLumbraHost::SetStatusBarText(const char* lpszText) {
  if (m_pStatusBar != nullptr && m_pStatusBar->GetSafeHwnd() != nullptr) {
    m_pStatusBar->SetText(lpszText);
  }
}

int CLumbraHost::IsCompiling() { return m_bCompiling ? 1 : 0; }

CfString CLumbraHost::ProjectFilename() { return m_document.Filename().c_str(); }

CDOb* CLumbraHost::GetObjectFromID(int nID) { return m_document.FindByID(nID); }

void* CLumbraHost::GetResource(int nID, size_t* pnSize) {
  return m_document.GetResource(nID, pnSize);
}
