// The making of folders, for the base library and the host program (a static library of
// their own, zyrbase_system).
#pragma once

#include <string>

namespace zyrbase {

// Creates the folder `folder` and every missing folder above it. Returns true when it exists
// afterwards; false with *pError the system's text otherwise.
bool MakeFolders(const std::string& folder, std::string* pError);

}  // namespace zyrbase
