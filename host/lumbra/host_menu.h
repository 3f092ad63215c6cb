// The host's menus: the main window's own menu bar, and the host's items that join the menu of
// every editor, so that the host's commands stay at hand while an editor's menu is shown.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The commands of the host's menus.
enum : UINT {
  ID_LUMBRA_OPEN = 100,
  ID_LUMBRA_SAVE = 101,
  ID_LUMBRA_EXIT = 102,
  ID_LUMBRA_NEW_PROJECT = 103,
  ID_LUMBRA_PROPERTIES = 110,
  ID_LUMBRA_ADD_FILE = 111,
  ID_LUMBRA_REMOVE = 112,
  ID_LUMBRA_RENAME = 113,
  ID_LUMBRA_OPEN_SELECTED = 114,  // the selected file object in its editor (Enter in the tree)
  ID_LUMBRA_COMPILE = 120,
  ID_LUMBRA_REBUILD_ALL = 121,
  ID_LUMBRA_STOP_COMPILE = 122,  // enabled only while a compile runs; Esc does the same
  // Add Group: one command per loaded type, in the order of the plug-ins.
  ID_LUMBRA_ADD_GROUP_FIRST = 200,
  ID_LUMBRA_ADD_GROUP_LAST = 299,
  // The editors' host commands: the active render view's redraw timer switch, the compile of
  // the active editor's object, and the server.
  ID_LUMBRA_AUTO_REDRAW = 45012,
  ID_LUMBRA_COMPILE_AND_LINK = 45020,
  ID_LUMBRA_LAUNCH_SERVER = 45050,
};

// The main window's menu bar: File (New project... Ctrl+N, Open project... Ctrl+O, Save
// project Ctrl+S, Exit), Object (Add Group with one item per name of typeNames, Add File...,
// Remove Del, Rename F2, Properties... Alt+Enter), Project (Compile F7, Rebuild All, Stop
// Compile Esc, Compile and Link, Launch Server), View (Auto Redraw) and Window (Cascade, Tile, Arrange Icons: the
// MDI client lists the editors there).
HMENU MakeHostMenu(const std::vector<std::string>& typeNames);

// The keys of the host's menus that work wherever the focus is: Ctrl+N, Ctrl+O, Ctrl+S and
// F7. The caller destroys the table (DestroyAcceleratorTable).
HACCEL MakeHostAccelerators();
// The keys of the project tree, which work while it has the focus: F2 Rename, Del Remove,
// Enter the selected file object's editor (ID_LUMBRA_OPEN_SELECTED), Alt+Enter Properties.
// The caller destroys the table.
HACCEL MakeTreeAccelerators();

// Makes the Add Group popup of hHostMenu (a menu of MakeHostMenu) list typeNames: the command
// ID_LUMBRA_ADD_GROUP_FIRST + i for typeNames[i] (at most 100).
void FillAddGroupMenu(HMENU hHostMenu, const std::vector<std::string>& typeNames);

// Adds the host's items to an editor's menu bar: "&Auto Redraw" at the end of the popup that
// holds the toolbar switch (the editor's View menu; a new "&View" popup when there is none),
// and a "&Project" popup (Compile and Link, Launch Server, Compile, Rebuild All, Stop Compile, Save
// Project) in front of the Window popup (at the end when there is none).
void AddHostItems(HMENU hEditorMenu);
