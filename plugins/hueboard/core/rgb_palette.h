// The palette record: a table of at most 256 RGB colours behind a 12-byte header, held as
// the very bytes of a palette file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

constexpr size_t kPaletteHeaderSize = 12;  // tag, version, reserved, count
constexpr size_t kPaletteEntrySize = 4;    // red, green, blue, one spare byte
constexpr int kMaxPaletteColors = 256;

// One palette record. Its block is a single heap allocation whose bytes are exactly the
// palette file image, little-endian:
//
//   0  4 bytes  tag "CMAP" (no terminator)
//   4  16 bits  version (1)
//   6  16 bits  reserved (0)
//   8  32 bits  count, signed
//  12  count entries of red, green, blue and a spare byte, index 0 first
//
// The block holds nothing else, so saving writes it as it stands and a file's bytes become a
// record by a copy. Fields are read and written through byte offsets, never by laying a
// struct over the block. The record knows its block's size, and every operation stays
// inside the block whatever the header claims. Move-only: a record has exactly one owner.
class ZorRgbPalette {
 public:
  ZorRgbPalette() = default;  // no record
  ZorRgbPalette(ZorRgbPalette&& other) noexcept;
  ZorRgbPalette& operator=(ZorRgbPalette&& other) noexcept;
  ZorRgbPalette(const ZorRgbPalette&) = delete;
  ZorRgbPalette& operator=(const ZorRgbPalette&) = delete;

  // A zero-filled block of `size` bytes (so tag, version and count all read 0). Returns no
  // record when `size` is below 12 or memory is exhausted.
  static ZorRgbPalette Allocate(size_t size);

  // A record holding a copy of the `size` bytes at `image`, as they are: only the presence
  // of the 12 header bytes is checked; IsValidRgbPalette says whether the record may be used.
  // Returns no record when `image` is null, `size` is below 12 or memory is exhausted.
  static ZorRgbPalette FromImage(const uint8_t* image, size_t size);

  // False for no record.
  explicit operator bool() const { return m_pBlock != nullptr; }

  // The block and its size in bytes; nullptr and 0 for no record.
  const uint8_t* data() const { return m_pBlock.get(); }
  uint8_t* data() { return m_pBlock.get(); }
  size_t size() const { return m_nSize; }

  // Header fields as stored; false or 0 for no record.
  bool HasTag() const;  // the first four bytes are "CMAP"
  uint16_t version() const;
  uint16_t reserved() const;
  int32_t count() const;

  // Bytes of the record's file image, 12 + 4 × count. Returns 0 when there is no record,
  // the count is outside 0 to 256, or the block is shorter than that image.
  size_t ImageSize() const;

  // Writes the tag "CMAP", or the count. Nothing happens without a record.
  void SetTag();
  void SetCount(int32_t count);

  // Sets version 1, reserved 0 and count 0 in the header of a record being assembled; the
  // tag and the entries are left alone. Nothing happens without a record.
  void InitHeader();

  // The four bytes of the entry at `index`. Returns nullptr when `index` is negative, not
  // below the count, or the entry would lie outside the block.
  const uint8_t* GetColor(int index) const;
  uint8_t* GetColor(int index);

  // Writes red, green and blue of the entry at `index`; its spare byte keeps its value. The
  // caller guarantees 0 <= index < count: debug builds assert it, and otherwise an index for
  // which GetColor gives nothing writes nothing.
  void SetColor(int index, uint8_t red, uint8_t green, uint8_t blue);

  // The index of the entry from `first` to `last` nearest to the triple at `color` (red,
  // green, blue; an entry from GetColor will do), by the sum of squared component
  // differences. Returns 1 without searching when the version is not 1. The range is
  // clamped to 0 and count - 1 (and to the entries the block holds); an empty range, or a
  // null `color`, gives 0. Of equal distances the lowest index wins, and an exact match ends
  // the search at once.
  int FindNearestColor(const uint8_t* color, int first, int last) const;

 private:
  ZorRgbPalette(std::unique_ptr<uint8_t[]> block, size_t size);

  // Whole entries the block has room for after the header.
  size_t EntryCapacity() const;

  std::unique_ptr<uint8_t[]> m_pBlock;
  size_t m_nSize = 0;
};

// A new record of `count` colours (0 means 256), all black: tag "CMAP", version 1,
// reserved 0, the count, zero-filled entries. Returns no record when memory is exhausted or
// `count` is outside 0 to 256.
ZorRgbPalette CreateRgbPalette(int count);

// True when the record at `record` may be used. `size` is the number of bytes available
// there, or 0 when the caller assembled the record itself and the byte counts need no check
// (the 12 header bytes must then be there). The rules, in order, the first failing one
// giving false:
//   1. `record` is not null;
//   2. with `size` not 0, size >= 12;
//   3. the count is from 0 to 256;
//   4. with `size` not 0, 12 + 4 × count <= size (bytes after the entries are allowed);
//   5. the version is at most 1;
//   6. the reserved field is 0;
//   7. the tag is "CMAP".
// Reads nothing beyond the 12 header bytes.
bool IsValidRgbPalette(const uint8_t* record, size_t size);
