/*
 * Makes each document together with its frame and keeps the open ones in m_docs through the
 * AddDocument and RemoveDocument overrides. OpenDocumentFile first builds document and frame, then
 * fills the document, and updates the frame last. A failure on the way undoes what was made so
 * far. The destructor depends on each closing document leaving m_docs.
 */
#include "platform/afx/cf_multi_doc_template.h"

#include <algorithm>

#include "platform/afx/cf_document.h"
#include "platform/afx/cf_frame_wnd.h"

CF_IMPLEMENT_CLASS(CfMultiDocTemplate, CfDocTemplate)

CfMultiDocTemplate::CfMultiDocTemplate(UINT nIDResource, const CfClassRecord* pDocClass,
                                       const CfClassRecord* pFrameClass,
                                       const CfClassRecord* pViewClass)
    : CfDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass), m_nUntitledCount(0) {}

CfMultiDocTemplate::~CfMultiDocTemplate() {
  // The loop ends only because each close shortens m_docs, so the last entry is read afresh on
  // every pass. Setting m_bAutoDelete overrides a document that was told to outlive its closing.
  while (!m_docs.empty()) {
    CfDocument* pDoc = m_docs.back();
    pDoc->m_bAutoDelete = TRUE;
    pDoc->OnCloseDocument();  // deletes it, which takes it out of the list
  }
}

CfDocument* CfMultiDocTemplate::OpenDocumentFile(const char* lpszPathName, BOOL bMakeVisible) {
  LoadTemplate();
  CfDocument* pDoc = CreateNewDocument();
  if (pDoc == nullptr) return nullptr;
  // While its frame is made the document outlives a view that comes and goes.
  BOOL bAutoDelete = pDoc->m_bAutoDelete;
  pDoc->m_bAutoDelete = FALSE;
  CfFrameWnd* pFrame = CreateNewFrame(pDoc);
  pDoc->m_bAutoDelete = bAutoDelete;
  if (pFrame == nullptr) {
    delete pDoc;
    return nullptr;
  }
  // A failure destroys the frame, whose view takes the document with it; one without views
  // is deleted here.
  auto discard = [&] {
    pFrame->DestroyWindow();
    // pDoc may already be deleted here, so it is only compared with the listed pointers and not
    // dereferenced.
    if (std::find(m_docs.begin(), m_docs.end(), pDoc) != m_docs.end()) delete pDoc;
    return nullptr;
  };
  if (lpszPathName == nullptr) {
    CfString name;
    if (!GetDocString(name, docName)) name = "Untitled";
    CfString title;
    // The number is used up before OnNewDocument runs: with the name "Palette", a failed first
    // document takes "Palette1" and the next one is "Palette2".
    title.Format("%s%d", static_cast<const char*>(name), ++m_nUntitledCount);
    pDoc->SetTitle(title);
    if (!pDoc->OnNewDocument()) return discard();
  } else {
    if (!pDoc->OnOpenDocument(lpszPathName)) return discard();
    pDoc->SetPathName(lpszPathName);
  }
  // Comes after the document is filled, so that the first update of the views finds its data.
  InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
  return pDoc;
}

void CfMultiDocTemplate::AddDocument(CfDocument* pDoc) {
  CfDocTemplate::AddDocument(pDoc);
  m_docs.push_back(pDoc);
}

void CfMultiDocTemplate::RemoveDocument(CfDocument* pDoc) {
  CfDocTemplate::RemoveDocument(pDoc);
  m_docs.erase(std::remove(m_docs.begin(), m_docs.end(), pDoc), m_docs.end());
}

int CfMultiDocTemplate::GetDocumentCount() const { return static_cast<int>(m_docs.size()); }

CfDocument* CfMultiDocTemplate::GetDocument(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetDocumentCount()) return nullptr;
  return m_docs[static_cast<size_t>(nIndex)];
}
