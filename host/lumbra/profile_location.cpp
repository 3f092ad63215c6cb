#include "host/lumbra/profile_location.h"

#include <windows.h>
#include <shlobj.h>

std::string DefaultProfilePath() {
  // shell32 is loaded for this one call only, so that a run that is given its profile starts
  // without it.
  HMODULE hShell = LoadLibraryA("shell32.dll");
  if (hShell == nullptr) return "";
  using FolderFunction = HRESULT(WINAPI*)(HWND, int, HANDLE, DWORD, LPSTR);
  auto pfnFolder = reinterpret_cast<FolderFunction>(
      reinterpret_cast<void (*)()>(GetProcAddress(hShell, "SHGetFolderPathA")));
  char szFolder[MAX_PATH] = "";
  bool bFound = pfnFolder != nullptr &&
                SUCCEEDED(pfnFolder(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, szFolder));
  FreeLibrary(hShell);
  if (!bFound || szFolder[0] == '\0') return "";
  return std::string(szFolder) + "\\Lumbra.ini";
}
