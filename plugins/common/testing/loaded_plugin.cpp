/*
 * Loads a plug-in and calls its registering export, and sets up the surroundings a test gives it:
 * a profile file, a message-recording host and files in the temporary directory. A failed load or
 * a lacking export throws nothing; it leaves a text in m_error. The profile's name carries the
 * process ID, so test programs running side by side keep separate profiles.
 */
#include "plugins/common/testing/loaded_plugin.h"

#include <cstring>

namespace {

std::string TempDirectory() {
  char szDirectory[MAX_PATH] = "";
  GetTempPathA(MAX_PATH, szDirectory);
  return szDirectory;
}

}  // namespace

LoadedPlugin::LoadedPlugin(const char* lpszFile, bool bRegister)
    : m_hModule(LoadLibraryA(lpszFile)), m_info() {
  if (m_hModule == nullptr) {
    m_error = std::string("LoadLibrary(\"") + lpszFile + "\") failed with error " +
              std::to_string(GetLastError());
    return;
  }
  ZyrInitPluginFunction pfnInit = InitFunction();
  if (pfnInit == nullptr) {
    m_error = std::string(lpszFile) + " has no export ZyrInitPluginInternal";
  } else if (bRegister) {
    pfnInit(&m_info);
  }
}

LoadedPlugin::~LoadedPlugin() { Unload(); }

ZyrInitPluginFunction LoadedPlugin::InitFunction() const {
  if (m_hModule == nullptr) return nullptr;
  FARPROC pfn = GetProcAddress(m_hModule, "ZyrInitPluginInternal");
  // The step through void (*)() keeps compilers from warning about a cast between unlike function
  // types.
  return reinterpret_cast<ZyrInitPluginFunction>(reinterpret_cast<void (*)()>(pfn));
}

void LoadedPlugin::Unload() {
  if (m_hModule != nullptr) FreeLibrary(m_hModule);
  // With the handle cleared, a second call, such as the destructor's, frees nothing, and
  // InitFunction returns nullptr.
  m_hModule = nullptr;
}

ProfileApp::ProfileApp() {
  std::string path =
      TempDirectory() + "zyr-plugin-test-" + std::to_string(GetCurrentProcessId()) + ".ini";
  // An earlier process may have had the same ID and left its file behind; its values must not show
  // here.
  DeleteFileA(path.c_str());
  SetProfileFile(path.c_str());
}

ProfileApp::~ProfileApp() { DeleteFileA(GetProfileFile()); }

std::string ProfileApp::Stored(const char* lpszSection, const char* lpszKey) const {
  char szValue[1024] = "";
  GetPrivateProfileStringA(lpszSection, lpszKey, "<missing>", szValue, sizeof(szValue),
                           GetProfileFile());
  return szValue;
}

void ProfileApp::Store(const char* lpszSection, const char* lpszKey, const char* lpszValue) {
  WritePrivateProfileStringA(lpszSection, lpszKey, lpszValue, GetProfileFile());
}

RecordingHost::RecordingHost() { ZyrSetHost(this); }

RecordingHost::~RecordingHost() = default;  // the base uninstalls it

size_t HeapBytesInUse() {
  HANDLE hHeaps[64];
  DWORD nHeaps = GetProcessHeaps(64, hHeaps);
  size_t nBytes = 0;
  for (DWORD i = 0; i < nHeaps && i < 64; ++i) {
    if (!HeapLock(hHeaps[i])) continue;
    // HeapWalk starts at the first block only when lpData is null, hence the zeroed entry. The
    // heap stays locked during the walk so that other threads cannot change it.
    PROCESS_HEAP_ENTRY entry;
    std::memset(&entry, 0, sizeof(entry));
    while (HeapWalk(hHeaps[i], &entry)) {
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) nBytes += entry.cbData;
    }
    HeapUnlock(hHeaps[i]);
  }
  return nBytes;
}

TempFile::TempFile(const char* lpszName) : m_path(TempDirectory() + lpszName) {
  // CREATE_ALWAYS empties a file left under this name, and closing the handle at once lets others
  // open it.
  CloseHandle(CreateFileA(m_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
}

TempFile::~TempFile() { DeleteFileA(m_path.c_str()); }
