/*
 * Both functions pass their names through fs::NativePath before the standard library sees them.
 */
#include "tools/common/fs_additions.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/fs/fs.h"

bool NameTheSameFile(const char* first, const char* second) {
  std::error_code error;
  // The overload with an error code reports a missing file as false instead of throwing.
  return std::filesystem::equivalent(fs::NativePath(first), fs::NativePath(second), error);
}

int RenameFileOver(const char* from, const char* to) {
  return std::rename(fs::NativePath(from).c_str(), fs::NativePath(to).c_str()) == 0 ? 0 : -1;
}
