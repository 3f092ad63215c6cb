#include "host/lumbra/host_menu.h"

#include "platform/afx/cf_command_ids.h"
#include "platform/afx/cf_mdi_frame_wnd.h"

namespace {

void AppendPopup(HMENU hMenu, HMENU hPopup, const char* lpszText) {
  AppendMenuA(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hPopup), lpszText);
}

// The popup of hMenu holding command nID; nullptr when none does.
HMENU PopupWith(HMENU hMenu, UINT nID) {
  for (int nPos = 0; nPos < GetMenuItemCount(hMenu); ++nPos) {
    HMENU hPopup = GetSubMenu(hMenu, nPos);
    if (hPopup != nullptr && GetMenuState(hPopup, nID, MF_BYCOMMAND) != static_cast<UINT>(-1)) {
      return hPopup;
    }
  }
  return nullptr;
}

void AppendEditorCommands(HMENU hPopup) {
  AppendMenuA(hPopup, MF_STRING, ID_LUMBRA_COMPILE_AND_LINK, "Compile and &Link");
  AppendMenuA(hPopup, MF_STRING, ID_LUMBRA_LAUNCH_SERVER, "&Launch Server");
}

}  // namespace

HMENU MakeHostMenu(const std::vector<std::string>& typeNames) {
  HMENU hFile = CreatePopupMenu();
  AppendMenuA(hFile, MF_STRING, ID_LUMBRA_NEW_PROJECT, "&New project...");
  AppendMenuA(hFile, MF_STRING, ID_LUMBRA_OPEN, "&Open project...");
  AppendMenuA(hFile, MF_STRING, ID_LUMBRA_SAVE, "&Save project");
  AppendMenuA(hFile, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(hFile, MF_STRING, ID_LUMBRA_EXIT, "E&xit");
  HMENU hGroups = CreatePopupMenu();
  HMENU hObject = CreatePopupMenu();
  AppendPopup(hObject, hGroups, "Add &Group");
  AppendMenuA(hObject, MF_STRING, ID_LUMBRA_ADD_FILE, "Add &File...");
  AppendMenuA(hObject, MF_STRING, ID_LUMBRA_REMOVE, "&Remove");
  AppendMenuA(hObject, MF_STRING, ID_LUMBRA_RENAME, "Re&name");
  AppendMenuA(hObject, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(hObject, MF_STRING, ID_LUMBRA_PROPERTIES, "&Properties...");
  HMENU hProject = CreatePopupMenu();
  AppendMenuA(hProject, MF_STRING, ID_LUMBRA_COMPILE, "&Compile");
  AppendMenuA(hProject, MF_STRING, ID_LUMBRA_REBUILD_ALL, "&Rebuild All");
  AppendMenuA(hProject, MF_SEPARATOR, 0, nullptr);
  AppendEditorCommands(hProject);
  HMENU hView = CreatePopupMenu();
  AppendMenuA(hView, MF_STRING, ID_LUMBRA_AUTO_REDRAW, "&Auto Redraw");
  HMENU hWindow = CreatePopupMenu();
  AppendMenuA(hWindow, MF_STRING, kCfIdWindowCascade, "&Cascade");
  AppendMenuA(hWindow, MF_STRING, kCfIdWindowTileHorz, "&Tile");
  AppendMenuA(hWindow, MF_STRING, kCfIdWindowArrange, "&Arrange Icons");
  HMENU hMenu = CreateMenu();
  AppendPopup(hMenu, hFile, "&File");
  AppendPopup(hMenu, hObject, "&Object");
  AppendPopup(hMenu, hProject, "&Project");
  AppendPopup(hMenu, hView, "&View");
  AppendPopup(hMenu, hWindow, "&Window");
  FillAddGroupMenu(hMenu, typeNames);
  return hMenu;
}

void FillAddGroupMenu(HMENU hHostMenu, const std::vector<std::string>& typeNames) {
  HMENU hObject = PopupWith(hHostMenu, ID_LUMBRA_ADD_FILE);
  HMENU hGroups = hObject != nullptr ? GetSubMenu(hObject, 0) : nullptr;
  if (hGroups == nullptr) return;
  while (GetMenuItemCount(hGroups) > 0) DeleteMenu(hGroups, 0, MF_BYPOSITION);
  UINT nID = ID_LUMBRA_ADD_GROUP_FIRST;
  for (const std::string& strType : typeNames) {
    if (nID > ID_LUMBRA_ADD_GROUP_LAST) break;
    AppendMenuA(hGroups, MF_STRING, nID++, strType.c_str());
  }
}

void AddHostItems(HMENU hEditorMenu) {
  if (hEditorMenu == nullptr) return;
  HMENU hView = PopupWith(hEditorMenu, kCfIdToolBar);
  HMENU hWindow = CfMDIFrameWnd::FindWindowMenu(hEditorMenu);
  int nWindowPos = -1;
  for (int nPos = 0; nPos < GetMenuItemCount(hEditorMenu); ++nPos) {
    if (hWindow != nullptr && GetSubMenu(hEditorMenu, nPos) == hWindow) nWindowPos = nPos;
  }
  HMENU hProject = CreatePopupMenu();
  AppendEditorCommands(hProject);
  AppendMenuA(hProject, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(hProject, MF_STRING, ID_LUMBRA_COMPILE, "&Compile");
  AppendMenuA(hProject, MF_STRING, ID_LUMBRA_REBUILD_ALL, "&Rebuild All");
  AppendMenuA(hProject, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(hProject, MF_STRING, ID_LUMBRA_SAVE, "&Save Project");
  InsertMenuA(hEditorMenu, static_cast<UINT>(nWindowPos), MF_BYPOSITION | MF_POPUP,
              reinterpret_cast<UINT_PTR>(hProject), "&Project");
  if (hView == nullptr) {
    hView = CreatePopupMenu();
    InsertMenuA(hEditorMenu, static_cast<UINT>(nWindowPos < 0 ? -1 : nWindowPos + 1),
                MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(hView), "&View");
  } else {
    AppendMenuA(hView, MF_SEPARATOR, 0, nullptr);
  }
  AppendMenuA(hView, MF_STRING, ID_LUMBRA_AUTO_REDRAW, "&Auto Redraw");
}
