// The pages of a group, shown in a sheet of the host: each from the templates and the logo of
// its own plug-in, although the other plug-in, joined first, has templates and a logo of the
// same numbers and the host has none.
#include "plugins/common/zyr_plugin_page.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/zyrbase/dob_group.h"
#include "platform/afx/testing/dialog_script.h"
#include "platform/afx/testing/ui_driver.h"
#include "plugins/common/testing/page_controls.h"
#include "plugins/common/testing/plugins_fixture.h"
#include "plugins/common/zyr_plugin_resource.h"

namespace {

using Lines = std::vector<std::string>;

using PluginPageTest = EachPluginTest;

TEST_P(PluginPageTest, AGroupsSheetShowsAboutAndCompilerFromItsOwnPlugin) {
  const PluginCase& plugin = GetParam();
  HMODULE hHost = GetModuleHandleA(nullptr);
  // With no template 195 or 196 in the host, a page that appears can only have come from a
  // plug-in.
  ASSERT_EQ(FindResourceA(hHost, "#195", RT_DIALOG), nullptr);
  ASSERT_EQ(FindResourceA(hHost, "#196", RT_DIALOG), nullptr);
  // Finds a module that is already loaded and adds no reference to it, so the fixture must have
  // loaded the plug-in before this line.
  HMODULE hPlugin = GetModuleHandleA(plugin.lpszFile);
  const Pixels logo = ResourceBitmapPixels(hPlugin, IDB_PLUGIN_LOGO);
  ASSERT_GT(logo.nWidth, 0);
  ASSERT_FALSE(ResourceBitmapPixels(m_toneBoard.Handle(), IDB_PLUGIN_LOGO) ==
               ResourceBitmapPixels(m_hueBoard.Handle(), IDB_PLUGIN_LOGO))
      << "the two logos must differ for this test to tell them apart";

  auto pGroup = NewObject<CDObGroup>(plugin.lpszGroupClass);
  ASSERT_NE(pGroup, nullptr);
  pGroup->m_strName = "Resources";

  // The script's steps fill these by reference while EditProperties runs, and they are compared
  // after it returns, so they are declared outside the steps.
  Lines tabs, about, aboutExpected, compiler, compilerExpected;
  Pixels shownLogo, logoImage;
  DialogScript user;
  user.WithCaption("Resources")
      .Do([&](HWND hSheet) {
        tabs = SheetTabTitles(hSheet);
        HWND hPage = ActivePage(hSheet);
        about = DescribeControls(hPage);
        // The expected layout is worked out against the live page window, so it has to be taken
        // here, before the sheet closes.
        aboutExpected = DescribeLayout(hPage, {{-1, "centred text", plugin.lpszTitle, 7, 4, 125, 8},
                                              {-1, "centred text", "for Zor Lumbra", 7, 13, 125, 8},
                                              {-1, "bitmap", "#10001", 137, 4, 69, 33,
                                               logo.nWidth, logo.nHeight}});
        HWND hLogo = FindBitmapControl(hPage);
        // Two things are read from the logo control: the bitmap it holds and, below, the pixels
        // its window shows. A right bitmap that is drawn wrongly would pass the first check and
        // fail the second.
        logoImage = BitmapPixels(
            reinterpret_cast<HBITMAP>(SendMessageA(hLogo, STM_GETIMAGE, IMAGE_BITMAP, 0)));
        shownLogo = WindowPixels(hLogo);
      })
      .Do(ShowPage(1))
      .Do([&](HWND hSheet) {
        HWND hPage = ActivePage(hSheet);
        compiler = DescribeControls(hPage);
        // The IDs 1082, 1083 and 1089 are those of IDC_COMPILER_EXE, IDC_COMPILER_BROWSE and
        // IDC_COMPILER_ARGS, written as numbers so that a changed define shows up here.
        compilerExpected =
            DescribeLayout(hPage, {{-1, "group box", plugin.lpszCompilerBox, 7, 4, 206, 58},
                                  {-1, "text", "Executable:", 13, 15, 39, 8},
                                  {1082, "edit scrolling", plugin.lpszDefaultExe, 13, 23, 156, 13},
                                  {1083, "push button", "Browse...", 171, 23, 37, 13},
                                  {-1, "text", "General parameters:", 13, 37, 86, 8},
                                  {1089, "edit scrolling", "-quiet", 13, 45, 196, 13}});
      })
      .PressSheetButton(PSBTN_CANCEL)
      .Arm();
  // Runs the whole script above; the result is IDCANCEL because its last step presses Cancel.
  EXPECT_EQ(pGroup->EditProperties(), IDCANCEL);
  EXPECT_TRUE(user.Finished()) << user.Problems();

  EXPECT_EQ(tabs, (Lines{"About", "Compiler"}));
  EXPECT_EQ(about, aboutExpected);
  EXPECT_EQ(compiler, compilerExpected);
  EXPECT_TRUE(logoImage == logo);
  EXPECT_TRUE(shownLogo == logo) << "the page shows " << shownLogo.nWidth << "x"
                                 << shownLogo.nHeight << " pixels of another picture";
  EXPECT_TRUE(m_app.m_boxes.empty());
}

// Each plug-in takes its turn as the one under test, so a lookup that always found the same
// module's resources would fail for the other.
INSTANTIATE_TEST_SUITE_P(BothPlugins, PluginPageTest, ::testing::Values(kToneBoard, kHueBoard));

}  // namespace
