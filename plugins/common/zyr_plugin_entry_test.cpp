// The plug-ins' entry and registration, loaded as the host loads them: the ten fields of the
// record, the chain that makes their classes visible, and every class of their class tables.
#include "plugins/common/zyr_plugin_entry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/zyrbase/dob_file.h"
#include "host/zyrbase/dob_group.h"
#include "host/zyrbase/dob_info.h"
#include "host/zyrbase/zyr_plugin_doc.h"
#include "host/zyrbase/zyr_plugin_frame_wnd.h"
#include "platform/afx/cf_property_page.h"
#include "platform/afx/cf_scroll_view.h"
#include "plugins/common/testing/loaded_plugin.h"

namespace {

// A registration as the table gives it; class records by name, nullptr for none.
struct Registration {
  const char* lpszFile;
  const char* lpszTypeName;
  // Must not be nullptr, and neither must lpszGroupClass: the tests compare and look up both
  // without the NameOrNone that guards the optional classes.
  const char* lpszFileClass;
  const char* lpszInfoClass;
  const char* lpszGroupClass;
  const char* lpszExtension;
  const char* lpszFilter;
  int nDocTemplateID;
  const char* lpszDocClass;
  const char* lpszFrameClass;
  const char* lpszViewClass;
};

// The two rows complement each other: ToneBoard has an info class but no document, frame or view
// class, and HueBoard has it the other way round. So each optional class is tested once as a
// record and once as none.
const Registration kRegistrations[] = {
    {"ToneBoard.zyr", "Sound", "CDObFileSound", "CDObInfoSound", "CDObGroupSound", "wav",
     "Sound files (*.wav;*.mid)|*.wav;*.mid|WAV Sound files (*.wav)|*.wav|MIDI Sound files "
     "(*.mid)|*.mid|All files (*.*)|*.*||",
     0, nullptr, nullptr, nullptr},
    {"HueBoard.zyr", "Palette", "CDObFilePalette", nullptr, "CDObGroupPalette", "pal",
     "Color palette files (*.pal)|*.pal|All files (*.*)|*.*||", 133, "CPaletteDoc",
     "CPalFrameWnd", "CPaletteView"},
};

// Turns a null record into a word, so it can be compared and printed like a name. NameOrNone must
// use the same word, or an expected absence would never match.
std::string ClassName(const CfClassRecord* pRecord) {
  return pRecord != nullptr ? pRecord->m_lpszClassName : "<none>";
}

std::string NameOrNone(const char* lpszClass) { return lpszClass ? lpszClass : "<none>"; }

// The registration of each plug-in fills every field, whatever the record held before.
TEST(PluginRegistration, FillsAllTenFieldsWithTheTypesValues) {
  ProfileApp app;
  for (const Registration& expected : kRegistrations) {
    SCOPED_TRACE(expected.lpszFile);
    // With false the plug-in is loaded but not yet registered, which leaves the call to the test
    // and lets it prepare the record first.
    LoadedPlugin plugin(expected.lpszFile, false);
    ASSERT_NE(plugin.InitFunction(), nullptr) << plugin.Error();
    ZyrPluginInfo info;
    // The fill makes a skipped field visible. ToneBoard's DocTemplateID is expected to be 0 and
    // HueBoard's InfoClass to be null; in a zeroed record both would look right even if the
    // registration had never written them.
    std::memset(&info, 0xA5, sizeof(info));
    plugin.InitFunction()(&info);

    EXPECT_STREQ(info.TypeName, expected.lpszTypeName);
    EXPECT_EQ(ClassName(info.FileClass), expected.lpszFileClass);
    EXPECT_EQ(ClassName(info.InfoClass), NameOrNone(expected.lpszInfoClass));
    EXPECT_EQ(ClassName(info.GroupClass), expected.lpszGroupClass);
    EXPECT_STREQ(info.FileExtension, expected.lpszExtension);
    EXPECT_STREQ(info.FileFilter, expected.lpszFilter);
    EXPECT_EQ(info.DocTemplateID, expected.nDocTemplateID);
    EXPECT_EQ(ClassName(info.DocClass), NameOrNone(expected.lpszDocClass));
    EXPECT_EQ(ClassName(info.FrameClass), NameOrNone(expected.lpszFrameClass));
    EXPECT_EQ(ClassName(info.ViewClass), NameOrNone(expected.lpszViewClass));
    // The records are the ones the chain finds by name.
    EXPECT_EQ(info.FileClass, CfClassRecord::FromName(expected.lpszFileClass));
    EXPECT_EQ(info.GroupClass, CfClassRecord::FromName(expected.lpszGroupClass));
    // The three document classes come together or not at all, so one test guards all three lookups
    // by name.
    if (expected.lpszDocClass != nullptr) {
      EXPECT_EQ(info.DocClass, CfClassRecord::FromName(expected.lpszDocClass));
      EXPECT_EQ(info.FrameClass, CfClassRecord::FromName(expected.lpszFrameClass));
      EXPECT_EQ(info.ViewClass, CfClassRecord::FromName(expected.lpszViewClass));
    }
  }
}

TEST(PluginRegistration, JoinsTheChainOnlyWhenCalledAndLeavesItAtUnload) {
  ProfileApp app;
  for (const Registration& expected : kRegistrations) {
    SCOPED_TRACE(expected.lpszFile);
    LoadedPlugin plugin(expected.lpszFile, false);
    ASSERT_NE(plugin.InitFunction(), nullptr) << plugin.Error();
    // Loading alone must not make the classes findable by name; that takes the call below. The
    // plug-in of the previous round was unloaded, so it cannot disturb the lookup.
    EXPECT_EQ(CfClassRecord::FromName(expected.lpszGroupClass), nullptr);

    ZyrPluginInfo info = {};
    plugin.InitFunction()(&info);
    const CfClassRecord* pGroup = CfClassRecord::FromName(expected.lpszGroupClass);
    ASSERT_NE(pGroup, nullptr);
    EXPECT_EQ(pGroup, info.GroupClass);

    // From here on pGroup and the pointers in info lead into an unloaded module and must not be
    // followed. The test therefore only looks the name up again.
    plugin.Unload();
    EXPECT_EQ(CfClassRecord::FromName(expected.lpszGroupClass), nullptr);
  }
}

// One row of a class table: a class that the host creates by name, its base, and the
// class of the host's libraries (or the plug-in's page base) that the chain of bases reaches.
struct ClassRow {
  const char* lpszClass;
  const char* lpszBase;
  // May equal lpszBase, when the class derives from it directly. Otherwise the classes in between
  // must be ones that cannot be created.
  const char* lpszAncestor;
};

struct ClassTable {
  const char* lpszFile;
  std::vector<ClassRow> rows;
};

// CZyrRenderView has a row of its own because it can be created, although it is also the base of
// CPaletteView. That row's ancestor is CZyrRenderView itself, so the walk up the bases ends there
// without demanding that it create nothing.
const ClassTable kClassTables[] = {
    {"ToneBoard.zyr",
     {{"CDObInfoSound", "CDObInfo", "CDObInfo"},
      {"CDObGroupSound", "CZyrCompilerGroup", "CDObGroup"},
      {"CDObFileSound", "CDObFile", "CDObFile"},
      {"CDlgPageDObInfoSound", "CZyrPluginPage", "CZyrPluginPage"},
      {"CDlgPageDObGroupSound", "CZyrPluginPage", "CZyrPluginPage"},
      {"CDlgPageDObGroupSndCompiler", "CZyrCompilerPage", "CZyrPluginPage"}}},
    {"HueBoard.zyr",
     {{"CDObGroupPalette", "CZyrCompilerGroup", "CDObGroup"},
      {"CDObFilePalette", "CDObFile", "CDObFile"},
      {"CDlgPageDObGroupPalette", "CZyrPluginPage", "CZyrPluginPage"},
      {"CDlgPageDObGroupPalCompiler", "CZyrCompilerPage", "CZyrPluginPage"},
      {"CPaletteDoc", "CZyrPluginDoc", "CZyrPluginDoc"},
      {"CPalFrameWnd", "CZyrPluginFrameWnd", "CZyrPluginFrameWnd"},
      {"CPaletteView", "CZyrRenderView", "CZyrRenderView"},
      {"CZyrRenderView", "CfScrollView", "CfScrollView"}}},
};

// The module whose image holds the address.
HMODULE ModuleOf(const void* pAddress) {
  // Stays nullptr if no module holds the address. The first flag makes the call read its second
  // argument as an address, not as a name, hence the cast. The second leaves the module's
  // reference count alone, so there is nothing to free and the plug-in can still be unloaded.
  HMODULE hModule = nullptr;
  GetModuleHandleExA(
      GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
      static_cast<const char*>(pAddress), &hModule);
  return hModule;
}

TEST(PluginClasses, EveryClassOfTheTablesIsCreatedByNameAndIsOfItsBase) {
  // Declared before the plug-ins and so destroyed after them: the groups created below write their
  // settings to the application's profile when they are destroyed.
  ProfileApp app;
  LoadedPlugin toneBoard("ToneBoard.zyr");
  LoadedPlugin hueBoard("HueBoard.zyr");
  ASSERT_NE(toneBoard.Handle(), nullptr) << toneBoard.Error();
  ASSERT_NE(hueBoard.Handle(), nullptr) << hueBoard.Error();
  for (const ClassTable& table : kClassTables) {
    HMODULE hPlugin = GetModuleHandleA(table.lpszFile);
    for (const ClassRow& row : table.rows) {
      SCOPED_TRACE(row.lpszClass);
      const CfClassRecord* pRecord = CfClassRecord::FromName(row.lpszClass);
      ASSERT_NE(pRecord, nullptr);
      // Both plug-ins are loaded at once, so a name could be found in the wrong one; the record's
      // address shows which module it belongs to.
      EXPECT_EQ(ModuleOf(pRecord), hPlugin);
      EXPECT_EQ(pRecord->m_wSchema, kCfNoSchema);
      const CfClassRecord* pBase = pRecord->GetBaseClass();
      ASSERT_NE(pBase, nullptr);
      EXPECT_STREQ(pBase->m_lpszClassName, row.lpszBase);
      // Walks up from the direct base to the expected ancestor. For CDlgPageDObGroupSndCompiler it
      // starts at CZyrCompilerPage, which must not be creatable, and stops at CZyrPluginPage. For
      // CDObFileSound the base is already the ancestor, so the loop body does not run. A chain
      // that ends without the ancestor leaves nullptr, which fails below.
      const CfClassRecord* pAncestor = pBase;
      while (pAncestor != nullptr &&
             std::string(pAncestor->m_lpszClassName) != row.lpszAncestor) {
        EXPECT_FALSE(pAncestor->IsCreatable()) << pAncestor->m_lpszClassName;
        pAncestor = pAncestor->GetBaseClass();
      }
      EXPECT_NE(pAncestor, nullptr) << row.lpszAncestor;
      EXPECT_TRUE(pRecord->IsCreatable());

      // Destroyed at the end of each round, while the plug-in that holds its code is still loaded.
      std::unique_ptr<CfObject> pObject(CfClassRecord::CreateObject(row.lpszClass));
      ASSERT_NE(pObject, nullptr);
      EXPECT_EQ(pObject->GetRuntimeClass(), pRecord);
      EXPECT_TRUE(pObject->IsKindOf(pBase));
    }
  }
  // The bases from the host's libraries are theirs, not copies.
  EXPECT_EQ(CfClassRecord::FromName("CDObGroupSound")->GetBaseClass()->GetBaseClass(),
            CF_CLASS(CDObGroup));
  EXPECT_EQ(CfClassRecord::FromName("CDObFilePalette")->GetBaseClass(), CF_CLASS(CDObFile));
  EXPECT_EQ(CfClassRecord::FromName("CDObInfoSound")->GetBaseClass(), CF_CLASS(CDObInfo));
  EXPECT_EQ(CfClassRecord::FromName("CPaletteDoc")->GetBaseClass(), CF_CLASS(CZyrPluginDoc));
  EXPECT_EQ(CfClassRecord::FromName("CPalFrameWnd")->GetBaseClass(),
            CF_CLASS(CZyrPluginFrameWnd));
  EXPECT_EQ(CfClassRecord::FromName("CZyrRenderView")->GetBaseClass(), CF_CLASS(CfScrollView));
}

TEST(PluginClasses, EachPluginHasAPageBaseRecordThatCreatesNothing) {
  ProfileApp app;
  LoadedPlugin toneBoard("ToneBoard.zyr");
  LoadedPlugin hueBoard("HueBoard.zyr");
  ASSERT_NE(toneBoard.Handle(), nullptr) << toneBoard.Error();
  ASSERT_NE(hueBoard.Handle(), nullptr) << hueBoard.Error();
  for (const char* lpszPage : {"CDlgPageDObGroupSndCompiler", "CDlgPageDObGroupPalCompiler"}) {
    SCOPED_TRACE(lpszPage);
    const CfClassRecord* pPage = CfClassRecord::FromName(lpszPage);
    ASSERT_NE(pPage, nullptr);
    const CfClassRecord* pCompilerPage = pPage->GetBaseClass();
    EXPECT_STREQ(pCompilerPage->m_lpszClassName, "CZyrCompilerPage");
    EXPECT_FALSE(pCompilerPage->IsCreatable());
    // The shared page classes are compiled into each plug-in, so the base record has to lie in the
    // same module as the page. With both loaded there are two records named CZyrCompilerPage and
    // two named CZyrPluginPage.
    EXPECT_EQ(ModuleOf(pCompilerPage), ModuleOf(pPage));
    const CfClassRecord* pPluginPage = pCompilerPage->GetBaseClass();
    EXPECT_STREQ(pPluginPage->m_lpszClassName, "CZyrPluginPage");
    EXPECT_EQ(ModuleOf(pPluginPage), ModuleOf(pPage));
    // Above the plug-in's own two bases the chain enters the library: this must be the very record
    // that the test program sees.
    EXPECT_EQ(pPluginPage->GetBaseClass(), CF_CLASS(CfPropertyPage));
    EXPECT_EQ(pPluginPage->m_wSchema, kCfNoSchema);
    EXPECT_FALSE(pPluginPage->IsCreatable());
    // Asking such a record for an object gives nullptr, not an object of the base class.
    EXPECT_EQ(pPluginPage->CreateObject(), nullptr);
  }
  // Either plug-in's record may answer to this name. The lookup has to find one, and creation by
  // that name still has to give nothing.
  EXPECT_NE(CfClassRecord::FromName("CZyrPluginPage"), nullptr);
  EXPECT_EQ(CfClassRecord::CreateObject("CZyrPluginPage"), nullptr);
}

}  // namespace
