/*
 * Builds the host's menu bar and its two key tables, and adds the host's commands to the menu of
 * an editor. Popups are found by a command they hold, not by their text, so FillAddGroupMenu and
 * AddHostItems depend on which popup holds which ID. The list of groups is the exception: it must
 * stay at position 0 of the Object popup. A popup put into a menu is destroyed along with that
 * menu.
 */
#include "host/lumbra/host_menu.h"

#include <initializer_list>

#include "platform/afx/cf_command_ids.h"
#include "platform/afx/cf_mdi_frame_wnd.h"

namespace {

// An item of a popup: a command and its text; nID 0 makes a separator.
struct Item {
  UINT nID;
  const char* lpszText;
};

HMENU PopupOf(std::initializer_list<Item> items) {
  HMENU hPopup = CreatePopupMenu();
  for (const Item& item : items) {
    // AppendMenuA ignores the text of a separator, so its nullptr does no harm.
    AppendMenuA(hPopup, item.nID != 0 ? MF_STRING : MF_SEPARATOR, item.nID, item.lpszText);
  }
  return hPopup;
}

void AppendPopup(HMENU hMenu, HMENU hPopup, const char* lpszText) {
  // With MF_POPUP the parameter that otherwise carries a command ID carries the popup's handle.
  AppendMenuA(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hPopup), lpszText);
}

// The popup of hMenu holding command nID; nullptr when none does.
HMENU PopupWith(HMENU hMenu, UINT nID) {
  for (int nPos = 0; nPos < GetMenuItemCount(hMenu); ++nPos) {
    HMENU hPopup = GetSubMenu(hMenu, nPos);
    // GetSubMenu gives null for a plain item, and GetMenuState gives -1 when the command is
    // nowhere in the popup. A search by command also goes into nested popups.
    if (hPopup != nullptr && GetMenuState(hPopup, nID, MF_BYCOMMAND) != static_cast<UINT>(-1)) {
      return hPopup;
    }
  }
  return nullptr;
}

}  // namespace

HMENU MakeHostMenu(const std::vector<std::string>& typeNames) {
  // The text after each \t only shows a key; the keys themselves are bound in the accelerator
  // tables below.
  HMENU hObject = PopupOf({{ID_LUMBRA_ADD_FILE, "Add &File..."},
                           {ID_LUMBRA_REMOVE, "&Remove\tDel"},
                           {ID_LUMBRA_RENAME, "Re&name\tF2"},
                           {0, nullptr},
                           {ID_LUMBRA_PROPERTIES, "&Properties...\tAlt+Enter"}});
  // Goes in front of Add File, at the position where FillAddGroupMenu looks for it, and is empty
  // until that runs.
  InsertMenuA(hObject, 0, MF_BYPOSITION | MF_POPUP,
              reinterpret_cast<UINT_PTR>(CreatePopupMenu()), "Add &Group");
  HMENU hMenu = CreateMenu();
  AppendPopup(hMenu,
              PopupOf({{ID_LUMBRA_NEW_PROJECT, "&New project...\tCtrl+N"},
                       {ID_LUMBRA_OPEN, "&Open project...\tCtrl+O"},
                       {ID_LUMBRA_SAVE, "&Save project\tCtrl+S"},
                       {0, nullptr},
                       {ID_LUMBRA_EXIT, "E&xit"}}),
              "&File");
  AppendPopup(hMenu, hObject, "&Object");
  AppendPopup(hMenu,
              PopupOf({{ID_LUMBRA_COMPILE, "&Compile\tF7"},
                       {ID_LUMBRA_REBUILD_ALL, "&Rebuild All"},
                       {ID_LUMBRA_STOP_COMPILE, "S&top Compile\tEsc"},
                       {0, nullptr},
                       {ID_LUMBRA_COMPILE_AND_LINK, "Compile and &Link"},
                       {ID_LUMBRA_LAUNCH_SERVER, "&Launch Server"}}),
              "&Project");
  AppendPopup(hMenu, PopupOf({{ID_LUMBRA_AUTO_REDRAW, "&Auto Redraw"}}), "&View");
  AppendPopup(hMenu,
              PopupOf({{kCfIdWindowCascade, "&Cascade"},
                       {kCfIdWindowTileHorz, "&Tile"},
                       {kCfIdWindowArrange, "&Arrange Icons"}}),
              "&Window");
  // Comes last, since it searches the finished menu for the Object popup.
  FillAddGroupMenu(hMenu, typeNames);
  return hMenu;
}

// The caller owns the table and frees it with DestroyAcceleratorTable.
HACCEL MakeHostAccelerators() {
  ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'N', ID_LUMBRA_NEW_PROJECT},
                  {FVIRTKEY | FCONTROL, 'O', ID_LUMBRA_OPEN},
                  {FVIRTKEY | FCONTROL, 'S', ID_LUMBRA_SAVE},
                  {FVIRTKEY, VK_F7, ID_LUMBRA_COMPILE}};
  return CreateAcceleratorTableA(keys, sizeof keys / sizeof keys[0]);
}

// Del, Enter and F2 have a table of their own, so that translating with the host's table alone
// leaves these keys to the window being typed in.
HACCEL MakeTreeAccelerators() {
  ACCEL keys[] = {{FVIRTKEY, VK_F2, ID_LUMBRA_RENAME},
                  {FVIRTKEY, VK_DELETE, ID_LUMBRA_REMOVE},
                  {FVIRTKEY, VK_RETURN, ID_LUMBRA_OPEN_SELECTED},
                  {FVIRTKEY | FALT, VK_RETURN, ID_LUMBRA_PROPERTIES}};
  return CreateAcceleratorTableA(keys, sizeof keys / sizeof keys[0]);
}

void FillAddGroupMenu(HMENU hHostMenu, const std::vector<std::string>& typeNames) {
  HMENU hObject = PopupWith(hHostMenu, ID_LUMBRA_ADD_FILE);
  HMENU hGroups = hObject != nullptr ? GetSubMenu(hObject, 0) : nullptr;
  if (hGroups == nullptr) return;
  while (GetMenuItemCount(hGroups) > 0) DeleteMenu(hGroups, 0, MF_BYPOSITION);
  // The popup has just been emptied, so a second call replaces the list and numbers it from the
  // first ID again.
  UINT nID = ID_LUMBRA_ADD_GROUP_FIRST;
  for (const std::string& strType : typeNames) {
    // The type at index 2 gets ID_LUMBRA_ADD_GROUP_FIRST + 2, so a handler needs the names in this
    // same order. Names past the last ID are left out, as their commands would run into other IDs.
    if (nID > ID_LUMBRA_ADD_GROUP_LAST) break;
    AppendMenuA(hGroups, MF_STRING, nID++, strType.c_str());
  }
}

void AddHostItems(HMENU hEditorMenu) {
  if (hEditorMenu == nullptr) return;
  // The editor's View popup is known by its toolbar command; an editor without one gets a new
  // popup below.
  HMENU hView = PopupWith(hEditorMenu, kCfIdToolBar);
  HMENU hWindow = CfMDIFrameWnd::FindWindowMenu(hEditorMenu);
  // Stays -1 when there is no Window popup; as a position that makes InsertMenuA append at the
  // end.
  int nWindowPos = -1;
  for (int nPos = 0; nPos < GetMenuItemCount(hEditorMenu); ++nPos) {
    if (hWindow != nullptr && GetSubMenu(hEditorMenu, nPos) == hWindow) nWindowPos = nPos;
  }
  HMENU hProject = PopupOf({{ID_LUMBRA_COMPILE_AND_LINK, "Compile and &Link"},
                            {ID_LUMBRA_LAUNCH_SERVER, "&Launch Server"},
                            {0, nullptr},
                            {ID_LUMBRA_COMPILE, "&Compile\tF7"},
                            {ID_LUMBRA_REBUILD_ALL, "&Rebuild All"},
                            {ID_LUMBRA_STOP_COMPILE, "S&top Compile\tEsc"},
                            {0, nullptr},
                            {ID_LUMBRA_SAVE, "&Save Project"}});
  // Takes the place of Window, which moves one to the right: in File, Edit, Window the position is
  // 2, so Project becomes 2 and Window 3.
  InsertMenuA(hEditorMenu, static_cast<UINT>(nWindowPos), MF_BYPOSITION | MF_POPUP,
              reinterpret_cast<UINT_PTR>(hProject), "&Project");
  if (hView == nullptr) {
    hView = CreatePopupMenu();
    // One further than Project, and so still before Window: the example becomes File, Edit,
    // Project, View, Window. Without a Window popup, View is appended after Project.
    InsertMenuA(hEditorMenu, static_cast<UINT>(nWindowPos < 0 ? -1 : nWindowPos + 1),
                MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(hView), "&View");
  } else {
    // Sets the host's item apart from the editor's own; a new popup has nothing to separate.
    AppendMenuA(hView, MF_SEPARATOR, 0, nullptr);
  }
  // Nothing here looks for items added before, so each menu may be passed only once, as
  // CEditorTemplates::Build does for each new template.
  AppendMenuA(hView, MF_STRING, ID_LUMBRA_AUTO_REDRAW, "&Auto Redraw");
}
