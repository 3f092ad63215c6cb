/*
 * Loads the test module in the constructor, keeping an error text if that fails. Unload clears the
 * handle after freeing it, so the destructor's own call does not free the module twice.
 */
#include "platform/afx/test_module/module_loader.h"

#include "platform/afx/test_module/module_exports.h"

TestModuleLoader::TestModuleLoader() : m_hModule(LoadLibraryA(TEST_MODULE_FILE)) {
  if (m_hModule == nullptr) {
    m_strError = "LoadLibrary(\"" TEST_MODULE_FILE "\") failed with error " +
                 std::to_string(GetLastError());
  }
}

TestModuleLoader::~TestModuleLoader() { Unload(); }

void TestModuleLoader::Join() const {
  if (TestModuleJoinFn pfnJoin = Export<TestModuleJoinFn>("TestModuleJoin")) pfnJoin();
}

void TestModuleLoader::Unload() {
  if (m_hModule != nullptr) FreeLibrary(m_hModule);
  m_hModule = nullptr;
}
