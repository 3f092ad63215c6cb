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
//   Window:     the main window, with the loading problems in its messages and PROJECT open
//               when given, until it is closed; 0; 1 when the window cannot be made.
int RunLumbra(const LumbraCommandLine& commandLine, std::FILE* pOut, std::FILE* pErr);
