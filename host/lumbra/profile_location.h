// Where the host keeps its profile by default.
#pragma once

#include <string>

// "<the user's application-data folder>\Lumbra.ini": the folder as the system stores it for
// the user (the "AppData" shell folder in the user's registry, expanded), or, where it stores
// none, as the shell answers for CSIDL_APPDATA; "" when neither names a folder.
std::string DefaultProfilePath();
