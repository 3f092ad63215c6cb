// The watch's answer to the dialogs a test's input opens: each is recorded and cancelled, by
// the Esc key it presses, or by a Cancel command when the key misses the dialog.
#include "platform/afx/testing/user_input.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "platform/afx/test_module/module_resource.h"

namespace {

constexpr INT_PTR kByTheKey = 98;  // cancelled by the Esc key (the command names the button)
constexpr INT_PTR kGaveUp = 99;    // the dialog's own guard ended it: nothing cancelled it

// Ends the dialog by how it was cancelled: the Esc key's Cancel names the Cancel button, the
// watch's own Cancel command names none. `bDeaf`: the key's Cancel is ignored, as if the key
// had gone to another program's window. A timer of its own ends it when nothing did, so that
// a fault fails the test instead of hanging it.
template <bool bDeaf>
INT_PTR CALLBACK CancelRecordingProc(HWND hDlg, UINT nMessage, WPARAM wParam, LPARAM lParam) {
  switch (nMessage) {
    case WM_INITDIALOG:
      SetTimer(hDlg, 1, 30000, nullptr);
      return TRUE;
    case WM_TIMER:
      EndDialog(hDlg, kGaveUp);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) != IDCANCEL) return FALSE;
      if (lParam == 0) {
        EndDialog(hDlg, IDCANCEL);
      } else if (!bDeaf) {
        EndDialog(hDlg, kByTheKey);
      }
      return TRUE;
    default:
      return FALSE;
  }
}

TEST(MenuWatchDialogs, AreRecordedAndCancelledEvenWhenTheEscKeyMissesThem) {
  // The dialogs' owner in front, as a test's frame is.
  HWND hOwner = CreateWindowExA(0, "STATIC", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                200, 100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(hOwner, nullptr);
  ASSERT_TRUE(BringToFront(hOwner));
  const struct {
    const char* name;
    DLGPROC proc;
    INT_PTR expected;
  } cases[] = {{"a dialog the Esc key reaches", CancelRecordingProc<false>, kByTheKey},
               {"a dialog the Esc key misses", CancelRecordingProc<true>, IDCANCEL}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MenuWatch watch;
    EXPECT_EQ(DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_SHARED_DIALOG),
                              hOwner, c.proc, 0),
              c.expected);
    ASSERT_EQ(watch.Dialogs().size(), 1u);
    EXPECT_EQ(watch.Dialogs()[0], "Host Dialog");
  }
  DestroyWindow(hOwner);
}

}  // namespace
