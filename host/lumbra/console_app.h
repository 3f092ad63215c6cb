// CConsoleApp: the application object of a command-line run that shows no window. Made while
// the program's own exists, it stands in for it; the message boxes of the library, the base
// library and the plug-ins become lines on a stream instead of windows that wait for a user.
#pragma once

#include <cstdio>

#include "platform/afx/cf_app.h"

class CConsoleApp : public CfApp {
 public:
  // pOut takes the message boxes as lines "lumbra: <text>" (CfApp::SetMessageStream);
  // lpszProfileFile is the profile (that of the program's object).
  CConsoleApp(std::FILE* pOut, const char* lpszProfileFile);
};
