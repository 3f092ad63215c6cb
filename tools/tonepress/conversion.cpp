#include "tools/tonepress/conversion.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "platform/fs/fs.h"
#include "tools/common/byte_order.h"
#include "tools/common/options.h"
#include "tools/tonepress/wave_header.h"

namespace {

constexpr uint32_t kMaximumRate = 44100;

// One source sample as stored: an unsigned byte, or a signed 16-bit number.
template <uint32_t Bits>
int32_t Sample(const uint8_t* p) {
  if constexpr (Bits == 16) {
    return static_cast<int16_t>(ReadLe16(p));
  } else {
    return p[0];
  }
}

// Sum of `Group` (or `group` when Group is 0) consecutive samples, one frame apart.
template <uint32_t SourceBits, uint32_t Frame, uint32_t Group>
inline int64_t GroupSum(const uint8_t* p, uint32_t group) {
  const uint32_t count = Group != 0 ? Group : group;
  int64_t sum = 0;
  for (uint32_t g = 0; g < count; ++g, p += Frame) sum += Sample<SourceBits>(p);
  return sum;
}

// Makes one output frame at `out` from the group of source frames at `frame`; returns the
// position after it. `Group` is the group size when known at compile time, else 0.
template <uint32_t SourceBits, uint32_t SourceChannels, uint32_t TargetBits,
          uint32_t TargetChannels, uint32_t Group>
inline uint8_t* MakeFrame(const uint8_t* frame, uint32_t group, uint8_t* out) {
  constexpr uint32_t kSourceFrame = SourceBits / 8 * SourceChannels;
  constexpr uint32_t kSampleBytes = SourceBits / 8;
  int32_t left;
  int32_t right = 0;
  if constexpr (Group == 1) {
    left = Sample<SourceBits>(frame);
    if constexpr (SourceChannels == 2) right = Sample<SourceBits>(frame + kSampleBytes);
  } else {
    // Truncating towards zero, as integer division does.
    const int64_t divisor = Group != 0 ? Group : group;
    left = static_cast<int32_t>(GroupSum<SourceBits, kSourceFrame, Group>(frame, group) / divisor);
    if constexpr (SourceChannels == 2) {
      right = static_cast<int32_t>(
          GroupSum<SourceBits, kSourceFrame, Group>(frame + kSampleBytes, group) / divisor);
    }
  }
  if constexpr (SourceChannels == 2 && TargetChannels == 1) left = (left + right) / 2;
  if constexpr (SourceBits == 16 && TargetBits == 8) {
    left = left / 256 + 128;
    right = right / 256 + 128;
  }
  if constexpr (TargetBits == 8) {
    *out++ = static_cast<uint8_t>(left);
    if constexpr (TargetChannels == 2) *out++ = static_cast<uint8_t>(right);
  } else {
    WriteLe16(out, static_cast<uint16_t>(left));
    out += 2;
    if constexpr (TargetChannels == 2) {
      WriteLe16(out, static_cast<uint16_t>(right));
      out += 2;
    }
  }
  return out;
}

// The conversion loop for one combination of source and target layouts and group size.
// Output frame k is made from the group starting at source frame floor(k * source_rate /
// target_rate). Returns the output frames made.
template <uint32_t SourceBits, uint32_t SourceChannels, uint32_t TargetBits,
          uint32_t TargetChannels, uint32_t Group>
uint64_t ConvertLoop(const uint8_t* in, uint64_t source_frames, uint32_t source_rate,
                     uint32_t target_rate, uint8_t* out, uint64_t output_frames) {
  constexpr uint32_t kSourceFrame = SourceBits / 8 * SourceChannels;
  const uint32_t step_whole = source_rate / target_rate;
  const uint32_t step_rest = source_rate % target_rate;
  const uint32_t group = Group != 0 ? Group : (step_whole == 0 ? 1 : step_whole);
  if (source_frames < group) return 0;

  if (step_rest == 0) {
    // Rates that divide: groups follow one another.
    uint64_t frames = source_frames / group;
    if (frames > output_frames) frames = output_frames;
    const uint8_t* frame = in;
    for (uint64_t k = 0; k < frames; ++k, frame += uint64_t{group} * kSourceFrame) {
      out = MakeFrame<SourceBits, SourceChannels, TargetBits, TargetChannels, Group>(frame, group,
                                                                                     out);
    }
    return frames;
  }

  uint64_t start = 0;      // floor(k * source_rate / target_rate)
  uint32_t remainder = 0;  // (k * source_rate) mod target_rate
  uint64_t k = 0;
  for (; k < output_frames && start <= source_frames - group; ++k) {
    out = MakeFrame<SourceBits, SourceChannels, TargetBits, TargetChannels, Group>(
        in + start * kSourceFrame, group, out);
    start += step_whole;
    remainder += step_rest;
    if (remainder >= target_rate) {
      remainder -= target_rate;
      ++start;
    }
  }
  return k;
}

// Picks the loop for the group size: a compile-time constant for the common steps.
template <uint32_t SourceBits, uint32_t SourceChannels, uint32_t TargetBits,
          uint32_t TargetChannels>
uint64_t ConvertLayout(const uint8_t* in, uint64_t source_frames, uint32_t source_rate,
                       uint32_t target_rate, uint8_t* out, uint64_t output_frames) {
  using Loop = uint64_t (*)(const uint8_t*, uint64_t, uint32_t, uint32_t, uint8_t*, uint64_t);
  Loop loop = ConvertLoop<SourceBits, SourceChannels, TargetBits, TargetChannels, 0>;
  if (source_rate / target_rate <= 1) {
    loop = ConvertLoop<SourceBits, SourceChannels, TargetBits, TargetChannels, 1>;
  } else if (source_rate / target_rate == 2) {
    loop = ConvertLoop<SourceBits, SourceChannels, TargetBits, TargetChannels, 2>;
  } else if (source_rate / target_rate == 4) {
    loop = ConvertLoop<SourceBits, SourceChannels, TargetBits, TargetChannels, 4>;
  }
  return loop(in, source_frames, source_rate, target_rate, out, output_frames);
}

// Reads one conversion option; reports it with `warning` (its value fills the "%s") and
// leaves `value` unchanged when it is not a number within [low, high].
void ReadFormatOption(WaveCompileContext* context, const char* name, const char* warning,
                      int low, int high, uint32_t* value) {
  const char* text = FindOption(context->argc, context->argv, name);
  if (text == nullptr) return;
  int number = 0;
  if (!ScanDecimal(text, &number) || number < low || number > high) {
    std::fprintf(context->report, warning, text);
    return;
  }
  *value = static_cast<uint32_t>(number);
}

}  // namespace

uint32_t SnapToStandardRate(uint32_t rate) {
  if (rate >= 40000) return 44100;
  if (rate >= 20000) return 22050;
  if (rate >= 10000) return 11025;
  if (rate >= 5000) return 8000;
  return 4000;
}

uint32_t ConvertedDataSize(const SampleFormat& source, const SampleFormat& target,
                           uint32_t length) {
  const double source_product =
      static_cast<double>(source.bits) * source.rate * source.channels;
  const double size = target.bits / source_product * target.rate * target.channels * length;
  return static_cast<uint32_t>(size);
}

void ConvertFrames(const uint8_t* in, uint32_t length, const SampleFormat& source,
                   uint8_t* out, uint32_t out_size, const SampleFormat& target) {
  const uint32_t source_frame = source.bits / 8 * source.channels;
  const uint32_t target_frame = target.bits / 8 * target.channels;
  const uint64_t source_frames = length / source_frame;
  const uint64_t output_frames = out_size / target_frame;
  const uint32_t rate_in = source.rate;
  const uint32_t rate_out = target.rate;

  uint64_t made = 0;
#define ZOR_CONVERT(sb, sc, tb, tc)                                                          \
  if (source.bits == sb && source.channels == sc && target.bits == tb &&                     \
      target.channels == tc) {                                                               \
    made = ConvertLayout<sb, sc, tb, tc>(in, source_frames, rate_in, rate_out, out,          \
                                         output_frames);                                     \
  }
  ZOR_CONVERT(8, 1, 8, 1)
  ZOR_CONVERT(8, 2, 8, 2)
  ZOR_CONVERT(8, 2, 8, 1)
  ZOR_CONVERT(16, 1, 16, 1)
  ZOR_CONVERT(16, 2, 16, 2)
  ZOR_CONVERT(16, 2, 16, 1)
  ZOR_CONVERT(16, 1, 8, 1)
  ZOR_CONVERT(16, 2, 8, 2)
  ZOR_CONVERT(16, 2, 8, 1)
#undef ZOR_CONVERT

  // Bytes that no whole output frame fills are silence.
  const uint64_t filled = made * target_frame;
  std::memset(out + filled, target.bits == 8 ? 128 : 0, out_size - filled);
}

int ConvertSamples(WaveCompileContext* context) {
  const SampleFormat source{context->source_channels, context->source_bits,
                            context->source_rate};
  SampleFormat target = source;

  ReadFormatOption(context, "-bits", "invalid 'sample bit range' option: \"%s\"\n", 8, 16,
                   &target.bits);
  ReadFormatOption(context, "-channels", "invalid 'number of channels' option: \"%s\"\n", 1, 2,
                   &target.channels);
  ReadFormatOption(context, "-freq", "invalid 'frequency' option: \"%s\"\n", 1,
                   static_cast<int>(kMaximumRate), &target.rate);
  // Widths between 8 and 16 have no sample layout of their own: they are stored as 16 bits.
  if (target.bits > 8 && target.bits < 16) target.bits = 16;
  if (target.rate < 100) target.rate *= 1000;
  target.rate = SnapToStandardRate(target.rate);
  // Conversion only ever reduces.
  if (target.rate > source.rate) target.rate = source.rate;
  if (target.bits > source.bits) target.bits = source.bits;
  if (target.channels > source.channels) target.channels = source.channels;

  if ((source.bits != 8 && source.bits != 16) || (target.bits != 8 && target.bits != 16)) {
    std::fprintf(context->report, "Invalid number of bits per sample: %d\n",
                 static_cast<int>(source.bits));
    return 1;
  }

  context->target_channels = target.channels;
  context->target_bits = target.bits;
  context->target_rate = target.rate;

  using namespace wave_header;
  const uint32_t data_size = ConvertedDataSize(source, target, context->data_length);
  const uint32_t total = data_size + kCanonicalSize;
  context->output_image.reset(new (std::nothrow) uint8_t[total]);
  if (!context->output_image) {
    std::fprintf(context->report, "out of memory processing \"%s\"\n",
                 context->input_name.c_str());
    return 1;
  }
  context->output_size = total;
  context->output_data_position = kCanonicalSize;
  context->output_data_size = data_size;

  uint8_t* header = context->output_image.get();
  std::memcpy(header + kRiffId, "RIFF", 4);
  WriteLe32(header + kRiffSize, total - kWaveId);
  std::memcpy(header + kWaveId, "WAVE", 4);
  std::memcpy(header + kFormatId, "fmt ", 4);
  WriteLe32(header + kFormatSize, kPlainFormatSize);
  WriteLe16(header + kFormatTag, kPcmTag);
  WriteLe16(header + kChannels, static_cast<uint16_t>(target.channels));
  WriteLe32(header + kRate, target.rate);
  WriteLe32(header + kByteRate, target.bits * target.rate * target.channels / 8);
  WriteLe16(header + kBlockAlign, static_cast<uint16_t>(target.bits * target.channels / 8));
  WriteLe16(header + kBitsPerSample, static_cast<uint16_t>(target.bits));
  std::memcpy(header + kDataId, "data", 4);
  WriteLe32(header + kDataSize, data_size);

  auto convert = [&] {
    ConvertFrames(context->file_image.data() + context->data_position, context->data_length,
                  source, header + kCanonicalSize, data_size, target);
  };
  if (!fs::ReadMappedSafely(convert)) {
    std::fprintf(context->report, "Cannot read file \"%s\": %s\n", context->input_name.c_str(),
                 fs::LastErrorText());
    return 1;
  }
  return 0;
}
