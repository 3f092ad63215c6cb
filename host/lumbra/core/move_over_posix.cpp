// MoveFileOver over POSIX: rename replaces the target in one step.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/lumbra/core/replace_file.h"

namespace lumbra {

bool MoveFileOver(const std::string& from, const std::string& to, std::string* error) {
  if (std::rename(from.c_str(), to.c_str()) == 0) return true;
  *error = std::strerror(errno);
  return false;
}

}  // namespace lumbra
