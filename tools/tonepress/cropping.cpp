#include "tools/tonepress/cropping.h"

#include <cstdio>

#include "platform/fs/fs.h"
#include "tools/common/byte_order.h"
#include "tools/common/options.h"

namespace {

constexpr int kDefaultFadeMilliseconds = 100;

int32_t Deviation(const uint8_t* sample, uint32_t bits) {
  if (bits == 16) return static_cast<int16_t>(ReadLe16(sample));
  return static_cast<int32_t>(sample[0]) - 128;
}

void StoreDeviation(uint8_t* sample, uint32_t bits, int32_t deviation) {
  if (bits == 16) {
    WriteLe16(sample, static_cast<uint16_t>(static_cast<int16_t>(deviation)));
  } else {
    sample[0] = static_cast<uint8_t>(deviation + 128);
  }
}

double Percent(uint32_t part, uint32_t whole) {
  return whole == 0 ? 0.0 : static_cast<double>(part) / whole * 100;
}

}  // namespace

CropResult CropQuietEnd(uint8_t* samples, uint32_t length, uint32_t bits, int level,
                        uint64_t fade_bytes) {
  CropResult result;
  const uint32_t z = bits == 16 ? 2 : 1;
  const uint32_t count = length / z;
  if (count == 0) return result;

  const int32_t threshold = static_cast<int32_t>(
      static_cast<int64_t>(level) * (int64_t{1} << (bits - 1)) / 100);
  auto quiet = [&](uint32_t index) {
    const int32_t deviation = Deviation(samples + uint64_t{index} * z, bits);
    return deviation >= -threshold && deviation <= threshold;
  };

  // Back from the last sample while it is quiet, never past the first one.
  uint32_t stop = count - 1;
  while (stop > 0 && quiet(stop)) --stop;
  result.quiet_samples = count - 1 - stop;

  const uint64_t quiet_bytes = uint64_t{result.quiet_samples} * z;
  if (quiet_bytes <= fade_bytes) return result;

  result.cut_samples = static_cast<uint32_t>((quiet_bytes - fade_bytes) / z);
  result.faded_samples = result.quiet_samples - result.cut_samples;
  const uint32_t n = result.faded_samples;
  for (uint32_t i = 0; i < n; ++i) {
    uint8_t* sample = samples + (uint64_t{stop} + i) * z;
    const double factor = static_cast<double>(n - i) / n;
    StoreDeviation(sample, bits, static_cast<int32_t>(Deviation(sample, bits) * factor));
  }
  result.reduction = result.cut_samples * z;
  return result;
}

int CropAndReport(WaveCompileContext* context) {
  std::FILE* report = context->report;
  int level = 0;
  const char* volume = FindOption(context->argc, context->argv, "-volume");
  if (volume == nullptr) {
    std::fprintf(report,
                 "Note: you can use \"%s\" to specify an audibility level in %% of the maximum "
                 "volume for auto cropping\n",
                 "-volume");
  } else if (!ScanDecimal(volume, &level) || level < 1 || level > 100) {
    std::fprintf(report, "Invalid audibility level option: '%s'\n", volume);
    return 1;
  }

  int milliseconds = kDefaultFadeMilliseconds;
  if (level != 0) {
    const char* crop = FindOption(context->argc, context->argv, "-crop");
    if (crop == nullptr) {
      std::fprintf(report,
                   "Note: you can use \"%s\" to specify a cropping aggressivity (in milliseconds "
                   "after going below audibility)\n",
                   "-crop");
    } else if (!ScanDecimal(crop, &milliseconds) || milliseconds < 2 || milliseconds > 10000) {
      std::fprintf(report, "Invalid cropping aggressivity option: '%s'\n", crop);
      return 1;
    }
  }

  const uint32_t bits = context->source_bits;
  if (bits != 16 && bits != 8) {
    std::fprintf(report, "Invalid number of bits per sample: %d\n", static_cast<int>(bits));
    return 1;
  }
  // The source bytes that the fade-out time takes.
  const uint64_t fade_bytes = static_cast<uint64_t>(bits * 0.125 * context->source_rate *
                                                    context->source_channels * milliseconds *
                                                    0.001);

  const uint32_t length = context->data_length;
  CropResult crop;
  auto scan = [&] {
    crop = CropQuietEnd(context->file_image.data() + context->data_position, length, bits, level,
                        fade_bytes);
  };
  if (!fs::ReadMappedSafely(scan)) {
    std::fprintf(report, "Cannot read file \"%s\": %s\n", context->input_name.c_str(),
                 fs::LastErrorText());
    return 1;
  }
  context->data_length = length - crop.reduction;

  if (QuietMode) {
    std::fprintf(report, "  %2.1lfkHz, %d bit, %s / %1.1lfKb (reduced by %1.1lf%%)\n",
                 context->source_rate * 0.001, static_cast<int>(bits),
                 context->source_channels == 1 ? "mono" : "stereo", length * 0.0009765625,
                 Percent(crop.reduction, length));
  } else {
    std::fprintf(report, "Total data size:   %6u bytes\n", length);
    std::fprintf(report, "Size-reduction by: %6u bytes\n", crop.reduction);
    std::fprintf(report, "Size reduced by:   %4.1lf%%\n", Percent(crop.reduction, length));
  }
  return 0;
}
