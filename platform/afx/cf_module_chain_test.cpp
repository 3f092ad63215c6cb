#include "platform/afx/cf_module_chain.h"

#include <gtest/gtest.h>

#include "platform/afx/cf_dyn_link_library.h"
#include "platform/afx/cf_extension_module.h"
#include "platform/afx/cf_resource_switch.h"
#include "platform/afx/cf_string.h"
#include "platform/afx/test_module/module_loader.h"
#include "platform/afx/test_module/module_resource.h"

namespace {

HINSTANCE Host() { return GetModuleHandleA(nullptr); }

HINSTANCE FindDialog(LPCSTR lpszName) { return CfFindResourceHandle(lpszName, RT_DIALOG); }

// The caption of dialog template 300 as the module that the chain finds holds it.
std::string SharedDialogCaption() {
  HINSTANCE hModule = FindDialog(MAKEINTRESOURCEA(IDD_SHARED_DIALOG));
  if (hModule == nullptr) return "(not found)";
  HRSRC hInfo = FindResourceA(hModule, MAKEINTRESOURCEA(IDD_SHARED_DIALOG), RT_DIALOG);
  // A DIALOGEX template: fixed header, then menu, class and caption as UTF-16 texts.
  const WORD* pWords = static_cast<const WORD*>(LockResource(LoadResource(hModule, hInfo)));
  const WORD* p = pWords + 13;
  for (int nText = 0; nText < 2; ++nText) {
    while (*p++ != 0) {
    }
  }
  std::string caption;
  while (*p != 0) caption += static_cast<char>(*p++);
  return caption;
}

TEST(ModuleChain, FindsAJoinedModulesResourcesByNumberAndLosesThemWhenItUnloads) {
  TestModuleLoader module;
  ASSERT_NE(module.Handle(), nullptr) << module.Error();
  EXPECT_EQ(FindDialog("#195"), nullptr) << "found before the module joined";

  module.Join();
  EXPECT_EQ(FindDialog("#195"), module.Handle());
  EXPECT_EQ(FindDialog(MAKEINTRESOURCEA(IDD_MODULE_PAGE)), module.Handle());
  EXPECT_EQ(CfFindResourceHandle(MAKEINTRESOURCEA(IDB_MODULE_LOGO), RT_BITMAP), module.Handle());
  // The host comes first where both have the resource.
  EXPECT_EQ(FindDialog(MAKEINTRESOURCEA(IDD_SHARED_DIALOG)), Host());
  EXPECT_EQ(SharedDialogCaption(), "Host Dialog");
  EXPECT_EQ(FindDialog("#196"), nullptr);

  module.Unload();
  EXPECT_EQ(FindDialog("#195"), nullptr);
  EXPECT_EQ(CfFindClass("CTestShape"), nullptr);
  EXPECT_EQ(FindDialog(MAKEINTRESOURCEA(IDD_SHARED_DIALOG)), Host());
}

TEST(ModuleChain, TheResourceSourceIsSearchedFirstAndCanBeSwitchedAndRestored) {
  TestModuleLoader module;
  ASSERT_NE(module.Handle(), nullptr) << module.Error();
  module.Join();
  EXPECT_EQ(CfGetResourceHandle(), Host());
  {
    CfResourceSwitch toModule(module.Handle());
    EXPECT_EQ(CfGetResourceHandle(), module.Handle());
    EXPECT_EQ(SharedDialogCaption(), "Module Dialog");
    {
      CfResourceSwitch toHost(Host());
      EXPECT_EQ(SharedDialogCaption(), "Host Dialog");
    }
    EXPECT_EQ(CfGetResourceHandle(), module.Handle());
    // What the source lacks is still found along the chain.
    EXPECT_EQ(FindDialog("#195"), module.Handle());
  }
  EXPECT_EQ(CfGetResourceHandle(), Host());
  EXPECT_EQ(SharedDialogCaption(), "Host Dialog");

  // A source whose module unloads falls back to the host.
  CfSetResourceHandle(module.Handle());
  module.Unload();
  EXPECT_EQ(CfGetResourceHandle(), Host());
}

TEST(ModuleChain, AStringComesFromTheFirstModuleThatHasItNotOnlyItsBlock) {
  TestModuleLoader module;
  ASSERT_NE(module.Handle(), nullptr) << module.Error();
  CfString text("unchanged");
  EXPECT_FALSE(CfLoadString(IDS_MODULE_TAB, &text)) << "found before the module joined";
  EXPECT_STREQ(text, "unchanged");
  ASSERT_TRUE(CfLoadString(IDS_HOST_STRING, &text));
  EXPECT_STREQ(text, "Host String");

  module.Join();
  // The host has the block of sixteen that holds the module's string, but not the string.
  ASSERT_TRUE(CfLoadString(IDS_MODULE_TAB, &text));
  EXPECT_STREQ(text, "Tab From Strings");
  ASSERT_TRUE(CfLoadString(IDS_MODULE_LONG, &text));
  EXPECT_EQ(text.GetLength(), 600) << "a string longer than the first buffer";
  EXPECT_FALSE(CfLoadString(IDS_MODULE_TAB + 2, &text));
}

// A library object that says when the chain destroys it.
class WatchedLibrary : public CfDynLinkLibrary {
 public:
  WatchedLibrary(CfExtensionModule& module, int* pDestroyed)
      : CfDynLinkLibrary(module), m_pDestroyed(pDestroyed) {}
  ~WatchedLibrary() override { ++*m_pDestroyed; }
  int* m_pDestroyed;
};

TEST(ModuleChain, TheChainOwnsTheLibraryObjectsOfAModuleUntilItTerminates) {
  TestModuleLoader module;
  ASSERT_NE(module.Handle(), nullptr) << module.Error();
  CfExtensionModule record;
  EXPECT_FALSE(record.Init(nullptr));
  ASSERT_TRUE(record.Init(module.Handle()));
  EXPECT_FALSE(record.Init(module.Handle())) << "initialised twice";

  int nDestroyed = 0;
  new WatchedLibrary(record, &nDestroyed);
  new WatchedLibrary(record, &nDestroyed);
  EXPECT_EQ(FindDialog("#195"), module.Handle());
  EXPECT_EQ(nDestroyed, 0);

  record.Term();
  EXPECT_EQ(nDestroyed, 2);
  EXPECT_EQ(FindDialog("#195"), nullptr);
  record.Term();  // a second termination does nothing
  EXPECT_EQ(nDestroyed, 2);
}

TEST(ModuleChain, ClassesWaitForTheirModulesLibraryObject) {
  TestModuleLoader module;
  ASSERT_NE(module.Handle(), nullptr) << module.Error();
  EXPECT_EQ(CfFindClass("CTestRing"), nullptr) << "found before the module joined";
  module.Join();
  const CfClassRecord* pRing = CfFindClass("CTestRing");
  ASSERT_NE(pRing, nullptr);
  EXPECT_STREQ(pRing->m_lpszClassName, "CTestRing");
  module.Join();  // a second link finds the same record
  EXPECT_EQ(CfFindClass("CTestRing"), pRing);
}

TEST(ModuleChain, AModuleWhoseStartUpFailsLeavesNoClassBehind) {
  EXPECT_EQ(LoadLibraryA("zorframe_failing_module.dll"), nullptr);
  EXPECT_EQ(CfFindClass("CTestFromFailingModule"), nullptr);
  // The lists still hold only live records: a lookup walks all of them.
  TestModuleLoader module;
  ASSERT_NE(module.Handle(), nullptr) << module.Error();
  module.Join();
  EXPECT_EQ(CfFindClass("CNoSuchClass"), nullptr);
  EXPECT_NE(CfFindClass("CTestShape"), nullptr);
}

}  // namespace
