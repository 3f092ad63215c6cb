// CConsoleApp: the application object of a command-line run that shows no window. Made while
// the program's own exists, it stands in for it; the message boxes of the library, the base
// library and the plug-ins become lines on a stream instead of windows that wait for a user.
#pragma once

#include <cstdio>

#include "platform/afx/cf_app.h"

class CConsoleApp : public CfApp {
 public:
  // pOut takes the texts; lpszProfileFile is the profile (that of the program's object).
  CConsoleApp(std::FILE* pOut, const char* lpszProfileFile);

  // Writes "lumbra: <text>" and a line feed. Returns what a user who wants nothing changed
  // would answer: IDNO for a question with No, IDCANCEL for one with Cancel only, else IDOK.
  int DoMessageBox(const char* lpszText, UINT nType) override;

 private:
  std::FILE* m_pOut;
};
