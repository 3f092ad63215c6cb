// Palette files on disk: reading either layout into a record, and writing a record as its
// image. The messages that go with the results belong to the palette document.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/fs/regular_file.h"
#include "plugins/hueboard/core/rgb_palette.h"

enum class PaletteReadResult {
  Loaded,
  // The count is outside 1 to 256, or the file ends before its header or its entries do;
  // the document answers with "The palette has an invalid color format".
  InvalidColorFormat,
  OutOfMemory,
};

// Reads the `size` bytes of a palette file at `file`. A file that begins with "CMAP" is in
// the current layout: version and reserved at offset 4 (ignored), count at 8, entries at 12.
// Any other file is in the older layout: 4 bytes ignored, count at 4, entries at 8. Either
// way the record gets tag "CMAP", version 1, reserved 0, the count, and the count's entries
// as they stand (spare bytes included); bytes after the entries are ignored. Reads nothing
// past `size`. Returns Loaded with the record in `*palette`, or another result with no
// record there.
PaletteReadResult ReadPaletteFile(const uint8_t* file, size_t size, ZorRgbPalette* palette);

enum class PaletteWriteResult {
  Written,
  NoPalette,       // the document answers with "Error: no palette in memory!"
  InvalidPalette,  // the header's count gives no image within the block (see ImageSize)
  WriteFailed,     // the file could not be written (fs::WriteResult says at which step and why)
};

// The record's file image: its first 12 + 4 × count bytes as they stand, at `*data` (inside
// the record) and `*size`. Returns Written, or NoPalette or InvalidPalette with nothing set.
PaletteWriteResult PaletteFileImage(const ZorRgbPalette& palette, const uint8_t** data,
                                    size_t* size);

// Makes the record's file image the whole content of the file `path` (a new file, or one
// replaced), through a temporary file beside it (fs::WriteFileThroughTemporary). Returns
// Written; NoPalette or InvalidPalette, writing nothing; WriteFailed, `path` as it was, with
// `*written` saying at which step and why.
PaletteWriteResult WritePaletteFile(const ZorRgbPalette& palette, const char* path,
                                    fs::WriteResult* written);
