// Loads the test module for one test (LoadLibrary) and unloads it at the end (FreeLibrary),
// as the host loads a plug-in.
#pragma once

#include <string>

#include "platform/afx/cf_api.h"

class TestModuleLoader {
 public:
  // Loads the module; Handle() is nullptr when it could not be loaded (Error() says why).
  TestModuleLoader();
  ~TestModuleLoader();
  TestModuleLoader(const TestModuleLoader&) = delete;
  TestModuleLoader& operator=(const TestModuleLoader&) = delete;

  HMODULE Handle() const { return m_hModule; }
  const std::string& Error() const { return m_strError; }

  // Calls the module's TestModuleJoin: a new link of the module in the chain.
  void Join() const;
  // Unloads the module now; the destructor then does nothing.
  void Unload();

  // The export named so, as a function of type Fn; nullptr when the module lacks it.
  template <typename Fn>
  Fn Export(const char* pszName) const {
    FARPROC pfn = GetProcAddress(m_hModule, pszName);
    return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(pfn));
  }

 private:
  HMODULE m_hModule;
  std::string m_strError;
};
