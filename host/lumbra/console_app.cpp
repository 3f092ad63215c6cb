/*
 * Sets the profile file, then routes messages to the stream.
 */
#include "host/lumbra/console_app.h"

CConsoleApp::CConsoleApp(std::FILE* pOut, const char* lpszProfileFile) : CfApp("Lumbra") {
  SetProfileFile(lpszProfileFile);
  SetMessageStream(pOut, "lumbra: ");
}
