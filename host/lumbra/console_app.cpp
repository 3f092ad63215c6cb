#include "host/lumbra/console_app.h"

CConsoleApp::CConsoleApp(std::FILE* pOut, const char* lpszProfileFile)
    : CfApp("Lumbra"), m_pOut(pOut) {
  SetProfileFile(lpszProfileFile);
}

int CConsoleApp::DoMessageBox(const char* lpszText, UINT nType) {
  std::fprintf(m_pOut, "lumbra: %s\n", lpszText);
  std::fflush(m_pOut);
  switch (nType & MB_TYPEMASK) {
    case MB_YESNO:
    case MB_YESNOCANCEL:
      return IDNO;
    case MB_OKCANCEL:
    case MB_RETRYCANCEL:
      return IDCANCEL;
    default:
      return IDOK;
  }
}
