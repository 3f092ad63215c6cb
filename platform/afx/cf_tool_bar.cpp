/*
 * Runs a row of command buttons on the system's toolbar control. Create comes first, because
 * LoadBitmap and SetButtons return FALSE without a window; SetSizes just stores values that the
 * next LoadBitmap sends to the control. The items live in the control and not in the object, so
 * counts, commands and positions are asked of it by message. In an update pass OnUpdateCmdUI
 * offers the buttons one by one to a command target, and CToolCmdUI turns the answers into toolbar
 * messages.
 */
#include "platform/afx/cf_tool_bar.h"

#include <vector>

#include "platform/afx/cf_cmd_ui.h"
#include "platform/afx/cf_frame_wnd.h"
#include "platform/afx/cf_module_chain.h"
#include "platform/afx/cf_system_calls.h"

CF_IMPLEMENT_CLASS(CfToolBar, CfControlBar)

namespace {

// The item of a toolbar button while it is brought up to date.
class CToolCmdUI : public CfCmdUI {
 public:
  // The object lasts for the update of one button and does not own the window.
  explicit CToolCmdUI(HWND hBar) : m_hBar(hBar) {}
  void Enable(BOOL bOn) override {
    CfCmdUI::Enable(bOn);
    // The toolbar messages here find the button by command ID, not by index, so m_nID must be set
    // before DoUpdate. The state travels in the low word, hence the plain TRUE or FALSE.
    SendMessageA(m_hBar, TB_ENABLEBUTTON, m_nID, MAKELPARAM(bOn ? TRUE : FALSE, 0));
  }
  void SetCheck(int nCheck) override {
    // Both states are sent each time, so that a change from 2 (indeterminate) to 1 (checked) also
    // clears the old state.
    SendMessageA(m_hBar, TB_CHECKBUTTON, m_nID, MAKELPARAM(nCheck == 1 ? TRUE : FALSE, 0));
    SendMessageA(m_hBar, TB_INDETERMINATE, m_nID, MAKELPARAM(nCheck == 2 ? TRUE : FALSE, 0));
  }
  void SetText(const char* /*lpszText*/) override {}  // the buttons show images only

 private:
  HWND m_hBar;
};

}  // namespace

CfToolBar::CfToolBar() : m_hBitmap(nullptr), m_sizeButton(23, 22), m_sizeImage(16, 15) {}

CfToolBar::~CfToolBar() {
  if (m_hWnd != nullptr) DestroyWindow();  // before the images it shows
  if (m_hBitmap != nullptr) DeleteObject(m_hBitmap);
}

BOOL CfToolBar::Create(CfWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  // Registers the toolbar's window class, without which CreateBar could not make the window.
  if (!CfSysInitCommonControls(ICC_BAR_CLASSES)) return FALSE;
  // The two CCS_NO flags for parent alignment and resizing keep the control from placing itself,
  // which leaves its position to the bar's owner. The divider line stays only when a top border is
  // asked for.
  DWORD dwCtrl = TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NOPARENTALIGN | CCS_NORESIZE |
                 ((dwStyle & kCfBarBorderTop) != 0 ? 0 : CCS_NODIVIDER);
  if (!CreateBar(TOOLBARCLASSNAMEA, dwCtrl, dwStyle, pParentWnd, nID)) return FALSE;
  // The control needs the structure size before it is given bitmaps or buttons.
  SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
  return TRUE;
}

// The image width must not be 0, since LoadBitmap divides by it. The button height counts in
// CalcHeight at once, before any bitmap is loaded.
void CfToolBar::SetSizes(CfSize sizeButton, CfSize sizeImage) {
  m_sizeButton = sizeButton;
  m_sizeImage = sizeImage;
}

BOOL CfToolBar::LoadBitmap(UINT nIDResource) {
  if (m_hWnd == nullptr) return FALSE;
  LPCSTR lpszName = MAKEINTRESOURCEA(nIDResource);
  // The bitmap must be loaded from the module that holds it, which need not be the program itself.
  HINSTANCE hModule = CfFindResourceHandle(lpszName, RT_BITMAP);
  HBITMAP hBitmap = hModule != nullptr
                        ? static_cast<HBITMAP>(
                              LoadImageA(hModule, lpszName, IMAGE_BITMAP, 0, 0, LR_LOADMAP3DCOLORS))
                        : nullptr;
  BITMAP info = {};
  if (hBitmap == nullptr || GetObjectA(hBitmap, sizeof(info), &info) == 0) return FALSE;
  // The sizes go first, because the control cuts the added bitmap into images by them.
  SendMessage(TB_SETBITMAPSIZE, 0, MAKELPARAM(m_sizeImage.cx, m_sizeImage.cy));
  SendMessage(TB_SETBUTTONSIZE, 0, MAKELPARAM(m_sizeButton.cx, m_sizeButton.cy));
  // A null instance tells the control that the second field is a bitmap handle and not a resource
  // ID.
  TBADDBITMAP images = {nullptr, reinterpret_cast<UINT_PTR>(hBitmap)};
  // A bitmap 160 pixels wide with images of 16 gives 10; a partial image at the right end is not
  // counted.
  WPARAM nImages = static_cast<WPARAM>(info.bmWidth / m_sizeImage.cx);
  if (SendMessage(TB_ADDBITMAP, nImages, reinterpret_cast<LPARAM>(&images)) == -1) {
    DeleteObject(hBitmap);
    return FALSE;
  }
  if (m_hBitmap != nullptr) DeleteObject(m_hBitmap);
  m_hBitmap = hBitmap;
  return TRUE;
}

BOOL CfToolBar::SetButtons(const UINT* lpIDArray, int nIDCount) {
  if (m_hWnd == nullptr || lpIDArray == nullptr || nIDCount < 0) return FALSE;
  // Deleting item 0 moves the rest down, so the loop ends when the control has none left and
  // answers FALSE.
  while (SendMessage(TB_DELETEBUTTON, 0) != FALSE) {
  }
  std::vector<TBBUTTON> buttons(static_cast<size_t>(nIDCount));
  int nImage = 0;
  for (size_t i = 0; i < buttons.size(); ++i) {
    TBBUTTON& button = buttons[i];
    button.idCommand = static_cast<int>(lpIDArray[i]);
    bool bGap = lpIDArray[i] == kCfIdSeparator;
    // Gaps use up no image: a button, a gap and a button get images 0 and 1. For a gap the field
    // is a width, and 0 leaves that to the control.
    button.iBitmap = bGap ? 0 : nImage++;
    button.fsState = TBSTATE_ENABLED;
    button.fsStyle = bGap ? BTNS_SEP : BTNS_BUTTON;
  }
  BOOL bAdded = SendMessage(TB_ADDBUTTONSA, buttons.size(),
                            reinterpret_cast<LPARAM>(buttons.data())) != FALSE;
  // The layout is redone even if the control refused the buttons, since the old ones are gone by
  // then.
  if (m_pDockSite != nullptr) m_pDockSite->RecalcLayout();
  return bAdded;
}

int CfToolBar::GetCount() const {
  // Without a window the answer is 0, so an update pass then does nothing.
  return static_cast<int>(::SendMessageA(m_hWnd, TB_BUTTONCOUNT, 0, 0));
}

UINT CfToolBar::GetItemID(int nIndex) const {
  TBBUTTON button = {};
  if (!::SendMessageA(m_hWnd, TB_GETBUTTON, static_cast<WPARAM>(nIndex),
                      reinterpret_cast<LPARAM>(&button))) {
    return kCfIdSeparator;
  }
  // The style decides what is a gap, not the stored command.
  return (button.fsStyle & BTNS_SEP) != 0 ? kCfIdSeparator : static_cast<UINT>(button.idCommand);
}

int CfToolBar::CommandToIndex(UINT nID) const {
  return static_cast<int>(::SendMessageA(m_hWnd, TB_COMMANDTOINDEX, nID, 0));
}

void CfToolBar::GetItemRect(int nIndex, RECT* pRect) const {
  *pRect = RECT{0, 0, 0, 0};
  ::SendMessageA(m_hWnd, TB_GETITEMRECT, static_cast<WPARAM>(nIndex),
                 reinterpret_cast<LPARAM>(pRect));
}

int CfToolBar::CalcHeight(int nWidth) {
  // The buttons' row with a margin of three pixels above and below.
  return m_sizeButton.cy + 6 + CfControlBar::CalcHeight(nWidth);
}

void CfToolBar::OnUpdateCmdUI(CfCmdTarget* pTarget, BOOL bDisableIfNoHandler) {
  int nCount = GetCount();
  for (int nIndex = 0; nIndex < nCount; ++nIndex) {
    UINT nID = GetItemID(nIndex);
    if (nID == kCfIdSeparator) continue;
    CToolCmdUI item(m_hWnd);
    // The item must carry its command and index before DoUpdate, whose handlers act on them.
    item.m_nID = nID;
    item.m_nIndex = static_cast<UINT>(nIndex);
    item.DoUpdate(pTarget, bDisableIfNoHandler);
  }
}

HWND CfToolBar::GetToolTips() const {
  return reinterpret_cast<HWND>(::SendMessageA(m_hWnd, TB_GETTOOLTIPS, 0, 0));
}
