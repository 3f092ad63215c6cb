// CfApp: the application object, one per process, created by the host. It keeps the
// application's profile (an initialisation file whose path the host sets) and is the one
// place every message box of the library goes through (DoMessageBox), so that a test or a
// command-line run can answer or record them.
#pragma once

#include "platform/afx/cf_api.h"
#include "platform/afx/cf_cmd_target.h"
#include "platform/afx/cf_string.h"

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

  CfString m_strAppName;
  HINSTANCE m_hInstance;  // the host program's module
  CfWnd* m_pMainWnd;      // the main window, or nullptr

 private:
  CfString m_strProfileFile;
  CfApp* m_pPreviousApp;
};

// The current application object; nullptr when there is none.
CF_API CfApp* CfGetApp();

// Shows a message box through the application object's DoMessageBox (a plain message box
// when there is none). Returns the button pressed.
CF_API int CfMessageBox(const char* lpszText, UINT nType = MB_OK);
