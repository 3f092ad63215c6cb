// CfApp: the application object, one per process, created by the host. It keeps the
// application's profile (an initialisation file whose path the host sets) and is the one
// place every message box of the library goes through (DoMessageBox), so that a test or a
// command-line run can answer or record them.
#pragma once

#include <cstdio>
#include <vector>

#include "platform/afx/cf_api.h"
#include "platform/afx/cf_cmd_target.h"
#include "platform/afx/cf_string.h"

class CfDocTemplate;
class CfDocument;
class CfWnd;

class CF_API CfApp : public CfCmdTarget {
  CF_DECLARE_CLASS(CfApp)

 public:
  // Becomes the process's application object until it is destroyed (an application object
  // made while another exists stands in for it meanwhile). lpszAppName is the caption of
  // message boxes; nullptr takes the program's file name without its extension.
  explicit CfApp(const char* lpszAppName = nullptr);
  // The application object before this one (or none) becomes the current one again.
  ~CfApp() override;
  CfApp(const CfApp&) = delete;
  CfApp& operator=(const CfApp&) = delete;

  // Shows a message box owned by the active window of this thread (else the main window)
  // with the application name as caption. Returns the button pressed (IDOK, IDCANCEL, ...).
  // Every message box of the library and of the plug-ins comes here through CfMessageBox.
  virtual int DoMessageBox(const char* lpszText, UINT nType);

  // While a stream is set (nullptr: none), CfMessageBox shows no window and does not call
  // DoMessageBox: it writes lpszPrefix, the text and a line feed on the stream and answers as
  // a user who wants nothing changed would: IDNO for a question with No, IDCANCEL for one with
  // Cancel but no No, else IDOK. For a run that has no user to answer. Returns the stream set
  // before (nullptr when none was).
  std::FILE* SetMessageStream(std::FILE* pStream, const char* lpszPrefix);

  // The initialisation file that holds the profile: a full path. Until one is set, reads
  // give their defaults and writes fail.
  void SetProfileFile(const char* lpszPath);
  const CfString& GetProfileFile() const;

  // The value of key lpszEntry in section lpszSection; lpszDefault ("" for nullptr) when the
  // key is missing. A key written with an empty value reads back empty, not as the default;
  // every value written by WriteProfileString reads back exactly.
  CfString GetProfileString(const char* lpszSection, const char* lpszEntry,
                            const char* lpszDefault = nullptr) const;
  // Writes the value of the key (nullptr removes the key). Returns TRUE; FALSE when no
  // profile file is set, the value holds a line break, or the file cannot be written.
  BOOL WriteProfileString(const char* lpszSection, const char* lpszEntry,
                          const char* lpszValue);

  // Takes the document template over (the application deletes it with itself) and reads its
  // resources.
  void AddDocTemplate(CfDocTemplate* pTemplate);
  // Gives the template back to the caller (who deletes it), its documents still its own.
  // Returns FALSE when the application does not hold it.
  BOOL RemoveDocTemplate(CfDocTemplate* pTemplate);
  int GetDocTemplateCount() const { return static_cast<int>(m_templates.size()); }
  // Template nIndex, in the order they were added; nullptr outside the range.
  CfDocTemplate* GetDocTemplate(int nIndex) const;
  // Opens the file with the first template whose filter extension it has, else with the
  // first template. Returns the document; nullptr when there is no template or the template
  // failed (the user was told).
  virtual CfDocument* OpenDocumentFile(const char* lpszPathName);
  // Asks for every modified document of the templates whether to save it. Returns FALSE
  // when an answer was Cancel or a save failed.
  virtual BOOL SaveAllModified();
  // Closes every document of the templates, without asking.
  virtual void CloseAllDocuments();

  // The thread's message loop: each message offered to PreTranslateMessage, then
  // dispatched; while none waits, OnIdle. Returns WM_QUIT's exit code, or 0 once the main
  // window is gone.
  virtual int Run();
  // Offers the message to its window and that window's parents, nearest first
  // (CfWnd::PreTranslateMessage). Returns TRUE when one took it.
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // Idle time, lCount counting the calls since the last message: the base brings the bars of
  // the main window (and of its active child frame) up to date. Returns TRUE to be called
  // again before the next message, FALSE to wait for one.
  virtual BOOL OnIdle(LONG lCount);

  // Initialises OLE for this thread, once for the application's life (OleInitialize; ole32 is
  // loaded then). Returns TRUE when OLE is ready; FALSE when it cannot be initialised.
  BOOL InitOle();

  // The colour dialog's sixteen custom colours (CfColorDialog), kept for the whole run;
  // white at first.
  COLORREF m_crCustomColors[16];

  CfString m_strAppName;
  HINSTANCE m_hInstance;  // the host program's module
  CfWnd* m_pMainWnd;      // the main window, or nullptr

 private:
  friend CF_API int CfMessageBox(const char* lpszText, UINT nType);

  CfString m_strProfileFile;
  std::FILE* m_pMessageStream = nullptr;
  CfString m_strMessagePrefix;
  CfApp* m_pPreviousApp;
  std::vector<CfDocTemplate*> m_templates;
  BOOL m_bOleInitialized;
};

// The current application object; nullptr when there is none.
CF_API CfApp* CfGetApp();

// Shows a message box through the application object's DoMessageBox (a plain message box
// when there is none). Returns the button pressed.
CF_API int CfMessageBox(const char* lpszText, UINT nType = MB_OK);
