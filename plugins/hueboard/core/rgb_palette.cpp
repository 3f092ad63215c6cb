/*
 * Builds, reads and edits colour tables kept as one raw heap block, decoding each field with
 * little-endian helpers at fixed byte offsets. Blocks originate in Allocate, which FromImage and
 * CreateRgbPalette both go through, so a held block has its 12 header bytes and the getters need
 * just a null test. The stored count may claim more than the block holds, so lookups bound it by
 * EntryCapacity as well. IsValidRgbPalette works on plain bytes and needs no object.
 */
#include "plugins/hueboard/core/rgb_palette.h"

#include <cassert>
#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "platform/bytes/little_endian.h"

namespace {

constexpr size_t kVersionOffset = 4;
constexpr size_t kReservedOffset = 6;
constexpr size_t kCountOffset = 8;
constexpr char kTag[4] = {'C', 'M', 'A', 'P'};

// The cast to signed makes stored bytes FF FF FF FF read as -1, so a huge count is caught by the
// callers' `< 0` tests.
int32_t HeaderCount(const uint8_t* header) {
  return static_cast<int32_t>(ReadLe32(header + kCountOffset));
}

}  // namespace

ZorRgbPalette::ZorRgbPalette(std::unique_ptr<uint8_t[]> block, size_t size)
    : m_pBlock(std::move(block)), m_nSize(size) {}

// Moving the pointer leaves the source null, but a plain size would stay behind; the exchange
// zeroes it so that the source reports no record and size 0 together.
ZorRgbPalette::ZorRgbPalette(ZorRgbPalette&& other) noexcept
    : m_pBlock(std::move(other.m_pBlock)), m_nSize(std::exchange(other.m_nSize, 0)) {}

ZorRgbPalette& ZorRgbPalette::operator=(ZorRgbPalette&& other) noexcept {
  m_pBlock = std::move(other.m_pBlock);
  m_nSize = std::exchange(other.m_nSize, 0);
  return *this;
}

ZorRgbPalette ZorRgbPalette::Allocate(size_t size) {
  if (size < kPaletteHeaderSize) return {};
  // The trailing () zero-fills the block, which is what makes new entries black; nothrow turns
  // exhausted memory into a null pointer instead of an exception.
  std::unique_ptr<uint8_t[]> block(new (std::nothrow) uint8_t[size]());
  if (!block) return {};
  return ZorRgbPalette(std::move(block), size);
}

ZorRgbPalette ZorRgbPalette::FromImage(const uint8_t* image, size_t size) {
  if (image == nullptr) return {};
  ZorRgbPalette record = Allocate(size);
  if (record) std::memcpy(record.data(), image, size);
  return record;
}

bool ZorRgbPalette::HasTag() const {
  return m_pBlock && std::memcmp(m_pBlock.get(), kTag, sizeof kTag) == 0;
}

uint16_t ZorRgbPalette::version() const {
  return m_pBlock ? ReadLe16(m_pBlock.get() + kVersionOffset) : 0;
}

uint16_t ZorRgbPalette::reserved() const {
  return m_pBlock ? ReadLe16(m_pBlock.get() + kReservedOffset) : 0;
}

int32_t ZorRgbPalette::count() const { return m_pBlock ? HeaderCount(m_pBlock.get()) : 0; }

size_t ZorRgbPalette::ImageSize() const {
  if (!m_pBlock) return 0;
  const int32_t colors = count();
  // Checked before the multiplication: a negative count would become a huge size_t, while 256
  // gives at most 12 + 1024 = 1036.
  if (colors < 0 || colors > kMaxPaletteColors) return 0;
  const size_t bytes = kPaletteHeaderSize + kPaletteEntrySize * static_cast<size_t>(colors);
  return bytes <= m_nSize ? bytes : 0;
}

void ZorRgbPalette::SetTag() {
  if (m_pBlock) std::memcpy(m_pBlock.get(), kTag, sizeof kTag);
}

void ZorRgbPalette::SetCount(int32_t colors) {
  if (m_pBlock) WriteLe32(m_pBlock.get() + kCountOffset, static_cast<uint32_t>(colors));
}

void ZorRgbPalette::InitHeader() {
  if (!m_pBlock) return;
  WriteLe16(m_pBlock.get() + kVersionOffset, 1);
  WriteLe16(m_pBlock.get() + kReservedOffset, 0);
  WriteLe32(m_pBlock.get() + kCountOffset, 0);
}

size_t ZorRgbPalette::EntryCapacity() const {
  // The subtraction cannot wrap, because Allocate refuses sizes below 12. Division drops a partial
  // entry: 1035 bytes give 1023 / 4 = 255.
  return m_pBlock ? (m_nSize - kPaletteHeaderSize) / kPaletteEntrySize : 0;
}

const uint8_t* ZorRgbPalette::GetColor(int index) const {
  // Without a record count() is 0, so every index leaves here before the null block is used for
  // pointer arithmetic.
  if (index < 0 || index >= count()) return nullptr;
  if (static_cast<size_t>(index) >= EntryCapacity()) return nullptr;
  return m_pBlock.get() + kPaletteHeaderSize + kPaletteEntrySize * static_cast<size_t>(index);
}

uint8_t* ZorRgbPalette::GetColor(int index) {
  return const_cast<uint8_t*>(std::as_const(*this).GetColor(index));
}

void ZorRgbPalette::SetColor(int index, uint8_t red, uint8_t green, uint8_t blue) {
  uint8_t* entry = GetColor(index);
  assert(entry != nullptr && "SetColor: index outside the colour table");
  if (entry == nullptr) return;
  entry[0] = red;
  entry[1] = green;
  entry[2] = blue;
}

int ZorRgbPalette::FindNearestColor(const uint8_t* color, int first, int last) const {
  if (version() != 1) return 1;

  // The entries that can be searched: the count, but never past the block.
  int limit = count();
  if (limit < 0) limit = 0;
  if (static_cast<size_t>(limit) > EntryCapacity()) limit = static_cast<int>(EntryCapacity());

  if (first < 0) first = 0;
  if (last >= limit) last = limit - 1;
  if (first > last || color == nullptr) return 0;

  int best = first;
  int best_distance = std::numeric_limits<int>::max();
  for (int index = first; index <= last; ++index) {
    const uint8_t* entry = GetColor(index);
    const int red = int{entry[0]} - int{color[0]};
    const int green = int{entry[1]} - int{color[1]};
    const int blue = int{entry[2]} - int{color[2]};
    // At most 3 × 255² = 195075, well within int and below the starting best_distance, so the
    // first entry examined always replaces it.
    const int distance = red * red + green * green + blue * blue;
    if (distance < best_distance) {
      best = index;
      best_distance = distance;
      if (distance == 0) break;
    }
  }
  return best;
}

ZorRgbPalette CreateRgbPalette(int count) {
  if (count == 0) count = kMaxPaletteColors;
  if (count < 0 || count > kMaxPaletteColors) return {};
  ZorRgbPalette record =
      ZorRgbPalette::Allocate(kPaletteHeaderSize + kPaletteEntrySize * static_cast<size_t>(count));
  if (!record) return {};
  record.SetTag();
  record.InitHeader();
  // Must follow InitHeader, which resets the count to 0.
  record.SetCount(count);
  return record;
}

bool IsValidRgbPalette(const uint8_t* record, size_t size) {
  if (record == nullptr) return false;
  if (size != 0 && size < kPaletteHeaderSize) return false;
  const int32_t count = HeaderCount(record);
  if (count < 0 || count > kMaxPaletteColors) return false;
  if (size != 0 && kPaletteHeaderSize + kPaletteEntrySize * static_cast<size_t>(count) > size) {
    return false;
  }
  // Version 0 is accepted here, although FindNearestColor searches version 1 alone.
  if (ReadLe16(record + kVersionOffset) > 1) return false;
  if (ReadLe16(record + kReservedOffset) != 0) return false;
  return std::memcmp(record, kTag, sizeof kTag) == 0;
}
