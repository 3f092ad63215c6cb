// Where the host keeps its profile by default.
#pragma once

#include <string>

// "<the user's application-data folder>\Lumbra.ini" (SHGetFolderPath, CSIDL_APPDATA); "" when
// the system names no such folder.
std::string DefaultProfilePath();
