/*
 * Finds the plug-in files of a folder, loads them one by one and keeps those whose registration
 * passes the checks. LoadFolder takes the sorted names from ListPlugins and hands each to
 * LoadFile, which loads the library, has it fill its record, checks the record and looks for an
 * earlier plug-in with the same type. A file that fails adds one line to m_problems and does not
 * stop the next. The kept records point to classes inside the loaded libraries, so a module must
 * stay loaded as long as its entry is used.
 */
#include "host/lumbra/plugin_loader.h"

#include <algorithm>

#include "host/zyrbase/dob_file.h"
#include "host/zyrbase/dob_group.h"
#include "host/zyrbase/dob_info.h"
#include "platform/fs/win32_error.h"

namespace {

// The names of the "*.zyr" files of the folder, sorted; false when the folder is not there.
bool ListPlugins(const std::string& strFolder, std::vector<std::string>* pNames) {
  DWORD nAttributes = GetFileAttributesA(strFolder.c_str());
  if (nAttributes == INVALID_FILE_ATTRIBUTES || !(nAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return false;
  }
  WIN32_FIND_DATAA found;
  HANDLE hFind = FindFirstFileA((strFolder + "\\*.zyr").c_str(), &found);
  // The folder is known to exist by now, so a failed search is taken as no match: an empty list,
  // not a problem.
  if (hFind == INVALID_HANDLE_VALUE) return true;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) pNames->push_back(found.cFileName);
  } while (FindNextFileA(hFind, &found));
  FindClose(hFind);
  // The order decides which plug-in gets a type that two files register: Beep.zyr sorts before
  // BeepAgain.zyr and wins. The comparison is by character code, so capitals come before small
  // letters.
  std::sort(pNames->begin(), pNames->end());
  return true;
}

// What is wrong with the class of a registration field: "<field> <class> does not derive from
// <base>" or "<field> <class> cannot be created by its record"; "" when pClass is nullptr or
// fine.
std::string CheckClass(const char* lpszField, const CfClassRecord* pClass,
                       const CfClassRecord* pBase) {
  if (pClass == nullptr) return "";
  std::string strClass = std::string(lpszField) + " " + pClass->m_lpszClassName;
  if (!pClass->IsDerivedFrom(pBase)) {
    return strClass + " does not derive from " + pBase->m_lpszClassName;
  }
  return pClass->IsCreatable() ? "" : strClass + " cannot be created by its record";
}

}  // namespace

CPluginLoader::~CPluginLoader() {
  while (!m_plugins.empty()) {
    FreeLibrary(m_plugins.back().hModule);
    m_plugins.pop_back();
  }
}

void CPluginLoader::LoadFolder(const char* lpszFolder) {
  std::string strFolder = lpszFolder;
  // Trailing separators go, so that paths and problem lines have one form; a folder of a single
  // character is left alone.
  while (strFolder.size() > 1 && (strFolder.back() == '\\' || strFolder.back() == '/')) {
    strFolder.pop_back();
  }
  std::vector<std::string> names;
  if (!ListPlugins(strFolder, &names)) {
    m_problems.push_back(strFolder + ": no such folder");
    return;
  }
  for (const std::string& strFile : names) LoadFile(strFolder, strFile);
}

bool CPluginLoader::LoadFile(const std::string& strFolder, const std::string& strFile) {
  CLoadedPlugin plugin;
  plugin.strFile = strFile;
  // No system message box for a file the loader cannot take: the problem is reported here.
  UINT nOldMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  plugin.hModule = LoadLibraryA((strFolder + "\\" + strFile).c_str());
  // Read at once, since a later system call such as SetErrorMode may change the last error.
  DWORD nError = GetLastError();
  SetErrorMode(nOldMode);
  if (plugin.hModule == nullptr) {
    if (nError == ERROR_DLL_INIT_FAILED) {
      m_problems.push_back(strFile + ": its start-up failed");
    } else if (nError == ERROR_BAD_EXE_FORMAT) {
      m_problems.push_back(strFile + ": not a plug-in library: " +
                           fs::Win32ErrorText(nError, strFile));
    } else {
      m_problems.push_back(strFile + ": cannot be loaded: " +
                           fs::Win32ErrorText(nError, strFile));
    }
    return false;
  }

  FARPROC pfnExport = GetProcAddress(plugin.hModule, "ZyrInitPluginInternal");
  std::string strProblem;
  if (pfnExport == nullptr) {
    strProblem = "has no export ZyrInitPluginInternal";
  } else {
    // The step through void (*)() avoids the warning some compilers give for a direct cast between
    // unlike function types.
    auto pfnInit =
        reinterpret_cast<ZyrInitPluginFunction>(reinterpret_cast<void (*)()>(pfnExport));
    pfnInit(&plugin.info);
    strProblem = CheckRegistration(plugin.info);
  }
  if (strProblem.empty()) {
    // CheckRegistration has refused a null TypeName, so it can be compared here.
    const CLoadedPlugin* pOwner = FindType(plugin.info.TypeName);
    if (pOwner != nullptr) {
      strProblem = std::string("the type \"") + plugin.info.TypeName +
                   "\" is registered already by " + pOwner->strFile;
    }
  }
  if (!strProblem.empty()) {
    m_problems.push_back(strFile + ": " + strProblem);
    FreeLibrary(plugin.hModule);
    return false;
  }

  // A short-lived object is made just to ask for its stub. The cast to CDObFile holds because
  // CheckRegistration tested the class's base. If no object comes back, the plug-in is still kept,
  // with an empty stub.
  CfObject* pObject = plugin.info.FileClass->CreateObject();
  if (pObject != nullptr) {
    plugin.strIDNameStub = static_cast<CDObFile*>(pObject)->GetIDNameStub().GetString();
    delete pObject;
  }
  // Adding at the end of a deque leaves the existing elements where they are, which keeps pointers
  // to earlier records valid; a vector could move them.
  m_plugins.push_back(plugin);
  return true;
}

// Returns the first problem only. The null tests come first because CheckClass takes a null class
// as fine, which is right just for InfoClass, the optional one.
std::string CPluginLoader::CheckRegistration(const ZyrPluginInfo& info) const {
  if (info.TypeName == nullptr || *info.TypeName == '\0') return "registered no TypeName";
  if (info.FileClass == nullptr) return "registered no FileClass";
  if (info.GroupClass == nullptr) return "registered no GroupClass";
  std::string strProblem = CheckClass("FileClass", info.FileClass, CF_CLASS(CDObFile));
  if (strProblem.empty()) {
    strProblem = CheckClass("GroupClass", info.GroupClass, CF_CLASS(CDObGroup));
  }
  if (strProblem.empty()) {
    strProblem = CheckClass("InfoClass", info.InfoClass, CF_CLASS(CDObInfo));
  }
  return strProblem;
}

const CLoadedPlugin* CPluginLoader::FindType(const std::string& strTypeName) const {
  for (const CLoadedPlugin& plugin : m_plugins) {
    if (strTypeName == plugin.info.TypeName) return &plugin;
  }
  return nullptr;
}

const CLoadedPlugin* CPluginLoader::FindInfoClass(const CfClassRecord* pClass) const {
  for (const CLoadedPlugin& plugin : m_plugins) {
    // Without the null test, asking for nullptr would find a plug-in that registered no InfoClass.
    if (pClass != nullptr && plugin.info.InfoClass == pClass) return &plugin;
  }
  return nullptr;
}
