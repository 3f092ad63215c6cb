// The system's text for an error code, for messages, and the making of folders: for the base
// library and the host program (a static library of their own, zyrbase_system).
#pragma once

#include <string>

#include "platform/afx/cf_api.h"

namespace zyrbase {

// The system's message for the Win32 error nCode, without its line end ("The system cannot
// find the file specified."); "error N" when the system has no text for it.
std::string SystemErrorText(DWORD nCode);

// Creates the folder lpszFolder and every missing folder above it. Returns true when it
// exists afterwards; false with *pError the system's text otherwise.
bool MakeFolders(const std::string& folder, std::string* pError);

}  // namespace zyrbase
