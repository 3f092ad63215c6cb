// Writing a file the user owns so that it is never left half-written: the new content goes
// to a temporary file beside it, which then takes its place. Backends for the last step:
// move_over_posix.cpp (rename) and move_over_win32.cpp (MoveFileExA).
#pragma once

#include <string>

namespace lumbra {

// Writes `content` to "<path>.tmp" and moves that over `path`, which may exist or not.
// Returns true; or false with `*error` the system's text, `path` as it was and the
// temporary file removed.
bool ReplaceFileThroughTemporary(const std::string& path, const std::string& content,
                                 std::string* error);

// Moves the file `from` over `to`, replacing it when it exists. Returns true, or false with
// `*error` the system's text.
bool MoveFileOver(const std::string& from, const std::string& to, std::string* error);

}  // namespace lumbra
