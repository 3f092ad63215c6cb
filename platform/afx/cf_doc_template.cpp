/*
 * Turns one resource ID and three class records into documents and the windows that show them.
 * LoadTemplate fills the string from which GetDocString cuts its fields, and MatchesExtension
 * compares a path with one of those fields, so both find nothing until it has run.
 * CreateNewDocument makes the object and links it back to the template; CreateNewFrame then passes
 * that document and the view class to the frame's LoadFrame in a CfCreateContext. Both check the
 * class record before they create anything and answer a refusal with a message box and nullptr.
 */
#include "platform/afx/cf_doc_template.h"

#include "platform/afx/cf_app.h"
#include "platform/afx/cf_document.h"
#include "platform/afx/cf_frame_wnd.h"
#include "platform/afx/cf_menu.h"
#include "platform/afx/cf_module_chain.h"

CF_IMPLEMENT_CLASS(CfDocTemplate, CfCmdTarget)

namespace {

const char* NameOf(const CfClassRecord* pClass) {
  return pClass != nullptr ? pClass->m_lpszClassName : "(none)";
}

}  // namespace

CfDocTemplate::CfDocTemplate(UINT nIDResource, const CfClassRecord* pDocClass,
                             const CfClassRecord* pFrameClass, const CfClassRecord* pViewClass)
    : m_nIDResource(nIDResource),
      m_pDocClass(pDocClass),
      m_pFrameClass(pFrameClass),
      m_pViewClass(pViewClass),
      m_hMenuShared(nullptr),
      m_hAccelTable(nullptr),
      m_bLoaded(FALSE) {}

CfDocTemplate::~CfDocTemplate() {
  if (m_hMenuShared != nullptr) DestroyMenu(m_hMenuShared);
}

void CfDocTemplate::LoadTemplate() {
  if (m_bLoaded) return;
  // Set before anything is read, so that a missing resource is not looked for again on the next
  // call.
  m_bLoaded = TRUE;
  CfMenu menu;
  // Detach hands the menu over to the template, whose destructor destroys it.
  if (menu.LoadMenu(m_nIDResource)) m_hMenuShared = menu.Detach();
  // A table loaded from a module lives as long as the module: it is not destroyed.
  LPCSTR lpszName = MAKEINTRESOURCEA(m_nIDResource);
  if (HINSTANCE hModule = CfFindResourceHandle(lpszName, RT_ACCELERATOR)) {
    m_hAccelTable = LoadAcceleratorsA(hModule, lpszName);
  }
  CfLoadString(m_nIDResource, &m_strDocStrings);
}

BOOL CfDocTemplate::GetDocString(CfString& rString, DocStringIndex nIndex) const {
  rString.Empty();
  int nStart = 0;
  // Steps over nIndex separators to the start of the field. In "\nPalette\nPalette" field 1 starts
  // at 1, behind the separator at 0; the next one at 8 ends it, so Mid(1, 7) gives "Palette".
  for (int nField = 0; nField < nIndex; ++nField) {
    nStart = m_strDocStrings.Find('\n', nStart);
    if (nStart < 0) return FALSE;
    ++nStart;
  }
  int nEnd = m_strDocStrings.Find('\n', nStart);
  // The last field has no separator behind it and runs to the end of the string.
  rString = nEnd < 0 ? m_strDocStrings.Mid(nStart) : m_strDocStrings.Mid(nStart, nEnd - nStart);
  return !rString.IsEmpty();
}

BOOL CfDocTemplate::MatchesExtension(const char* lpszPathName) const {
  CfString extension;
  if (lpszPathName == nullptr || !GetDocString(extension, filterExt)) return FALSE;
  CfString path(lpszPathName);
  int nLength = extension.GetLength();
  // The length must be greater, not equal: ".pal" alone is no match for the extension ".pal",
  // while "a.pal" is.
  return path.GetLength() > nLength && path.Right(nLength).CompareNoCase(extension) == 0;
}

CfDocument* CfDocTemplate::CreateNewDocument() {
  if (m_pDocClass == nullptr || !m_pDocClass->IsDerivedFrom(CF_CLASS(CfDocument)) ||
      !m_pDocClass->IsCreatable()) {
    CfString message;
    message.Format("The document cannot be made: %s is no document class that can be created.",
                   NameOf(m_pDocClass));
    CfMessageBox(message, MB_OK | MB_ICONSTOP);
    return nullptr;
  }
  // The cast relies on the IsDerivedFrom check above.
  CfDocument* pDoc = static_cast<CfDocument*>(m_pDocClass->CreateObject());
  AddDocument(pDoc);
  return pDoc;
}

CfFrameWnd* CfDocTemplate::CreateNewFrame(CfDocument* pDoc) {
  CfCreateContext context;
  context.m_pNewViewClass = m_pViewClass;
  context.m_pCurrentDoc = pDoc;
  context.m_pNewDocTemplate = this;
  CfApp* pApp = CfGetApp();
  CfWnd* pMainWnd = pApp != nullptr ? pApp->m_pMainWnd : nullptr;
  // A frame that fails deletes itself, also when its OnCreateClient refuses it.
  CfFrameWnd* pFrame = nullptr;
  if (m_pFrameClass != nullptr && m_pFrameClass->IsDerivedFrom(CF_CLASS(CfFrameWnd)) &&
      m_pFrameClass->IsCreatable()) {
    pFrame = static_cast<CfFrameWnd*>(m_pFrameClass->CreateObject());
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW, pMainWnd, &context)) {
      pFrame = nullptr;
    }
  }
  // Reached by a refused class and by a failed LoadFrame alike; NameOf writes "(none)" for a null
  // record.
  if (pFrame == nullptr) {
    CfString message;
    message.Format(
        "The document cannot be shown: its window (%s with the view %s) could not be "
        "opened.",
        NameOf(m_pFrameClass), NameOf(m_pViewClass));
    CfMessageBox(message, MB_OK | MB_ICONSTOP);
  }
  return pFrame;
}

void CfDocTemplate::InitialUpdateFrame(CfFrameWnd* pFrame, CfDocument* pDoc, BOOL bMakeVisible) {
  pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

void CfDocTemplate::AddDocument(CfDocument* pDoc) { pDoc->m_pDocTemplate = this; }

// The destructor of CfDocument calls this, when the derived part of pDoc is already gone: an
// override may use only the pointer and the base members.
void CfDocTemplate::RemoveDocument(CfDocument* pDoc) { pDoc->m_pDocTemplate = nullptr; }
