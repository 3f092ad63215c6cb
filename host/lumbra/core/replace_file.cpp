/*
 * Writes the content to a temporary file and lets MoveFileOver put it in the path's place, so a
 * failed write touches only the temporary file, which is then removed.
 */
#include "host/lumbra/core/replace_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace lumbra {

bool ReplaceFileThroughTemporary(const std::string& path, const std::string& content,
                                 std::string* error) {
  const std::string temporary = path + ".tmp";
  std::FILE* stream = std::fopen(temporary.c_str(), "wb");
  if (stream == nullptr) {
    *error = std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(content.data(), 1, content.size(), stream) == content.size();
  const int write_error = errno;
  // fwrite may only have filled the stream's buffer, so a full disk can show up first in fclose.
  // That is why both results count, and why the write's errno was copied before.
  const bool closed = std::fclose(stream) == 0;
  if (!written || !closed) {
    *error = std::strerror(written ? errno : write_error);
    std::remove(temporary.c_str());
    return false;
  }
  if (!MoveFileOver(temporary, path, error)) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace lumbra
