// The replacer's run: the command line, the opening lines, the walk and the exit status.
#pragma once

#include <cstdio>

#include "platform/fs/file_services.h"

// Runs `replace startdir oldstring newstring mode` with its messages on `report`, over the
// file services `files`. Returns the exit status: -1 for a wrong number of arguments or an
// empty old string (after the usage lines) and for a start directory that could not be
// processed; 1 when the walk completed but something in it could not be processed; else 0.
int RunReplace(int argc, char** argv, std::FILE* report, fs::FileServices* files);
