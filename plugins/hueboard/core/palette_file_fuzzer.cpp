// libFuzzer target: the palette file reader (what the palette document loads and the render
// view reads of a resource) and IsValidRgbPalette over arbitrary bytes, the file image the
// document saves, and the record operations on whatever they accept.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "plugins/hueboard/core/palette_file.h"
#include "plugins/hueboard/core/rgb_palette.h"

namespace {

// Every entry lookup and nearest-colour search a record allows, with ranges from the input.
void Exercise(ZorRgbPalette* record, const uint8_t* data, size_t size) {
  const int count = record->count();
  for (int index = -1; index <= count && index <= 257; ++index) {
    const uint8_t* entry = record->GetColor(index);
    if (entry != nullptr) {
      volatile uint8_t sink = entry[3];
      (void)sink;
    }
  }
  const uint8_t color[3] = {data[0], data[size / 2], data[size - 1]};
  const int first = static_cast<int8_t>(data[1 % size]) * 3;
  const int last = first + data[2 % size] + data[3 % size];
  const int nearest = record->FindNearestColor(color, first, last);
  if (nearest != 0 && nearest != 1 && record->GetColor(nearest) == nullptr) __builtin_trap();
  record->FindNearestColor(color, -1000, 1000);
  // Only indices GetColor answers for: the release build runs without the debug assertion.
  for (int index = 0; index < count && record->GetColor(index) != nullptr; ++index) {
    record->SetColor(index, color[0], color[1], color[2]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Exact-size copies so that AddressSanitizer sees any read past the bytes given.
  const std::vector<uint8_t> file(data, data + size);

  const bool valid = IsValidRgbPalette(file.data(), file.size());
  if (size >= kPaletteHeaderSize) {
    const std::vector<uint8_t> header(data, data + kPaletteHeaderSize);
    IsValidRgbPalette(header.data(), 0);
  }
  if (valid) {
    ZorRgbPalette dropped = ZorRgbPalette::FromImage(file.data(), file.size());
    if (!dropped || dropped.ImageSize() == 0) __builtin_trap();
    Exercise(&dropped, file.data(), file.size());
  }

  ZorRgbPalette loaded;
  if (ReadPaletteFile(file.data(), file.size(), &loaded) != PaletteReadResult::Loaded) {
    if (loaded) __builtin_trap();
    return 0;
  }
  // A loaded record is a current, displayable record of 1 to 256 colours whose entries are
  // the file's.
  const int count = loaded.count();
  if (count < 1 || count > kMaxPaletteColors) __builtin_trap();
  if (loaded.size() != kPaletteHeaderSize + kPaletteEntrySize * count) __builtin_trap();
  if (loaded.ImageSize() != loaded.size()) __builtin_trap();
  if (!IsValidRgbPalette(loaded.data(), loaded.size()) || loaded.version() != 1) __builtin_trap();
  const size_t entries = std::memcmp(data, "CMAP", 4) == 0 ? 12 : 8;
  if (std::memcmp(loaded.data() + kPaletteHeaderSize, data + entries, loaded.size() - 12) != 0) {
    __builtin_trap();
  }

  // The saved image reads back as the same record.
  const uint8_t* image_data = nullptr;
  size_t image_size = 0;
  if (PaletteFileImage(loaded, &image_data, &image_size) != PaletteWriteResult::Written ||
      image_size != loaded.size()) {
    __builtin_trap();
  }
  const std::vector<uint8_t> image(image_data, image_data + image_size);
  ZorRgbPalette again;
  if (ReadPaletteFile(image.data(), image.size(), &again) != PaletteReadResult::Loaded ||
      again.size() != loaded.size() ||
      std::memcmp(again.data(), loaded.data(), loaded.size()) != 0) {
    __builtin_trap();
  }
  Exercise(&loaded, file.data(), file.size());
  return 0;
}
