// Regular files only: opening one for reading without following a link or blocking on a
// FIFO, and replacing one's content so that a failure, or a process killed at any moment,
// leaves either the old content or the whole new one.
#pragma once

#include <cstddef>
#include <cstdio>

namespace fs {

enum class OpenResult { Opened, NotRegular, Failed };

// Opens the file `name` (a home-platform name, as for OpenFile) for reading raw bytes.
// Returns Opened with `*stream` set; NotRegular, opening nothing, when the name is a symbolic
// link (never followed), a directory, a FIFO, a socket or a device; Failed with the last
// error set when it cannot be opened (missing, access refused).
OpenResult OpenRegularFile(const char* name, std::FILE** stream);

enum class ReplaceResult { Replaced, CannotCreate, CannotWrite };

// Replaces the content of the existing file `name` (a home-platform name) by the `size`
// bytes at `data`: they go to a new temporary file in the same directory, which gets the
// file's permission bits (and its owner, where the system allows it) and is then renamed
// over `name`. Hard links to the old file keep the old content. Returns Replaced on success;
// CannotCreate when the file may not be written or the temporary file cannot be created;
// CannotWrite when writing, setting the permission bits, closing or renaming fails. After
// a failure the last error is set, `name` is untouched and no temporary file is left.
ReplaceResult ReplaceFileContent(const char* name, const void* data, size_t size);

}  // namespace fs
