// Test helpers for the real plug-ins: loading one as the host does, and the process state
// the plug-ins reach (the application profile, the host's messages, the heap).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "host/zyrbase/zyr_functions.h"
#include "host/zyrbase/zyr_plugin_info.h"
#include "platform/afx/testing/recording_app.h"

// One plug-in, loaded for the life of the object: LoadLibrary of the file beside the test
// program, then (unless told not to) its export ZyrInitPluginInternal called with a zeroed
// record. FreeLibrary at the end.
class LoadedPlugin {
 public:
  explicit LoadedPlugin(const char* lpszFile, bool bRegister = true);
  ~LoadedPlugin();
  LoadedPlugin(const LoadedPlugin&) = delete;
  LoadedPlugin& operator=(const LoadedPlugin&) = delete;

  // nullptr when the file could not be loaded (Error() says why).
  HMODULE Handle() const { return m_hModule; }
  // The export; nullptr when the module lacks it.
  ZyrInitPluginFunction InitFunction() const;
  // The record the export filled (all zero when it was not called).
  const ZyrPluginInfo& Info() const { return m_info; }
  const std::string& Error() const { return m_error; }
  // Unloads the module now; the destructor then does nothing.
  void Unload();

 private:
  HMODULE m_hModule;
  ZyrPluginInfo m_info;
  std::string m_error;
};

// An application object whose profile is a fresh initialisation file in the temporary
// directory (removed at the end), and whose message boxes are recorded.
class ProfileApp : public RecordingApp {
 public:
  ProfileApp();
  ~ProfileApp() override;

  // The value of a key as the file holds it; "<missing>" when the key is not there.
  std::string Stored(const char* lpszSection, const char* lpszKey) const;
  void Store(const char* lpszSection, const char* lpszKey, const char* lpszValue);
};

// The host of the base library's calls for one test: keeps the messages, answers the rest
// with nothing. Installed for the life of the object.
class RecordingHost : public ZyrHost {
 public:
  RecordingHost();
  ~RecordingHost() override;

  void AppendMessage(const char* lpszText) override { m_messages.push_back(lpszText); }
  void SetStatusBarText(const char* /*lpszText*/) override {}
  int IsCompiling() override { return 0; }
  CfString ProjectFilename() override { return CfString(); }
  CDOb* GetObjectFromID(int /*nID*/) override { return nullptr; }
  void* GetResource(int /*nID*/, size_t* pnSize) override {
    *pnSize = 0;
    return nullptr;
  }

  std::vector<std::string> m_messages;
};

// The bytes of every busy block of the process's heaps: what new and malloc hold.
size_t HeapBytesInUse();

// An empty file in the temporary directory, removed at the end.
class TempFile {
 public:
  explicit TempFile(const char* lpszName);
  ~TempFile();
  const std::string& Path() const { return m_path; }

 private:
  std::string m_path;
};
