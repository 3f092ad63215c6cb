// CfDocTemplate: what the library needs to open a kind of document: the class records of
// its document, frame and view, and the resources of one ID in the module chain: the menu
// its frames show, and the template string of seven fields separated by "\n" (window title,
// document name, name for a new file, filter name, filter extension, registry type ID,
// registry type name), e.g. "\nPalette\nPalette\nZor Palette (*.pal)\n.pal\nZorLumbra.Palette
// \nZor Palette file". The application owns its templates (CfApp::AddDocTemplate).
#pragma once

#include "platform/afx/cf_api.h"
#include "platform/afx/cf_cmd_target.h"
#include "platform/afx/cf_string.h"

class CfDocument;
class CfFrameWnd;

class CF_API CfDocTemplate : public CfCmdTarget {
  CF_DECLARE_CLASS(CfDocTemplate)

 public:
  enum DocStringIndex {
    windowTitle = 0,
    docName,
    fileNewName,
    filterName,
    filterExt,
    regFileTypeId,
    regFileTypeName,
  };

  // pDocClass derives from CfDocument, pFrameClass from CfFrameWnd, pViewClass from CfView;
  // all creatable.
  CfDocTemplate(UINT nIDResource, const CfClassRecord* pDocClass, const CfClassRecord* pFrameClass,
                const CfClassRecord* pViewClass);
  // Destroys the shared menu.
  ~CfDocTemplate() override;
  CfDocTemplate(const CfDocTemplate&) = delete;
  CfDocTemplate& operator=(const CfDocTemplate&) = delete;

  // Reads menu, accelerator table and template string nIDResource from the chain, once (a
  // missing one stays missing: no menu, no keys, an empty string).
  virtual void LoadTemplate();
  // Field nIndex of the template string into rString. Returns FALSE, with rString empty,
  // when the field is missing or empty.
  BOOL GetDocString(CfString& rString, DocStringIndex nIndex) const;
  // TRUE when lpszPathName ends in the filter extension (ignoring case).
  BOOL MatchesExtension(const char* lpszPathName) const;

  // A new document of the class, joined to the template. Returns nullptr, after a message,
  // when the class cannot be created.
  virtual CfDocument* CreateNewDocument();
  // A new frame of the class with a view of the view class on pDoc, inside the application's
  // main window. Returns nullptr, after a message, when it cannot be made (a class that is
  // not a creatable frame or view, no main MDI frame for a child frame, a frame whose
  // OnCreateClient refused).
  virtual CfFrameWnd* CreateNewFrame(CfDocument* pDoc);
  // The document's first showing in the frame: CfFrameWnd::InitialUpdateFrame.
  virtual void InitialUpdateFrame(CfFrameWnd* pFrame, CfDocument* pDoc, BOOL bMakeVisible);
  // Opens lpszPathName (nullptr: a new document) in a new frame. Returns the document;
  // nullptr when it could not be made, read or shown (the user was told).
  virtual CfDocument* OpenDocumentFile(const char* lpszPathName, BOOL bMakeVisible = TRUE) = 0;

  // The template's documents.
  virtual void AddDocument(CfDocument* pDoc);
  virtual void RemoveDocument(CfDocument* pDoc);
  virtual int GetDocumentCount() const = 0;
  virtual CfDocument* GetDocument(int nIndex) const = 0;

  UINT m_nIDResource;
  const CfClassRecord* m_pDocClass;
  const CfClassRecord* m_pFrameClass;
  const CfClassRecord* m_pViewClass;
  HMENU m_hMenuShared;  // menu nIDResource, shown by the frames of its documents
  HACCEL m_hAccelTable;  // accelerator table nIDResource, the keys of that menu, or nullptr

 protected:
  CfString m_strDocStrings;
  BOOL m_bLoaded;
};
