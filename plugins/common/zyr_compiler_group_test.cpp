// The compiler settings of both plug-ins' groups: the profile, read at construction and
// written at destruction, and the Compiler page in the group's sheet (typing, Browse in the
// real file dialog, OK and Cancel), whose pages the group removes and destroys.
#include "plugins/common/zyr_compiler_group.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/afx/cf_property_sheet.h"
#include "platform/afx/testing/dialog_script.h"
#include "platform/afx/testing/ui_driver.h"
#include "plugins/common/testing/page_controls.h"
#include "plugins/common/testing/plugins_fixture.h"
#include "plugins/common/zyr_plugin_resource.h"

namespace {

using Texts = std::vector<std::string>;

// The caller owns the group, and letting go of it is part of the tests: reset() runs the
// destructor, which writes the profile.
std::unique_ptr<CZyrCompilerGroup> NewGroup(const PluginCase& plugin) {
  return NewObject<CZyrCompilerGroup>(plugin.lpszGroupClass);
}

using CompilerGroupTest = EachPluginTest;
using CompilerGroupPagesTest = PluginsTest;

// Compares the file names as text, because the test parameter is a copy of the constant and has
// another address.
const PluginCase& Other(const PluginCase& plugin) {
  return std::string(plugin.lpszFile) == kToneBoard.lpszFile ? kHueBoard : kToneBoard;
}

TEST_P(CompilerGroupTest, AnEmptyProfileGivesTheDefaultCompiler) {
  auto pGroup = NewGroup(GetParam());
  EXPECT_STREQ(pGroup->m_strCompilerExe, GetParam().lpszDefaultExe);
  EXPECT_STREQ(pGroup->m_strCompilerArgs, "-quiet");
}

// An empty value counts as present: the stored "" for the parameters must come back as "", not as
// the default "-quiet".
TEST_P(CompilerGroupTest, TheProfileIsReadAtConstructionAndAnEmptyValueStaysEmpty) {
  const PluginCase& plugin = GetParam();
  m_app.Store(plugin.lpszSection, "CompilerExe", "C:\\Tools\\press.exe");
  m_app.Store(plugin.lpszSection, "CompilerArgs", "");
  auto pGroup = NewGroup(plugin);
  EXPECT_STREQ(pGroup->m_strCompilerExe, "C:\\Tools\\press.exe");
  EXPECT_STREQ(pGroup->m_strCompilerArgs, "");

  // The same holds on the way out: an empty executable is written as an empty value. Were the key
  // left out, the next group would start with the default compiler again.
  pGroup->m_strCompilerExe = "";
  pGroup.reset();
  EXPECT_EQ(m_app.Stored(plugin.lpszSection, "CompilerExe"), "");
  EXPECT_STREQ(NewGroup(plugin)->m_strCompilerExe, "");
}

TEST_P(CompilerGroupTest, OfTwoGroupsTheOneDestroyedLastWritesTheProfile) {
  const PluginCase& plugin = GetParam();
  auto pFirst = NewGroup(plugin);
  auto pSecond = NewGroup(plugin);
  pFirst->m_strCompilerExe = "first.exe";
  pFirst->m_strCompilerArgs = "-first";
  pSecond->m_strCompilerExe = "second.exe";
  pSecond->m_strCompilerArgs = "-second";
  // The second group goes first although it was made last, so the order of destruction decides,
  // not that of construction: "second.exe" stands in the profile only until the first group's
  // destructor replaces it.
  pSecond.reset();
  EXPECT_EQ(m_app.Stored(plugin.lpszSection, "CompilerExe"), "second.exe");
  pFirst.reset();
  EXPECT_EQ(m_app.Stored(plugin.lpszSection, "CompilerExe"), "first.exe");
  EXPECT_EQ(m_app.Stored(plugin.lpszSection, "CompilerArgs"), "-first");
  // Neither destructor may touch the section of the other plug-in, which this test never wrote to.
  EXPECT_EQ(m_app.Stored(Other(plugin).lpszSection, "CompilerExe"), "<missing>");

  auto pNext = NewGroup(plugin);
  EXPECT_STREQ(pNext->m_strCompilerExe, "first.exe");
  EXPECT_STREQ(pNext->m_strCompilerArgs, "-first");
  EXPECT_TRUE(m_host.m_messages.empty());
}

TEST_P(CompilerGroupTest, SettingsThatCannotBeWrittenAreReportedWithTheirValues) {
  const PluginCase& plugin = GetParam();
  // Made before the group, so both the reading and the writing meet an application without a
  // profile: the constructor falls back to the defaults, and the destructor has to report the
  // values that would be lost.
  RecordingApp noProfile;  // stands in for the application with a profile
  auto pGroup = NewGroup(plugin);
  EXPECT_STREQ(pGroup->m_strCompilerExe, plugin.lpszDefaultExe);
  pGroup->m_strCompilerExe = "C:\\Tools\\kept.exe";
  pGroup.reset();
  EXPECT_EQ(m_host.m_messages,
            Texts{std::string("Error: the compiler settings of section [") + plugin.lpszSection +
                  "] could not be written (the host has no application profile): compiler "
                  "\"C:\\Tools\\kept.exe\", parameters \"-quiet\".\n"});
}

TEST_P(CompilerGroupTest, APathTypedIntoTheCompilerPageReachesTheGroupAtOk) {
  auto pGroup = NewGroup(GetParam());
  pGroup->m_strName = "Resources";
  DialogScript user;
  // Page 0 is the About page and page 1 the compiler settings, in the order in which
  // EditPropertiesAddPage adds them. The script is armed before EditProperties, since that call
  // returns only when the sheet has been closed.
  user.WithCaption("Resources")
      .Do(ShowPage(1))
      .SetText(IDC_COMPILER_EXE, "C:\\Tools\\typed.exe")
      .SetText(IDC_COMPILER_ARGS, "-quiet -verbose")
      .PressSheetButton(PSBTN_OK)
      .Arm();
  EXPECT_EQ(pGroup->EditProperties(), IDOK);
  EXPECT_TRUE(user.Finished()) << user.Problems();
  EXPECT_STREQ(pGroup->m_strCompilerExe, "C:\\Tools\\typed.exe");
  EXPECT_STREQ(pGroup->m_strCompilerArgs, "-quiet -verbose");
}

TEST_P(CompilerGroupTest, BrowsePicksAFileInTheFileDialogAndOkHandsItToTheGroup) {
  TempFile picked("zyr-picked-press.exe");
  auto pGroup = NewGroup(GetParam());
  pGroup->m_strName = "Resources";
  std::string shownExe, shownArgs;
  // Two scripts work together here, one for the sheet and one for the file dialog that its Browse
  // click opens. Both are armed before EditProperties. The click step ends when the file dialog
  // has closed, so the step after it already sees the picked path.
  DialogScript user;
  user.WithCaption("Resources")
      .Do(ShowPage(1))
      .SetText(IDC_COMPILER_ARGS, "-typed")
      .Click(IDC_COMPILER_BROWSE)  // the file dialog runs, answered, inside this step
      .Do([&](HWND hSheet) {
        shownExe = ControlText(hSheet, IDC_COMPILER_EXE);
        shownArgs = ControlText(hSheet, IDC_COMPILER_ARGS);
      })
      .PressSheetButton(PSBTN_OK)
      .Arm();
  std::string startName;
  DialogScript fileDialog;
  fileDialog.WithCaption("Open")
      .Do([&](HWND hDialog) {
        // Joining the two texts lets the start name stand in either control; the check below wants
        // exactly the default executable from both together.
        startName = ControlText(hDialog, 0x47c) + ControlText(hDialog, 0x480);
        EXPECT_TRUE(TypeFileName(hDialog, picked.Path()));
      })
      .Click(IDOK)
      .Arm();
  EXPECT_EQ(pGroup->EditProperties(), IDOK);
  EXPECT_TRUE(user.Finished()) << user.Problems();
  EXPECT_TRUE(fileDialog.Finished()) << fileDialog.Problems();
  EXPECT_EQ(startName, GetParam().lpszDefaultExe);
  EXPECT_EQ(shownExe, picked.Path());
  // The parameters were typed before Browse. They must survive it, so putting the picked path into
  // its control may not reset the other one.
  EXPECT_EQ(shownArgs, "-typed");
  EXPECT_STREQ(pGroup->m_strCompilerExe, picked.Path().c_str());
  EXPECT_STREQ(pGroup->m_strCompilerArgs, "-typed");
}

TEST_P(CompilerGroupTest, CancelKeepsBothSettings) {
  auto pGroup = NewGroup(GetParam());
  pGroup->m_strName = "Resources";
  pGroup->m_strCompilerExe = "kept.exe";
  pGroup->m_strCompilerArgs = "-kept";
  // The script leaves the compiler page before it cancels, so the typed texts have had a chance to
  // reach the page's own strings. The group must keep its values even then: it takes a page's
  // strings only when bOK is non-zero.
  DialogScript user;
  user.WithCaption("Resources")
      .Do(ShowPage(1))
      .SetText(IDC_COMPILER_EXE, "changed.exe")
      .SetText(IDC_COMPILER_ARGS, "-changed")
      .Do(ShowPage(0))
      .PressSheetButton(PSBTN_CANCEL)
      .Arm();
  EXPECT_EQ(pGroup->EditProperties(), IDCANCEL);
  EXPECT_TRUE(user.Finished()) << user.Problems();
  EXPECT_STREQ(pGroup->m_strCompilerExe, "kept.exe");
  EXPECT_STREQ(pGroup->m_strCompilerArgs, "-kept");
}

// The class names of the sheet's pages, in order.
Texts PageClasses(const CfPropertySheet& sheet) {
  Texts names;
  for (int i = 0; i < sheet.GetPageCount(); ++i) {
    names.push_back(sheet.GetPage(i)->GetRuntimeClass()->m_lpszClassName);
  }
  return names;
}

TEST_F(CompilerGroupPagesTest, RemovalTakesEveryPageOfTheGroupsKindsAndLeavesTheOthers) {
  auto pSound = NewGroup(kToneBoard);
  auto pPalette = NewGroup(kHueBoard);
  CfPropertySheet sheet("Resources");
  // A plain CfPropertyPage is of neither plug-in's page classes, whatever template it is made
  // with, so both removals have to pass over it. The test keeps ownership and can compare its
  // address at the end.
  std::unique_ptr<CfPropertyPage> pForeign(new CfPropertyPage(IDD_DOBGROUP_ABOUT));
  pPalette->EditPropertiesAddPage(&sheet);
  pSound->EditPropertiesAddPage(&sheet);
  sheet.AddPage(pForeign.get());
  pPalette->EditPropertiesAddPage(&sheet);
  pSound->EditPropertiesAddPage(&sheet);
  // Four calls add two pages each, and the foreign page makes it 4 * 2 + 1 = 9.
  ASSERT_EQ(sheet.GetPageCount(), 9);

  // The palette pages are at 0, 1, 5 and 6, with the sound pages and the foreign one between and
  // after them. A search that stopped at the first pair, or skipped a page after a removal, would
  // leave some behind.
  pPalette->EditPropertiesRemovePage(&sheet, TRUE);
  EXPECT_EQ(PageClasses(sheet),
            (Texts{"CDlgPageDObGroupSound", "CDlgPageDObGroupSndCompiler", "CfPropertyPage",
                   "CDlgPageDObGroupSound", "CDlgPageDObGroupSndCompiler"}));
  pSound->EditPropertiesRemovePage(&sheet, FALSE);
  EXPECT_EQ(PageClasses(sheet), Texts{"CfPropertyPage"});
  EXPECT_EQ(sheet.GetPage(0), pForeign.get());
}

TEST_P(CompilerGroupTest, RemovedPagesAreDestroyed) {
  auto pGroup = NewGroup(GetParam());
  CfPropertySheet sheet("Resources");
  // Adds the pages twice, so each round has two About and two compiler pages to remove.
  auto addAndRemove = [&](BOOL bOK) {
    pGroup->EditPropertiesAddPage(&sheet);
    pGroup->EditPropertiesAddPage(&sheet);
    ASSERT_EQ(sheet.GetPageCount(), 4);
    pGroup->EditPropertiesRemovePage(&sheet, bOK);
    ASSERT_EQ(sheet.GetPageCount(), 0);
  };
  addAndRemove(TRUE);  // what stays after a first round (the sheet's page list) is not counted
  const long long nBefore = static_cast<long long>(HeapBytesInUse());
  constexpr int kRounds = 20;
  // nRound % 2 alternates between FALSE and TRUE, ten rounds each, so pages have to be destroyed
  // after Cancel as well as after OK.
  for (int nRound = 0; nRound < kRounds; ++nRound) addAndRemove(nRound % 2);
  // Pages left alive would hold 2 * kRounds times these bytes.
  const int nPageBytes = CfClassRecord::FromName(GetParam().lpszAboutClass)->m_nObjectSize +
                         CfClassRecord::FromName(GetParam().lpszCompilerClass)->m_nObjectSize;
  // The limit is the size of one About page and one compiler page together, so a single pair left
  // alive in one round already reaches it.
  EXPECT_LT(static_cast<long long>(HeapBytesInUse()) - nBefore, nPageBytes);
}

INSTANTIATE_TEST_SUITE_P(BothPlugins, CompilerGroupTest, ::testing::Values(kToneBoard, kHueBoard));

}  // namespace
