/*
 * Runs the colour dialog modally and compares what it hands back with what a scripted user typed
 * and clicked. The script has to be armed before DoModal, which does not return until the dialog
 * has ended; Finished and Problems are read after that. The first test follows the colour of a
 * single dialog, the second what one dialog leaves in the application's custom colours for the
 * next.
 */
#include "platform/afx/cf_color_dialog.h"

#include <colordlg.h>
#include <gtest/gtest.h>

#include "platform/afx/testing/dialog_script.h"
#include "platform/afx/testing/recording_app.h"

namespace {

constexpr COLORREF kInitial = RGB(12, 34, 56);

TEST(ColorDialog, AnswersWithTheColourTypedIntoItsFieldsOrTheInitialOne) {
  struct Case {
    const char* lpszWhat;
    const char* lpszRed;  // nullptr: nothing typed
    const char* lpszGreen;
    const char* lpszBlue;
    int nButton;
    INT_PTR nResult;
    COLORREF crResult;
  };
  // The Cancel row types RGB(1, 2, 3), which differs from kInitial, so a dialog that kept typed
  // text after Cancel would fail it.
  const Case cases[] = {
      {"OK at once", nullptr, nullptr, nullptr, IDOK, IDOK, kInitial},
      {"a colour typed", "200", "100", "255", IDOK, IDOK, RGB(200, 100, 255)},
      {"a colour typed, then Cancel", "1", "2", "3", IDCANCEL, IDCANCEL, kInitial},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lpszWhat);
    RecordingApp app;
    CfColorDialog dialog(kInitial);
    EXPECT_EQ(dialog.GetColor(), kInitial);
    DialogScript user;
    user.WithControl(COLOR_RED).WithControl(COLOR_BLUE);
    // Only the red text is tested, so a row must give all three texts or none.
    if (c.lpszRed != nullptr) {
      user.SetText(COLOR_RED, c.lpszRed).SetText(COLOR_GREEN, c.lpszGreen);
      user.SetText(COLOR_BLUE, c.lpszBlue);
    }
    user.Click(c.nButton).Arm();
    EXPECT_EQ(dialog.DoModal(), c.nResult);
    EXPECT_TRUE(user.Finished()) << user.Problems();
    EXPECT_EQ(dialog.GetColor(), c.crResult);
    EXPECT_TRUE(app.m_boxes.empty());
  }
}

TEST(ColorDialog, CustomColoursAddedInOneDialogAreTheApplicationsForTheNext) {
  RecordingApp app;
  EXPECT_EQ(app.m_crCustomColors[0], RGB(255, 255, 255));
  {
    // CC_FULLOPEN shows the part with the colour fields and the add button from the start, so the
    // script need not open it.
    CfColorDialog dialog(kInitial, CC_FULLOPEN);
    DialogScript user;
    user.WithControl(COLOR_ADD)
        .SetText(COLOR_RED, "10")
        .SetText(COLOR_GREEN, "20")
        .SetText(COLOR_BLUE, "30")
        .Click(COLOR_ADD)
        .Click(IDOK)
        .Arm();
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(user.Finished()) << user.Problems();
  }
  EXPECT_EQ(app.m_crCustomColors[0], RGB(10, 20, 30));
  CfColorDialog next;
  DialogScript user;
  user.WithControl(COLOR_RED).Click(IDCANCEL).Arm();
  EXPECT_EQ(next.DoModal(), IDCANCEL);
  // Compares addresses, not colours: the second dialog must work on the application's own array.
  EXPECT_EQ(next.m_cc.lpCustColors, app.m_crCustomColors);
}

}  // namespace
