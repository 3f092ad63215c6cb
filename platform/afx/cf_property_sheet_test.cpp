/*
 * Runs real property sheets with pages from a loaded test module and checks what the user would
 * see and what ends up in the pages' fields. DoModal blocks, so each test that shows a sheet first
 * arms a DialogScript, which finds the sheet by its caption and carries out its steps while
 * DoModal runs. Windows are gone once DoModal returns, so the steps copy what they see into locals
 * that are compared afterwards. The fixture owns the pages, since the sheet doesn't destroy them,
 * and RecordingApp collects the message boxes.
 */
#include "platform/afx/cf_property_sheet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/afx/cf_module_chain.h"
#include "platform/afx/test_module/module_loader.h"
#include "platform/afx/test_module/module_page.h"
#include "platform/afx/test_module/module_resource.h"
#include "platform/afx/testing/dialog_script.h"
#include "platform/afx/testing/recording_app.h"
#include "platform/afx/testing/ui_driver.h"

namespace {

using Texts = std::vector<std::string>;

// A sheet whose pages come from the test module, created by class name as the host creates a
// plug-in's objects.
class SheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running without the module.
    ASSERT_NE(m_module.Handle(), nullptr) << m_module.Error();
    m_module.Join();
  }
  void TearDown() override {
    while (m_sheet.GetPageCount() > 0) {
      CfPropertyPage* pPage = m_sheet.GetPage(0);
      // Taking page 0 each time moves the rest down, so the loop ends when the sheet is empty. The
      // page is removed before it is deleted, and its destructor then finds no sheet to leave.
      m_sheet.RemovePage(0);
      delete pPage;
    }
  }

  // A new page of the module, filled and added to the sheet.
  CTestModulePage* AddModulePage(const char* lpszName, int nCount) {
    CfObject* pObject = CfClassRecord::CreateObject("CTestModulePage");
    EXPECT_NE(pObject, nullptr);
    // Confirms the base class before the unchecked cast below.
    EXPECT_TRUE(pObject->IsKindOf(CF_CLASS(CfPropertyPage)));
    CTestModulePage* pPage = static_cast<CTestModulePage*>(pObject);
    pPage->m_strName = lpszName;
    pPage->m_nCount = nCount;
    // The fields are filled before the page is added, because a sheet already on screen may create
    // the page's window at once.
    m_sheet.AddPage(pPage);
    return pPage;
  }

  // Shows the sheet, reads its tabs and closes it with nButton. Returns the titles.
  Texts TabsWhenShown(int nButton) {
    Texts tabs;
    m_user.WithCaption("Test Sheet")
        .Do([&](HWND hSheet) { tabs = SheetTabTitles(hSheet); })
        .PressSheetButton(nButton)
        .Arm();
    // None of the pages is applied before the button is pressed, so only OK can give IDOK.
    EXPECT_EQ(m_sheet.DoModal(), nButton == PSBTN_OK ? IDOK : IDCANCEL);
    EXPECT_TRUE(m_user.Finished()) << m_user.Problems();
    return tabs;
  }

  // Declared first and so destroyed last, after the sheet and the script, which work with objects
  // of the module's classes.
  TestModuleLoader m_module;
  RecordingApp m_app;
  CfPropertySheet m_sheet{"Test Sheet"};
  DialogScript m_user;
};

// A control's rectangle in dialog units of its page, as the template places it.
RECT DialogUnits(HWND hPage, HWND hControl) {
  RECT rcControl;
  GetWindowRect(hControl, &rcControl);
  MapWindowPoints(nullptr, hPage, reinterpret_cast<POINT*>(&rcControl), 2);
  // Mapping a rectangle of 4 by 8 dialog units gives the size in pixels of the font's base units.
  // If 4 units map to 6 pixels, a control 20 pixels from the left is at 20 * 4 / 6, rounded to 13
  // units.
  RECT rcUnit = {0, 0, 4, 8};
  MapDialogRect(hPage, &rcUnit);
  // The last two values are the width and the height, not the right and bottom edges.
  return {MulDiv(rcControl.left, 4, rcUnit.right), MulDiv(rcControl.top, 8, rcUnit.bottom),
          MulDiv(rcControl.right - rcControl.left, 4, rcUnit.right),
          MulDiv(rcControl.bottom - rcControl.top, 8, rcUnit.bottom)};
}

TEST_F(SheetTest, ShowsAPageWhoseTemplateOnlyTheModuleHas) {
  // Makes sure the program itself has no such template; otherwise the page could appear without
  // the module's resources.
  ASSERT_EQ(FindResourceA(GetModuleHandleA(nullptr), "#195", RT_DIALOG), nullptr);
  CTestModulePage* pPage = AddModulePage("first", 7);
  // With this flag the page brings its template in memory, so HasTemplate checks the pointer
  // instead of searching for a resource.
  EXPECT_TRUE(pPage->m_psp.dwFlags & PSP_DLGINDIRECT);

  Texts tabs;
  Texts texts;
  RECT rcName = {};
  bool bBrowseBound = false;
  m_user.WithCaption("Test Sheet")
      .Do([&](HWND hSheet) {
        tabs = SheetTabTitles(hSheet);
        HWND hName = FindControl(hSheet, IDC_NAME);
        texts = {ControlText(hSheet, IDC_NAME), ControlText(hSheet, IDC_COUNT),
                 ControlText(hSheet, IDC_BROWSE), WindowClass(FindControl(hSheet, IDC_BROWSE))};
        rcName = DialogUnits(pPage->m_hWnd, hName);
        // The edit must be a direct child of the page's window, and the page's button object must
        // be attached to the real control.
        bBrowseBound = GetParent(hName) == pPage->m_hWnd &&
                       pPage->m_wndBrowse.m_hWnd == FindControl(hSheet, IDC_BROWSE);
        EXPECT_EQ(m_sheet.GetActivePage(), pPage);
        // Holds only if SheetCallback attached the sheet's window to this object while DoModal was
        // running.
        EXPECT_EQ(CfWnd::FromHandle(hSheet), &m_sheet);
      })
      .SetText(IDC_NAME, "C:\\Tools\\typed.exe")
      .PressSheetButton(PSBTN_OK)
      .Arm();
  EXPECT_EQ(m_sheet.DoModal(), IDOK);
  EXPECT_TRUE(m_user.Finished()) << m_user.Problems();

  EXPECT_EQ(tabs, Texts{"Module Page"});
  EXPECT_EQ(texts, (Texts{"first", "7", "Browse...", "Button"}));
  EXPECT_EQ(rcName.left, 13);
  EXPECT_EQ(rcName.top, 23);
  EXPECT_EQ(rcName.right, 156);
  EXPECT_EQ(rcName.bottom, 13);
  EXPECT_TRUE(bBrowseBound);
  EXPECT_STREQ(pPage->m_strName, "C:\\Tools\\typed.exe");
  EXPECT_EQ(pPage->m_nCount, 7);
  // The objects outlive their windows, and a null handle in each shows that it was detached when
  // the sheet closed.
  EXPECT_EQ(pPage->m_hWnd, nullptr);
  EXPECT_EQ(pPage->m_wndBrowse.m_hWnd, nullptr);
  EXPECT_EQ(m_sheet.m_hWnd, nullptr);
  EXPECT_TRUE(m_app.m_boxes.empty());
}

TEST_F(SheetTest, CancelKeepsWhatThePageShowsOutOfItsFields) {
  CTestModulePage* pFirst = AddModulePage("first", 1);
  CTestModulePage* pSecond = AddModulePage("second", 2);
  std::string nameWhenLeft;
  m_user.WithCaption("Test Sheet")
      .SetText(IDC_NAME, "changed")
      .Do([&](HWND) {
        // Leaving a page exchanges its data: the fields hold what it showed.
        m_sheet.SetActivePage(1);
        // Read right after the switch: SetActivePage makes the system send PSN_KILLACTIVE, and
        // OnKillActive copies the controls into the fields before the call returns.
        nameWhenLeft = pFirst->m_strName.GetString();
      })
      .SetText(IDC_COUNT, "20")
      .PressSheetButton(PSBTN_CANCEL)
      .Arm();
  // Leaving the first page changed its field, but leaving isn't applying: m_bApplied stays FALSE
  // and the result is IDCANCEL.
  EXPECT_EQ(m_sheet.DoModal(), IDCANCEL);
  EXPECT_TRUE(m_user.Finished()) << m_user.Problems();
  EXPECT_EQ(nameWhenLeft, "changed");
  // The 20 was typed but the page was neither left nor applied, and the base class's handling of
  // Cancel exchanges no data, so the field keeps 2.
  EXPECT_EQ(pSecond->m_nCount, 2);
  EXPECT_STREQ(pSecond->m_strName, "second");
}

TEST_F(SheetTest, ApplyHandsTheFieldsOverAndTheSheetThenCountsAsClosedWithOk) {
  CTestModulePage* pPage = AddModulePage("first", 1);
  constexpr int kApplyButton = 0x3021;
  bool bApplyEnabledBefore = true;
  bool bApplyEnabledAfter = false;
  m_user.WithCaption("Test Sheet")
      .SetText(IDC_NAME, "applied")
      .Do([&](HWND hSheet) {
        // Typing alone isn't expected to enable Apply; that happens through SetModified, called
        // next.
        bApplyEnabledBefore = IsWindowEnabled(GetDlgItem(hSheet, kApplyButton)) != FALSE;
        pPage->SetModified();
        bApplyEnabledAfter = IsWindowEnabled(GetDlgItem(hSheet, kApplyButton)) != FALSE;
      })
      .PressSheetButton(PSBTN_APPLYNOW)
      .SetText(IDC_NAME, "typed after")
      .PressSheetButton(PSBTN_CANCEL)
      .Arm();
  // The Apply set m_bApplied, so the later Cancel still counts as closed with OK.
  EXPECT_EQ(m_sheet.DoModal(), IDOK);
  EXPECT_TRUE(m_user.Finished()) << m_user.Problems();
  EXPECT_FALSE(bApplyEnabledBefore);
  EXPECT_TRUE(bApplyEnabledAfter);
  // The text typed after Apply was never exchanged, so the field keeps the applied one.
  EXPECT_STREQ(pPage->m_strName, "applied");
}

TEST_F(SheetTest, ANonIntegerRefusesOkAndThePageStaysOpenUntilTheValueIsFixed) {
  CTestModulePage* pPage = AddModulePage("first", 7);
  bool bStillOpen = false;
  bool bFocusOnCount = false;
  m_user.WithCaption("Test Sheet")
      .SetText(IDC_COUNT, "seven")
      .PressSheetButton(PSBTN_OK)
      .Do([&](HWND hSheet) {
        // The first OK fails in UpdateData, so OnApply returns FALSE and the system is told to
        // stay on this page.
        bStillOpen = IsWindow(hSheet) && m_sheet.GetActivePage() == pPage;
        bFocusOnCount = GetFocus() == FindControl(hSheet, IDC_COUNT);
      })
      .SetText(IDC_COUNT, "12")
      .PressSheetButton(PSBTN_OK)
      .Arm();
  EXPECT_EQ(m_sheet.DoModal(), IDOK);
  EXPECT_TRUE(m_user.Finished()) << m_user.Problems();
  EXPECT_TRUE(bStillOpen);
  EXPECT_TRUE(bFocusOnCount);
  // Exactly one message: the second OK, with 12 in the field, passes without a complaint.
  EXPECT_EQ(m_app.Texts(), Texts{"Please enter an integer."});
  EXPECT_EQ(pPage->m_nCount, 12);
}

TEST_F(SheetTest, LeavingAPageWithANonIntegerIsRefusedToo) {
  AddModulePage("first", 1);
  AddModulePage("second", 2);
  int nActiveAfterRefusal = -1;
  m_user.WithCaption("Test Sheet")
      .SetText(IDC_COUNT, "1.5")
      .Do([&](HWND) {
        // OnKillActive refuses because 1.5 isn't an integer, so the system stays on the page at
        // index 0.
        m_sheet.SetActivePage(1);
        nActiveAfterRefusal = m_sheet.GetPageIndex(m_sheet.GetActivePage());
      })
      .PressSheetButton(PSBTN_CANCEL)
      .Arm();
  EXPECT_EQ(m_sheet.DoModal(), IDCANCEL);
  EXPECT_TRUE(m_user.Finished()) << m_user.Problems();
  EXPECT_EQ(nActiveAfterRefusal, 0);
  // A single message also shows that Cancel doesn't check the bad value again.
  EXPECT_EQ(m_app.Texts(), Texts{"Please enter an integer."});
}

TEST_F(SheetTest, PagesAreAddedAndRemovedWhileTheSheetIsShown) {
  CTestModulePage* pFirst = AddModulePage("first", 1);
  CTestModulePage* pLater = nullptr;
  Texts tabsAfterAdd;
  Texts tabsAfterRemove;
  m_user.WithCaption("Test Sheet")
      .Do([&](HWND hSheet) {
        // Called with the sheet on screen, so AddPage has to hand the new page to the running
        // window as well as list it.
        pLater = AddModulePage("later", 2);
        tabsAfterAdd = SheetTabTitles(hSheet);
        // The page removed is the one being shown, so the system has to destroy its window and
        // activate the remaining one.
        m_sheet.RemovePage(pFirst);
        tabsAfterRemove = SheetTabTitles(hSheet);
        EXPECT_EQ(pFirst->m_hWnd, nullptr);
        EXPECT_EQ(pFirst->GetSheet(), nullptr);
        // RemovePage has already cleared the page's link to the sheet, so deleting it here doesn't
        // touch the sheet again.
        delete pFirst;
      })
      .Do([&](HWND) { EXPECT_EQ(m_sheet.GetActivePage(), pLater); })
      .SetText(IDC_NAME, "typed later")
      .PressSheetButton(PSBTN_OK)
      .Arm();
  EXPECT_EQ(m_sheet.DoModal(), IDOK);
  EXPECT_TRUE(m_user.Finished()) << m_user.Problems();
  EXPECT_EQ(tabsAfterAdd, (Texts{"Module Page", "Module Page"}));
  EXPECT_EQ(tabsAfterRemove, Texts{"Module Page"});
  // Fatal, because the next line relies on a page at index 0.
  ASSERT_EQ(m_sheet.GetPageCount(), 1);
  EXPECT_EQ(m_sheet.GetPage(0), pLater);
  EXPECT_STREQ(pLater->m_strName, "typed later");
}

// An owner's removal: search from the first page for one of its kind, remove and destroy it,
// start again, until none is left.
void RemoveModulePages(CfPropertySheet& sheet) {
  const CfClassRecord* pKind = CfClassRecord::FromName("CTestModulePage");
  // The loop has no step of its own: i advances past foreign pages and returns to 0 after a
  // removal, since the later pages have moved down. With a, foreign, b, c it removes a, skips
  // foreign, removes b, starts again, skips foreign, removes c, and ends with one page left.
  for (int i = 0; i < sheet.GetPageCount();) {
    CfPropertyPage* pPage = sheet.GetPage(i);
    if (!pPage->IsKindOf(pKind)) {
      ++i;
      continue;
    }
    sheet.RemovePage(pPage);
    delete pPage;
    i = 0;
  }
}

TEST_F(SheetTest, AnOwnerFindsItsPagesInOrderAndRemovesAllOfThem) {
  // Uses the module's template but is a plain CfPropertyPage, so its tab looks like the others
  // while the search by class passes over it.
  CfPropertyPage* pForeign = new CfPropertyPage(IDD_MODULE_PAGE);
  CTestModulePage* pA = AddModulePage("a", 1);
  m_sheet.AddPage(pForeign);
  CTestModulePage* pB = AddModulePage("b", 2);
  CTestModulePage* pC = AddModulePage("c", 3);
  // AddPage returns early when the page has a sheet, so the count stays 4 and the order is
  // unchanged.
  m_sheet.AddPage(pA);  // already in it: stays where it is
  ASSERT_EQ(m_sheet.GetPageCount(), 4);
  EXPECT_EQ(m_sheet.GetPage(0), pA);
  EXPECT_EQ(m_sheet.GetPage(1), pForeign);
  EXPECT_EQ(m_sheet.GetPage(2), pB);
  EXPECT_EQ(m_sheet.GetPageIndex(pC), 3);
  EXPECT_EQ(m_sheet.GetPage(4), nullptr);

  EXPECT_EQ(TabsWhenShown(PSBTN_OK), Texts(4, "Module Page"));
  RemoveModulePages(m_sheet);
  ASSERT_EQ(m_sheet.GetPageCount(), 1);
  EXPECT_EQ(m_sheet.GetPage(0), pForeign);

  // A page destroyed while in a sheet leaves it.
  delete pForeign;
  // The page's destructor took it out of the sheet, so TearDown won't find a dangling pointer.
  EXPECT_EQ(m_sheet.GetPageCount(), 0);
}

TEST_F(SheetTest, ATabTakesItsCaptionFromAStringResourceWhenOneIsGiven) {
  // A non-zero caption id makes the constructor set PSP_USETITLE, which puts the string ahead of
  // the template's own caption.
  CfPropertyPage* pPage = new CfPropertyPage(IDD_MODULE_PAGE, IDS_MODULE_TAB);
  m_sheet.AddPage(pPage);
  EXPECT_EQ(TabsWhenShown(PSBTN_CANCEL), Texts{"Tab From Strings"});
}

TEST_F(SheetTest, ASheetThatCannotBeShownIsReported) {
  EXPECT_EQ(m_sheet.DoModal(), -1);
  // Adding succeeds because AddPage doesn't look for the template while the sheet is hidden;
  // DoModal does. TearDown deletes the page.
  m_sheet.AddPage(new CfPropertyPage(999));
  EXPECT_EQ(m_sheet.DoModal(), -1);
  EXPECT_EQ(m_app.Texts(),
            (Texts{"The property sheet \"Test Sheet\" cannot be shown: it has no pages.",
                   "The property sheet \"Test Sheet\" cannot be shown: the dialog template 999 "
                   "of a page was not found."}));
}

TEST_F(SheetTest, BrowsePicksAFileInTheRealFileDialogAndOkHandsItOver) {
  char szDirectory[MAX_PATH];
  GetTempPathA(MAX_PATH, szDirectory);
  // GetTempPathA returns a path ending in a backslash, so the name can be appended directly.
  const std::string picked = std::string(szDirectory) + "zorframe-picked.exe";
  // Creates an empty file so that the dialog has an existing one to pick; the handle is closed at
  // once because only the name is needed.
  HANDLE hFile = CreateFileA(picked.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
  CloseHandle(hFile);

  CTestModulePage* pPage = AddModulePage("tonepress.exe", 1);
  std::string shownAfterBrowse;
  m_user.WithCaption("Test Sheet")
      .Click(IDC_BROWSE)  // the file dialog runs and is answered inside this step
      .Do([&](HWND hSheet) { shownAfterBrowse = ControlText(hSheet, IDC_NAME); })
      .PressSheetButton(PSBTN_OK)
      .Arm();
  // The file dialog runs inside the first script's Click step, so a second script must be armed
  // beforehand to answer it.
  DialogScript fileDialog;
  fileDialog.WithCaption("Open")
      .Do([&](HWND hDialog) { EXPECT_TRUE(TypeFileName(hDialog, picked)); })
      .Click(IDOK)
      .Arm();
  EXPECT_EQ(m_sheet.DoModal(), IDOK);
  DeleteFileA(picked.c_str());
  EXPECT_TRUE(m_user.Finished()) << m_user.Problems();
  EXPECT_TRUE(fileDialog.Finished()) << fileDialog.Problems();
  // Browse only fills the control; the field checked next gets the path when OK applies the page.
  EXPECT_EQ(shownAfterBrowse, picked);
  EXPECT_STREQ(pPage->m_strName, picked.c_str());
}

}  // namespace
