/*
 * Drives real dialogs with a scripted user and checks the fields, the result and the message boxes
 * afterwards. Each script is armed before DoModal, because its steps have to run inside the
 * dialog's own message loop. What can be seen only while the dialog is open is copied into locals
 * by a step and compared once DoModal has returned.
 */
#include "platform/afx/cf_dialog.h"

#include <gtest/gtest.h>

#include "platform/afx/cf_exchange.h"
#include "platform/afx/cf_resource_switch.h"
#include "platform/afx/test_module/module_loader.h"
#include "platform/afx/test_module/module_resource.h"
#include "platform/afx/testing/dialog_script.h"
#include "platform/afx/testing/recording_app.h"
#include "platform/afx/testing/ui_driver.h"

namespace {

class CNameDialog : public CfDialog {
 public:
  CNameDialog() : CfDialog(IDD_SHARED_DIALOG) {}
  CfString m_strName = "first";
  int m_nCount = 7;

 protected:
  void DoDataExchange(CfDataExchange* pDX) override {
    // The order matters for a refused OK: the name is stored before the count is checked, so a bad
    // count leaves the new name in its field.
    CfExchangeText(pDX, IDC_NAME, m_strName);
    CfExchangeInt(pDX, IDC_COUNT, m_nCount);
  }
};

class DialogTest : public ::testing::Test {
 protected:
  RecordingApp m_app;
  CNameDialog m_dialog;
  DialogScript m_user;
};

TEST_F(DialogTest, ShowsTheFieldsAndHandsTheTypedTextBackOnOk) {
  std::string shownName;
  std::string shownCount;
  m_user.WithCaption("Host Dialog")
      .Do([&](HWND hDialog) {
        // Read before the script types anything, so these are the texts that OnInitDialog put
        // there.
        shownName = ControlText(hDialog, IDC_NAME);
        shownCount = ControlText(hDialog, IDC_COUNT);
        EXPECT_EQ(CfWnd::FromHandle(hDialog), &m_dialog);
      })
      .SetText(IDC_NAME, "typed")
      .SetText(IDC_COUNT, " -12 ")
      .Click(IDOK)
      .Arm();
  EXPECT_EQ(m_dialog.DoModal(), IDOK);
  EXPECT_TRUE(m_user.Finished()) << m_user.Problems();
  EXPECT_EQ(shownName, "first");
  EXPECT_EQ(shownCount, "7");
  EXPECT_STREQ(m_dialog.m_strName, "typed");
  // The blanks typed around the number are accepted.
  EXPECT_EQ(m_dialog.m_nCount, -12);
  // The object has let go of its window by the time DoModal returns.
  EXPECT_EQ(m_dialog.m_hWnd, nullptr);
  EXPECT_TRUE(m_app.m_boxes.empty());
}

TEST_F(DialogTest, CancelKeepsTheFields) {
  m_user.WithCaption("Host Dialog").SetText(IDC_NAME, "typed").Click(IDCANCEL).Arm();
  EXPECT_EQ(m_dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(m_user.Finished()) << m_user.Problems();
  // OnCancel ends the dialog without an exchange, so the typed text never reaches the field.
  EXPECT_STREQ(m_dialog.m_strName, "first");
}

TEST_F(DialogTest, ANonIntegerIsRefusedAndTheDialogStaysOpenUntilTheValueIsFixed) {
  bool bStillOpen = false;
  bool bFocusOnCount = false;
  m_user.WithCaption("Host Dialog")
      .SetText(IDC_NAME, "typed")
      .SetText(IDC_COUNT, "12 apples")
      .Click(IDOK)
      .Do([&](HWND hDialog) {
        // This step runs between the two OK clicks, when the first has been refused: the window
        // must still exist and still be attached.
        bStillOpen = IsWindow(hDialog) && m_dialog.m_hWnd == hDialog;
        bFocusOnCount = GetFocus() == FindControl(hDialog, IDC_COUNT);
      })
      .SetText(IDC_COUNT, "12")
      .Click(IDOK)
      .Arm();
  EXPECT_EQ(m_dialog.DoModal(), IDOK);
  EXPECT_TRUE(m_user.Finished()) << m_user.Problems();
  EXPECT_TRUE(bStillOpen);
  EXPECT_TRUE(bFocusOnCount);
  // There is one message for two OK clicks, since the second finds "12" and passes.
  EXPECT_EQ(m_app.Texts(), std::vector<std::string>{"Please enter an integer."});
  EXPECT_EQ(m_app.m_boxes[0].nType, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
  EXPECT_EQ(m_dialog.m_nCount, 12);
  EXPECT_STREQ(m_dialog.m_strName, "typed");
}

TEST_F(DialogTest, TheTemplateComesFromTheResourceSourceFirst) {
  TestModuleLoader module;
  ASSERT_NE(module.Handle(), nullptr) << module.Error();
  module.Join();
  CfResourceSwitch toModule(module.Handle());
  // The module's dialog 300 lacks the count field: the user is told, and OK cannot pass.
  m_user.WithCaption("Module Dialog").Click(IDOK).Click(IDCANCEL).Arm();
  // OK was clicked first, but its exchange failed and left the dialog open for Cancel.
  EXPECT_EQ(m_dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(m_user.Finished()) << m_user.Problems();
  // The message appears twice: once when OnInitDialog fills the controls and once when OK reads
  // them. Cancel makes no exchange and adds none.
  EXPECT_EQ(m_app.Texts(),
            std::vector<std::string>(2, "The dialog has no control 1089 for its data."));
}

TEST(Dialog, AMissingTemplateIsReportedAndNothingIsShown) {
  RecordingApp app;
  CfDialog dialog(999);
  // No script is armed, because DoModal returns before any window is made.
  EXPECT_EQ(dialog.DoModal(), -1);
  EXPECT_EQ(app.Texts(), std::vector<std::string>{
                             "The dialog cannot be shown: its template 999 was not found."});
}

}  // namespace
