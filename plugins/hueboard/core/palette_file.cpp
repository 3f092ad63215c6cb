/*
 * Turns the bytes of a palette file into a record and a record back into file bytes. Reading picks
 * one of two layouts by the leading tag, checks the count against the bytes present, and builds a
 * record in the current layout. Writing first obtains the record's image and then hands it to the
 * file system layer.
 */
#include "plugins/hueboard/core/palette_file.h"

#include <cstring>
#include <utility>

#include "platform/bytes/little_endian.h"

namespace {

// Where the count and the entries lie in each layout.
struct Layout {
  size_t count_offset;
  size_t entries_offset;
};

constexpr Layout kCurrentLayout = {8, 12};
constexpr Layout kOlderLayout = {4, 8};

}  // namespace

PaletteReadResult ReadPaletteFile(const uint8_t* file, size_t size, ZorRgbPalette* palette) {
  *palette = ZorRgbPalette();
  // The comparison with the tag below needs four bytes.
  if (file == nullptr || size < 4) return PaletteReadResult::InvalidColorFormat;

  const Layout layout = std::memcmp(file, "CMAP", 4) == 0 ? kCurrentLayout : kOlderLayout;
  // Must come before the count is read, since the count lies within this header.
  if (size < layout.entries_offset) return PaletteReadResult::InvalidColorFormat;
  const int32_t count = static_cast<int32_t>(ReadLe32(file + layout.count_offset));
  // The range is checked while the count is still signed; a negative one would turn into a huge
  // size in the cast below.
  if (count < 1 || count > kMaxPaletteColors) return PaletteReadResult::InvalidColorFormat;
  const size_t entry_bytes = kPaletteEntrySize * static_cast<size_t>(count);
  // Subtracting cannot wrap, as the header is known to fit. With a count of 2 in the current
  // layout, 20 bytes pass and 19 fail.
  if (size - layout.entries_offset < entry_bytes) return PaletteReadResult::InvalidColorFormat;

  // The record is built apart from *palette, which therefore stays empty if the allocation fails.
  ZorRgbPalette record = ZorRgbPalette::Allocate(kPaletteHeaderSize + entry_bytes);
  if (!record) return PaletteReadResult::OutOfMemory;
  record.SetTag();
  record.InitHeader();
  record.SetCount(count);
  // Entries of an older file move from offset 8 to 12 here.
  std::memcpy(record.data() + kPaletteHeaderSize, file + layout.entries_offset, entry_bytes);
  *palette = std::move(record);
  return PaletteReadResult::Loaded;
}

// The pointer handed back leads into the record, so it must not be used after the record is gone.
PaletteWriteResult PaletteFileImage(const ZorRgbPalette& palette, const uint8_t** data,
                                    size_t* size) {
  if (!palette) return PaletteWriteResult::NoPalette;
  const size_t bytes = palette.ImageSize();
  if (bytes == 0) return PaletteWriteResult::InvalidPalette;
  *data = palette.data();
  *size = bytes;
  return PaletteWriteResult::Written;
}

PaletteWriteResult WritePaletteFile(const ZorRgbPalette& palette, const char* path,
                                    fs::WriteResult* written) {
  const uint8_t* data = nullptr;
  size_t size = 0;
  const PaletteWriteResult image = PaletteFileImage(palette, &data, &size);
  // On this path *written is left untouched, so a caller should read it only after Written or
  // WriteFailed.
  if (image != PaletteWriteResult::Written) return image;
  *written = fs::WriteFileThroughTemporary(path, data, size);
  return written->written() ? PaletteWriteResult::Written : PaletteWriteResult::WriteFailed;
}
