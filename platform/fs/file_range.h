// Byte ranges of an open file without its whole image in memory: a read at a position, and a
// range appended to another open file, in the system (POSIX: copy_file_range) where it can.
// Backends: file_range_posix.cpp and file_range_win32.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace fs {

// Reads up to `size` bytes at byte `position` of the open file `stream` into `buffer`,
// without using the stream's buffer (POSIX: pread on its descriptor; Win32: ReadFile after
// setting its handle's position). Returns the bytes read: `size`, or fewer when the file ends
// first (the last error is then left alone) or a read fails (the last error is then set).
size_t ReadAt(std::FILE* stream, uint64_t position, void* buffer, size_t size);

enum class CopyResult { Copied, ReadFailed, WriteFailed };

// Appends the `size` bytes at byte `position` of `from` to the stream `to`, at its current
// position, after what it holds in its buffer. POSIX: within the system (copy_file_range)
// where both are regular files it can copy between, else through `buffer` (`buffer_size` > 0
// bytes); Win32: through `buffer`. Returns Copied; ReadFailed when `from` ends before the
// range does (last error EIO) or cannot be read; WriteFailed when `to` cannot be written.
// After a failure the last error is set and `to` may hold part of the range.
CopyResult CopyRange(std::FILE* from, uint64_t position, uint64_t size, std::FILE* to,
                     uint8_t* buffer, size_t buffer_size);

}  // namespace fs
