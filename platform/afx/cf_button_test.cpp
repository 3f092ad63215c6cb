/*
 * Binds a CfButton to a real check box in a parent window that is not shown, and checks that state
 * set through the wrapper appears in the control and that a click reaches the parent's message
 * map.
 */
#include "platform/afx/cf_button.h"

#include <gtest/gtest.h>

namespace {

constexpr int kCheck = 201;

class CParentWnd : public CfWnd {
 public:
  int m_nClicks = 0;

 protected:
  void OnCheckClicked() { ++m_nClicks; }
  CF_DECLARE_MESSAGE_MAP()
};

CF_BEGIN_MESSAGE_MAP(CParentWnd, CfWnd)
CF_ON_BN_CLICKED(kCheck, OnCheckClicked)
CF_END_MESSAGE_MAP()

TEST(Button, BoundToItsControlItChecksAndClicksAsTheControl) {
  CParentWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, "Parent", WS_POPUP, 0, 0, 200, 100, nullptr, 0));
  // For a child window the menu argument carries the control's ID, here 201, by which
  // SubclassDlgItem finds it.
  HWND hCheck = CreateWindowExA(0, "BUTTON", "Stream", WS_CHILD | BS_AUTOCHECKBOX, 0, 0, 80, 20,
                                parent.m_hWnd, reinterpret_cast<HMENU>(kCheck),
                                GetModuleHandleA(nullptr), nullptr);
  CfButton check;
  ASSERT_TRUE(check.SubclassDlgItem(kCheck, &parent));
  EXPECT_EQ(check.m_hWnd, hCheck);
  EXPECT_EQ(check.GetCheck(), BST_UNCHECKED);
  check.SetCheck(BST_CHECKED);
  EXPECT_EQ(SendMessageA(hCheck, BM_GETCHECK, 0, 0), BST_CHECKED);
  check.Click();
  EXPECT_EQ(parent.m_nClicks, 1);
  EXPECT_FALSE(CfButton().SubclassDlgItem(999, &parent)) << "no such control";
}

}  // namespace
