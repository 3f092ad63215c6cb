#include "host/lumbra/profile_location.h"

#include <windows.h>
#include <shlobj.h>

#include "platform/afx/cf_system_import.h"

namespace {

// Where the system keeps the user's shell folders, each as a path that may name environment
// variables (%USERPROFILE%\AppData\Roaming).
constexpr char kUserShellFolders[] =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

// The application-data folder as the system stores it: the "AppData" value of the user's
// shell folders, expanded. The registry is read through kernel32, which every process has
// loaded (it carries the registry calls from Windows 7 on); "" when it does not, or when the
// value is missing, empty or no path.
std::string StoredApplicationDataFolder() {
  using OpenKey = LONG(WINAPI*)(HKEY, LPCSTR, DWORD, REGSAM, PHKEY);
  using QueryValue = LONG(WINAPI*)(HKEY, LPCSTR, LPDWORD, LPDWORD, LPBYTE, LPDWORD);
  using CloseKey = LONG(WINAPI*)(HKEY);
  auto pfnOpen = CfSysLoadedFunctionAs<OpenKey>("kernel32.dll", "RegOpenKeyExA");
  auto pfnQuery = CfSysLoadedFunctionAs<QueryValue>("kernel32.dll", "RegQueryValueExA");
  auto pfnClose = CfSysLoadedFunctionAs<CloseKey>("kernel32.dll", "RegCloseKey");
  if (pfnOpen == nullptr || pfnQuery == nullptr || pfnClose == nullptr) return "";

  HKEY hKey = nullptr;
  if (pfnOpen(HKEY_CURRENT_USER, kUserShellFolders, 0, KEY_QUERY_VALUE, &hKey) != ERROR_SUCCESS) {
    return "";
  }
  char szStored[MAX_PATH + 1] = "";
  DWORD dwType = 0;
  DWORD dwSize = MAX_PATH;  // room for the terminator that a stored string may lack
  const LONG lStatus =
      pfnQuery(hKey, "AppData", nullptr, &dwType, reinterpret_cast<BYTE*>(szStored), &dwSize);
  pfnClose(hKey);
  if (lStatus != ERROR_SUCCESS || (dwType != REG_SZ && dwType != REG_EXPAND_SZ)) return "";
  szStored[dwSize] = '\0';
  if (dwType == REG_SZ) return szStored;
  char szFolder[MAX_PATH] = "";
  const DWORD dwLength = ExpandEnvironmentStringsA(szStored, szFolder, MAX_PATH);
  // A variable that no environment names stays as it was written: no path then.
  if (dwLength == 0 || dwLength > MAX_PATH || std::string(szFolder).find('%') != std::string::npos) {
    return "";
  }
  return szFolder;
}

// The same folder as the shell answers for it. shell32 is loaded for this one call only: it
// brings a dozen other DLLs, which the start of every run would pay for.
std::string ShellApplicationDataFolder() {
  HMODULE hShell = LoadLibraryA("shell32.dll");
  if (hShell == nullptr) return "";
  using FolderFunction = HRESULT(WINAPI*)(HWND, int, HANDLE, DWORD, LPSTR);
  auto pfnFolder = CfSysLoadedFunctionAs<FolderFunction>("shell32.dll", "SHGetFolderPathA");
  char szFolder[MAX_PATH] = "";
  bool bFound = pfnFolder != nullptr &&
                SUCCEEDED(pfnFolder(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, szFolder));
  FreeLibrary(hShell);
  return bFound ? szFolder : "";
}

}  // namespace

std::string DefaultProfilePath() {
  std::string folder = StoredApplicationDataFolder();
  if (folder.empty()) folder = ShellApplicationDataFolder();
  if (folder.empty()) return "";
  return folder + "\\Lumbra.ini";
}
