/*
 * Binds a CfEdit to a real edit control and checks its calls by asking the control directly,
 * through raw messages and its window style.
 */
#include "platform/afx/cf_edit.h"

#include <gtest/gtest.h>

namespace {

TEST(Edit, BoundToItsControlItSelectsLimitsAndLocksTheText) {
  HWND hEdit = CreateWindowExA(0, "EDIT", "tonepress.exe", WS_POPUP | ES_AUTOHSCROLL, 0, 0, 200,
                               20, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  CfEdit edit;
  ASSERT_TRUE(edit.SubclassWindow(hEdit));
  // Positions 4 up to 9 of "tonepress.exe" cover "press"; the end is exclusive.
  edit.SetSel(4, 9);
  DWORD nStart = 0;
  DWORD nEnd = 0;
  SendMessageA(hEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&nStart),
               reinterpret_cast<LPARAM>(&nEnd));
  EXPECT_EQ(nStart, 4u);
  EXPECT_EQ(nEnd, 9u);

  edit.LimitText(5);
  EXPECT_EQ(SendMessageA(hEdit, EM_GETLIMITTEXT, 0, 0), 5);
  // Nobody types here, so both states of the flag are set by message.
  SendMessageA(hEdit, EM_SETMODIFY, FALSE, 0);
  EXPECT_FALSE(edit.GetModify());
  SendMessageA(hEdit, EM_SETMODIFY, TRUE, 0);
  EXPECT_TRUE(edit.GetModify());
  edit.SetReadOnly();
  EXPECT_TRUE(GetWindowLongA(hEdit, GWL_STYLE) & ES_READONLY);
  edit.SetReadOnly(FALSE);
  EXPECT_FALSE(GetWindowLongA(hEdit, GWL_STYLE) & ES_READONLY);
  DestroyWindow(hEdit);
  EXPECT_EQ(edit.m_hWnd, nullptr) << "detached when its window went";
}

}  // namespace
