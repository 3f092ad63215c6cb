// CfMultiDocTemplate: the template of a kind of document of which any number may be open,
// each in a child frame of the main MDI frame (CfDocTemplate says what it holds). A plug-in
// registers one with the application:
//
//   CfApp* pApp = CfGetApp();
//   pApp->AddDocTemplate(new CfMultiDocTemplate(133, CF_CLASS(CPaletteDoc),
//                                               CF_CLASS(CPalFrameWnd), CF_CLASS(CPaletteView)));
//   CfDocument* pDoc = pTemplate->OpenDocumentFile("C:\\project\\a.pal");
#pragma once

#include <vector>

#include "platform/afx/cf_doc_template.h"

class CF_API CfMultiDocTemplate : public CfDocTemplate {
  CF_DECLARE_CLASS(CfMultiDocTemplate)

 public:
  CfMultiDocTemplate(UINT nIDResource, const CfClassRecord* pDocClass,
                     const CfClassRecord* pFrameClass, const CfClassRecord* pViewClass);
  // Closes the documents still open.
  ~CfMultiDocTemplate() override;

  // A new document (lpszPathName nullptr: OnNewDocument, titled the document name and a
  // number, "Palette1", "Palette2", ...) or one read from the file (OnOpenDocument, titled
  // by the file's name), in a new frame with its view; the frame is shown with bMakeVisible.
  // Returns the document; nullptr when it could not be made, read or shown (the user was
  // told; nothing of it is left).
  CfDocument* OpenDocumentFile(const char* lpszPathName, BOOL bMakeVisible = TRUE) override;

  void AddDocument(CfDocument* pDoc) override;
  void RemoveDocument(CfDocument* pDoc) override;
  int GetDocumentCount() const override;
  // Document nIndex; nullptr outside 0 <= nIndex < GetDocumentCount().
  CfDocument* GetDocument(int nIndex) const override;

 private:
  std::vector<CfDocument*> m_docs;
  int m_nUntitledCount;
};
