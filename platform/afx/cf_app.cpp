/*
 * One file-level pointer holds the current application object; CfGetApp returns it and
 * CfMessageBox routes by it. Constructing an object makes it current and remembers the one before,
 * which its destructor brings back. Profile calls work on the file named by SetProfileFile:
 * writing adds quotes where reading would strip something, and the two must stay in step. A
 * message goes to the stream if one is set, else to the virtual DoMessageBox.
 */
#include "platform/afx/cf_app.h"

#include <cstdio>
#include <cstring>

#include "platform/afx/cf_doc_template.h"
#include "platform/afx/cf_system_calls.h"
#include "platform/afx/cf_wnd.h"

CF_IMPLEMENT_CLASS(CfApp, CfCmdTarget)

namespace {

CfApp* g_pApp = nullptr;

CfString ProgramName() {
  CfString path;
  DWORD nLength = GetModuleFileNameA(nullptr, path.GetBuffer(MAX_PATH), MAX_PATH);
  path.ReleaseBuffer(static_cast<int>(nLength));
  // The + 1 steps over the backslash: "C:\Zor\editor.exe" gives "editor.exe", then "editor" once
  // the extension is cut.
  CfString name = path.Mid(path.ReverseFind('\\') + 1);
  int nDot = name.ReverseFind('.');
  // A dot in first place starts no extension, so ".tool" stays whole instead of becoming empty.
  return nDot > 0 ? name.Left(nDot) : name;
}

// The profile file drops one pair of quotes around a value and the blanks around it: such a
// value is written inside one more pair of quotes, so that it reads back as it was.
bool NeedsQuotes(const char* lpszValue) {
  size_t nLength = std::strlen(lpszValue);
  if (nLength == 0) return false;
  char first = lpszValue[0];
  char last = lpszValue[nLength - 1];
  return first == ' ' || first == '\t' || last == ' ' || last == '\t' || first == '"' ||
         first == '\'';
}

}  // namespace

CfApp::CfApp(const char* lpszAppName)
    : m_strAppName(lpszAppName != nullptr ? CfString(lpszAppName) : ProgramName()),
      m_hInstance(GetModuleHandleA(nullptr)),
      m_pMainWnd(nullptr),
      m_pPreviousApp(g_pApp),
      m_bOleInitialized(FALSE) {
  for (COLORREF& crColor : m_crCustomColors) crColor = RGB(255, 255, 255);
  g_pApp = this;
}

CfApp::~CfApp() {
  // Templates go first, while OLE is still up and this object is still current, so that whatever
  // their destructors run can use both.
  for (CfDocTemplate* pTemplate : m_templates) delete pTemplate;
  if (m_bOleInitialized) CfSysOleUninitialize();
  if (g_pApp == this) g_pApp = m_pPreviousApp;
}

int CfApp::DoMessageBox(const char* lpszText, UINT nType) {
  HWND hOwner = GetActiveWindow();
  if (hOwner == nullptr && m_pMainWnd != nullptr) hOwner = m_pMainWnd->GetSafeHwnd();
  return MessageBoxA(hOwner, lpszText, m_strAppName, nType);
}

BOOL CfApp::InitOle() {
  // SUCCEEDED also accepts S_FALSE, OLE's answer when the thread was initialised before; that too
  // must be balanced by an uninitialise. After a failure the flag stays FALSE and the next call
  // tries again.
  if (!m_bOleInitialized) m_bOleInitialized = SUCCEEDED(CfSysOleInitialize());
  return m_bOleInitialized;
}

void CfApp::SetProfileFile(const char* lpszPath) { m_strProfileFile = lpszPath; }

const CfString& CfApp::GetProfileFile() const { return m_strProfileFile; }

CfString CfApp::GetProfileString(const char* lpszSection, const char* lpszEntry,
                                 const char* lpszDefault) const {
  CfString value(lpszDefault);
  if (m_strProfileFile.IsEmpty()) return value;
  // A cut value comes back as nSize - 1 characters. One of 300 fills the first buffer (255), so it
  // is read again with 512, where 300 < 511 ends the loop.
  for (DWORD nSize = 256;; nSize *= 2) {
    char* pBuffer = value.GetBuffer(static_cast<int>(nSize));
    DWORD nLength = GetPrivateProfileStringA(lpszSection, lpszEntry,
                                             lpszDefault != nullptr ? lpszDefault : "",
                                             pBuffer, nSize, m_strProfileFile);
    value.ReleaseBuffer(static_cast<int>(nLength));
    if (nLength < nSize - 1) return value;  // else the value may have been cut: read again
  }
}

BOOL CfApp::WriteProfileString(const char* lpszSection, const char* lpszEntry,
                               const char* lpszValue) {
  if (m_strProfileFile.IsEmpty()) return FALSE;
  if (lpszValue == nullptr) {
    return WritePrivateProfileStringA(lpszSection, lpszEntry, nullptr, m_strProfileFile);
  }
  // A line break would let the rest of the value be read as a key or section of its own.
  if (std::strpbrk(lpszValue, "\r\n") != nullptr) return FALSE;
  CfString stored(lpszValue);
  if (NeedsQuotes(lpszValue)) stored = "\"" + stored + "\"";
  return WritePrivateProfileStringA(lpszSection, lpszEntry, stored, m_strProfileFile);
}

CfApp* CfGetApp() { return g_pApp; }

std::FILE* CfApp::SetMessageStream(std::FILE* pStream, const char* lpszPrefix) {
  std::FILE* pBefore = m_pMessageStream;
  m_pMessageStream = pStream;
  m_strMessagePrefix = lpszPrefix != nullptr ? lpszPrefix : "";
  return pBefore;
}

int CfMessageBox(const char* lpszText, UINT nType) {
  if (g_pApp != nullptr && g_pApp->m_pMessageStream != nullptr) {
    std::fprintf(g_pApp->m_pMessageStream, "%s%s\n", g_pApp->m_strMessagePrefix.GetString(),
                 lpszText != nullptr ? lpszText : "");
    std::fflush(g_pApp->m_pMessageStream);
    // The mask drops icon and default-button bits: MB_YESNO | MB_ICONQUESTION is still answered as
    // MB_YESNO.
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
  if (g_pApp != nullptr) return g_pApp->DoMessageBox(lpszText, nType);
  return MessageBoxA(GetActiveWindow(), lpszText, nullptr, nType);
}
