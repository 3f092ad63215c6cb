// One run of the host: the mode of its command line, with the profile set and the plug-ins
// loaded first.
#pragma once

#include <cstdio>

#include "host/lumbra/command_line.h"

// Runs the command line. The application object (CfApp) must exist: its profile file is set
// before anything else (/profile FILE, made absolute, or DefaultProfilePath()). Then the
// plug-ins of /plugin-dir DIR, or of the folder "plugins" beside the program, are loaded.
//   Help:       the usage on pOut; 0.
//   Plugins:    FormatPluginListing on pOut; 0, or 1 when a problem was met.
//   Properties: the loading problems as messages (on pOut), then the project opened and the
//               object's property sheet shown; a project changed by it (OK) is saved. 0 when
//               the sheet closed with OK or Cancel; 1, with "lumbra: <why>" on pErr, when the
//               project cannot be opened, the object is not there, the sheet cannot be shown
//               or the project cannot be saved.
//   Compile:    the loading problems, then every file's compile messages and the summary
//               line ("3 compiled, 1 up to date, 0 failed") on pOut. 0 when every file
//               compiled or was up to date; 1 when one failed; 2, with "lumbra: <why>" on
//               pErr, when the project cannot be loaded.
//   NewFile:    the project opened, a file object added to the group by AddNewFile, the
//               project saved: 0; 1, with "lumbra: <why>" on pErr and the project file as it
//               was, when any of it failed.
//   Preview:    the project opened and the file object's OnPreview run; for a WAVE source,
//               messages pumped for as long as its header says it plays, then the sound
//               stopped: 0. 1, with "lumbra: <why>" on pErr, when the project cannot be
//               opened, the object is missing or no file, or its OnPreview failed.
//   RenderPalette: the loading problems, then RenderEditorView (editor_render.h): 0, or 1
//               with the reason on pErr.
//   Window:     the main window, with the loading problems in its messages and what
//               OpenInWindow opens, until it is closed; 0; 1 when the window cannot be made
//               or OpenInWindow failed (the window is then closed at once).
int RunLumbra(const LumbraCommandLine& commandLine, std::FILE* pOut, std::FILE* pErr);

class CMainFrame;
class CProjectDocument;

// What the window opens of the command line: nothing without PROJECT; PROJECT as the window's
// Open project does (a failure told by a message box); with /open OBJECT, PROJECT and then
// OBJECT in its type's editor, or by its Edit for a type without editor. Returns 0; 1 with
// "lumbra: <why>" on pErr when, with /open, the project cannot be opened, there is no object
// OBJECT ("no object \"OBJECT\" in PROJECT"), it is no file ("\"OBJECT\" is not a file") or its
// editor failed ("\"OBJECT\" cannot be opened in its editor").
int OpenInWindow(const LumbraCommandLine& commandLine, CMainFrame& frame,
                 CProjectDocument& document, std::FILE* pErr);
