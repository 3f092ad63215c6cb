// libFuzzer target: ParseWave over arbitrary bytes, whole and as a file's first 512 bytes,
// and the cropping and conversion of whatever it accepts.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/tonepress/conversion.h"
#include "tools/tonepress/cropping.h"
#include "tools/tonepress/wave_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Exact-size copies so that AddressSanitizer sees any read past the bytes given.
  std::vector<uint8_t> image(data, data + size);
  WaveFormat format;
  if (size >= 512) {
    std::vector<uint8_t> head(data, data + 512);
    ParseWave(head.data(), head.size(), &format, size);
  }
  if (ParseWave(image.data(), image.size(), &format) != 0) return 0;
  if (uint64_t{format.data_position} + format.data_length > size) __builtin_trap();
  if (format.bits_per_sample != 8 && format.bits_per_sample != 16) return 0;

  uint8_t* samples = image.data() + format.data_position;
  const CropResult crop = CropQuietEnd(samples, format.data_length, format.bits_per_sample,
                                       data[size - 1] % 101, size % 997);
  const uint32_t length = format.data_length - crop.reduction;
  const SampleFormat source{format.channels, format.bits_per_sample, format.rate};
  const SampleFormat target{1, 8, SnapToStandardRate(size % 44101)};
  if (target.rate > source.rate) return 0;
  const uint32_t out_size = ConvertedDataSize(source, target, length);
  if (out_size > (1u << 24)) return 0;
  std::vector<uint8_t> out(out_size);
  ConvertFrames(samples, length, source, out.data(), out_size, target);
  return 0;
}
