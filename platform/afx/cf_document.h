// CfDocument: the data of one open file, shown in one or more views. It knows its title,
// its path and whether it was changed since it was last saved; it loads itself from its file
// and saves itself through an archive (Serialize), and tells its views when it changes
// (UpdateAllViews). Commands that reach a view go on to its document (Save, Save As, Close
// are the document's).
//
// A document made by a template deletes itself when its last view goes (m_bAutoDelete).
#pragma once

#include <vector>

#include "platform/afx/cf_api.h"
#include "platform/afx/cf_cmd_target.h"
#include "platform/afx/cf_string.h"

class CfArchive;
class CfArchiveException;
class CfDocTemplate;
class CfFrameWnd;
class CfView;

class CF_API CfDocument : public CfCmdTarget {
  CF_DECLARE_CREATABLE(CfDocument)
  CF_DECLARE_MESSAGE_MAP()

 public:
  CfDocument();
  // Leaves its template; its views are left without a document.
  ~CfDocument() override;
  CfDocument(const CfDocument&) = delete;
  CfDocument& operator=(const CfDocument&) = delete;

  const CfString& GetTitle() const { return m_strTitle; }
  // Replaces the title; the frames of its views show it.
  virtual void SetTitle(const char* lpszTitle);
  const CfString& GetPathName() const { return m_strPathName; }
  // The file the document belongs to; the title becomes its name without the folder.
  virtual void SetPathName(const char* lpszPathName);
  BOOL IsModified() const { return m_bModified; }
  void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }
  CfDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

  // Its views, in the order they joined.
  int GetViewCount() const { return static_cast<int>(m_views.size()); }
  // View nIndex; nullptr outside 0 <= nIndex < GetViewCount().
  CfView* GetView(int nIndex) const;
  void AddView(CfView* pView);
  // Takes the view out; without views left an auto-deleting document closes (and deletes)
  // itself.
  void RemoveView(CfView* pView);
  // Calls OnUpdate of every view but pSender.
  void UpdateAllViews(CfView* pSender, LPARAM lHint = 0, CfObject* pHint = nullptr);
  // TRUE when a view of the document lies outside pFrame.
  BOOL HasViewOutside(CfFrameWnd* pFrame) const;

  // A new, empty document: DeleteContents, no path, not modified. Returns TRUE; an override
  // returns FALSE when the document cannot be made.
  virtual BOOL OnNewDocument();
  // Reads the file through Serialize. Returns TRUE; FALSE after telling the user when the
  // file cannot be opened or Serialize threw (the document is then empty: DeleteContents).
  virtual BOOL OnOpenDocument(const char* lpszPathName);
  // Writes the document through Serialize into a new file beside lpszPathName, which then
  // replaces it, so that a failed save leaves the old file whole. Returns TRUE (the document
  // is then not modified); FALSE after telling the user when the new file cannot be made,
  // Serialize threw, or the old file cannot be replaced.
  virtual BOOL OnSaveDocument(const char* lpszPathName);
  // Destroys the frames of its views, then, when auto-deleting, deletes itself.
  virtual void OnCloseDocument();
  // Empties the document; the base has nothing to empty.
  virtual void DeleteContents();
  // Stores the document into ar or loads it from ar (ar.IsStoring()); throws a
  // CfArchiveException for what cannot be done. The base reads and writes nothing.
  virtual void Serialize(CfArchive& ar);
  // Asks whether a modified document is to be saved first. Returns TRUE to go on (saved, or
  // not to be saved, or not modified); FALSE for Cancel or a failed save.
  virtual BOOL SaveModified();
  // TRUE when pFrame may close: when it holds the document's last views, SaveModified.
  virtual BOOL CanCloseFrame(CfFrameWnd* pFrame);
  // Tells the user what went wrong while saving or loading lpszPathName.
  virtual void ReportSaveLoadException(const char* lpszPathName, const CfArchiveException* e,
                                       BOOL bSaving);
  // Saves under lpszPathName (nullptr: a path asked with the save dialog, and the document
  // belongs to it afterwards). Returns TRUE when saved.
  virtual BOOL DoSave(const char* lpszPathName);

  BOOL m_bAutoDelete;

 protected:
  void OnFileSave();
  void OnFileSaveAs();
  void OnFileClose();

  CfString m_strTitle;
  CfString m_strPathName;
  BOOL m_bModified;
  CfDocTemplate* m_pDocTemplate;
  std::vector<CfView*> m_views;

 private:
  friend class CfDocTemplate;
};
