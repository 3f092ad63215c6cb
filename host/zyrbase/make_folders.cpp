#include "host/zyrbase/make_folders.h"

#include <windows.h>

#include "platform/fs/win32_error.h"

namespace zyrbase {

bool MakeFolders(const std::string& folder, std::string* pError) {
  // The common case, a folder that is there already, costs one look.
  DWORD nWhole = GetFileAttributesA(folder.c_str());
  if (nWhole != INVALID_FILE_ATTRIBUTES && (nWhole & FILE_ATTRIBUTE_DIRECTORY) != 0) return true;
  // Each prefix that ends before a separator, then the whole name; a drive ("C:") or a
  // leading separator is no folder to make.
  for (size_t i = 0; i <= folder.size(); ++i) {
    if (i < folder.size() && folder[i] != '\\' && folder[i] != '/') continue;
    std::string prefix = folder.substr(0, i);
    if (prefix.empty() || prefix.back() == ':' || prefix.back() == '\\' || prefix.back() == '/') {
      continue;
    }
    if (CreateDirectoryA(prefix.c_str(), nullptr)) continue;
    DWORD nError = GetLastError();
    DWORD nAttributes = GetFileAttributesA(prefix.c_str());
    bool bFolder = nAttributes != INVALID_FILE_ATTRIBUTES &&
                   (nAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (!bFolder) {
      *pError = fs::Win32ErrorText(nError == ERROR_ALREADY_EXISTS ? ERROR_DIRECTORY : nError);
      return false;
    }
  }
  return true;
}

}  // namespace zyrbase
