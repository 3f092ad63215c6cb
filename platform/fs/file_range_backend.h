// What the backends of file_range.h share (file_range.cpp).
#pragma once

#include "platform/fs/file_range.h"

namespace fs {

// CopyRange through `buffer`: ReadAt, then fwrite, part after part.
CopyResult CopyRangeThroughBuffer(std::FILE* from, uint64_t position, uint64_t size,
                                  std::FILE* to, uint8_t* buffer, size_t buffer_size);

}  // namespace fs
