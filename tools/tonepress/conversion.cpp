#include "tools/tonepress/conversion.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

#include "platform/fs/file_range.h"
#include "platform/fs/fs.h"
#include "platform/bytes/little_endian.h"
#include "tools/common/options.h"
#include "tools/common/tool_run.h"
#include "tools/tonepress/block_conversion.h"
#include "tools/tonepress/cropping.h"
#include "tools/tonepress/wave_header.h"
#include "tools/tonepress/wave_input.h"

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

// The sum of a group: 32 bits hold the few samples of a group of known size, which keeps the
// loops over such groups in narrow vector lanes; a group of any size needs 64.
template <uint32_t Group>
using GroupSumType = std::conditional_t<Group != 0 && Group <= 4, int32_t, int64_t>;

// Sum of `Group` (or `group` when Group is 0) consecutive samples, one frame apart.
template <uint32_t SourceBits, uint32_t Frame, uint32_t Group>
inline GroupSumType<Group> GroupSum(const uint8_t* p, uint32_t group) {
  const uint32_t count = Group != 0 ? Group : group;
  GroupSumType<Group> sum = 0;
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
    const GroupSumType<Group> divisor = Group != 0 ? Group : group;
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

// The conversion loop for one combination of source and target layouts and group size: makes
// output frames `first` to `end` - 1 at `out`. Output frame k is made from the group starting
// at source frame GroupStart(k); `in` holds the source frames from `in_first` on, up to the
// last that these groups take. With FramePath::Blocks, groups that follow one another go
// through ConvertBlocks as far as it takes them.
template <uint32_t SourceBits, uint32_t SourceChannels, uint32_t TargetBits,
          uint32_t TargetChannels, uint32_t Group>
void ConvertLoop(const uint8_t* in, uint64_t in_first, const FrameSteps& steps, uint64_t first,
                 uint64_t end, uint8_t* out, FramePath path) {
  constexpr uint32_t kSourceFrame = SourceBits / 8 * SourceChannels;
  constexpr uint32_t kTargetFrame = TargetBits / 8 * TargetChannels;
  const uint32_t group = Group != 0 ? Group : steps.group;
  if (steps.rest == 0) {
    // Rates that divide: groups follow one another.
    const uint8_t* frame = in + (first * group - in_first) * kSourceFrame;
    uint64_t k = first;
    if (path == FramePath::Blocks) {
      const uint64_t made =
          ConvertBlocks(frame, {SourceChannels, SourceBits, steps.source_rate},
                        {TargetChannels, TargetBits, steps.target_rate}, group, end - first, out);
      k += made;
      frame += made * group * kSourceFrame;
      out += made * kTargetFrame;
    }
    for (; k < end; ++k, frame += uint64_t{group} * kSourceFrame) {
      out = MakeFrame<SourceBits, SourceChannels, TargetBits, TargetChannels, Group>(frame, group,
                                                                                     out);
    }
    return;
  }

  uint64_t start = steps.GroupStart(first) - in_first;  // of frame k, within `in`
  // (k * source_rate) mod target_rate
  uint32_t remainder = static_cast<uint32_t>(first * steps.source_rate % steps.target_rate);
  for (uint64_t k = first; k < end; ++k) {
    out = MakeFrame<SourceBits, SourceChannels, TargetBits, TargetChannels, Group>(
        in + start * kSourceFrame, group, out);
    start += steps.whole;
    remainder += steps.rest;
    if (remainder >= steps.target_rate) {
      remainder -= steps.target_rate;
      ++start;
    }
  }
}

// Picks the loop for the group size: a compile-time constant for the common steps.
template <uint32_t SourceBits, uint32_t SourceChannels, uint32_t TargetBits,
          uint32_t TargetChannels>
void ConvertLayout(const uint8_t* in, uint64_t in_first, const FrameSteps& steps,
                   uint64_t first, uint64_t end, uint8_t* out, FramePath path) {
  using Loop = void (*)(const uint8_t*, uint64_t, const FrameSteps&, uint64_t, uint64_t,
                        uint8_t*, FramePath);
  Loop loop = ConvertLoop<SourceBits, SourceChannels, TargetBits, TargetChannels, 0>;
  if (steps.group == 1) {
    loop = ConvertLoop<SourceBits, SourceChannels, TargetBits, TargetChannels, 1>;
  } else if (steps.group == 2) {
    loop = ConvertLoop<SourceBits, SourceChannels, TargetBits, TargetChannels, 2>;
  } else if (steps.group == 4) {
    loop = ConvertLoop<SourceBits, SourceChannels, TargetBits, TargetChannels, 4>;
  }
  loop(in, in_first, steps, first, end, out, path);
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

uint8_t Silence(const SampleFormat& format) { return format.bits == 8 ? 128 : 0; }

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

FrameSteps::FrameSteps(uint32_t source, uint32_t target)
    : source_rate(source), target_rate(target), whole(source / target), rest(source % target),
      group(whole == 0 ? 1 : whole) {}

uint64_t FrameSteps::GroupStart(uint64_t k) const { return k * source_rate / target_rate; }

uint64_t FrameSteps::FramesWithin(uint64_t source_frames) const {
  if (source_frames < group) return 0;
  // Frame k fits when GroupStart(k) <= source_frames - group, that is when
  // k * source_rate < (source_frames - group + 1) * target_rate.
  const uint64_t bound = (source_frames - group + 1) * target_rate;
  return (bound + source_rate - 1) / source_rate;
}

void ConvertRange(const uint8_t* in, uint64_t in_first, const SampleFormat& source,
                  const SampleFormat& target, uint64_t first, uint64_t end, uint8_t* out,
                  FramePath path) {
  const FrameSteps steps(source.rate, target.rate);
#define ZOR_CONVERT(sb, sc, tb, tc)                                                          \
  if (source.bits == sb && source.channels == sc && target.bits == tb &&                     \
      target.channels == tc) {                                                               \
    ConvertLayout<sb, sc, tb, tc>(in, in_first, steps, first, end, out, path);               \
    return;                                                                                  \
  }
  ZOR_EACH_SAMPLE_LAYOUT(ZOR_CONVERT)
#undef ZOR_CONVERT
}

uint64_t OutputFrames(uint32_t length, const SampleFormat& source, uint32_t out_size,
                      const SampleFormat& target) {
  const uint64_t source_frames = length / (source.bits / 8 * source.channels);
  const uint64_t output_frames = out_size / (target.bits / 8 * target.channels);
  return std::min(FrameSteps(source.rate, target.rate).FramesWithin(source_frames),
                  output_frames);
}

void ConvertFrames(const uint8_t* in, uint32_t length, const SampleFormat& source,
                   uint8_t* out, uint32_t out_size, const SampleFormat& target, FramePath path) {
  const uint64_t made = OutputFrames(length, source, out_size, target);
  ConvertRange(in, 0, source, target, 0, made, out, path);
  // Bytes that no whole output frame fills are silence.
  const uint64_t filled = made * (target.bits / 8 * target.channels);
  std::memset(out + filled, Silence(target), out_size - filled);
}

namespace {

// The source windows of a conversion and the buffer for what is made of them, of the
// windows' capacity.
struct Windows {
  SampleWindows* in;
  uint8_t* out;
  size_t size;
};

// The fade zone that cropping noted, as FadeSamples takes it.
CropResult FadeOf(const WaveCompileContext* context) {
  CropResult fade;
  fade.fade_start = context->fade_start;
  fade.faded_samples = context->fade_samples;
  return fade;
}

// The most bytes that one write to the output takes. The system takes the pages that a write
// adds to the file in blocks as large as the write, and large blocks of fresh memory cost more
// to clear than the fewer writes save: 128 MiB written 8 MiB at a time took Wine's tonepress.exe
// 100 ms longer than 1 MiB at a time on the machine that measured it.
constexpr size_t kWritePart = 1024 * 1024;

// Writes `size` bytes at `data` to the output, in parts of at most kWritePart. Returns 0, or 1
// after reporting the failure.
int WriteData(WaveCompileContext* context, const uint8_t* data, size_t size) {
  while (size > 0) {
    const size_t part = std::min(size, kWritePart);
    errno = 0;
    if (std::fwrite(data, 1, part, context->output) < part) {
      return ReportOutputWriteError(context, context->output_name);
    }
    data += part;
    size -= part;
  }
  return 0;
}

// Writes `size` bytes of the silence of `format`. Returns 0, or 1 after reporting the failure.
int WriteSilence(WaveCompileContext* context, const SampleFormat& format, uint64_t size,
                 const Windows& windows) {
  std::memset(windows.out, Silence(format), std::min<uint64_t>(size, windows.size));
  while (size > 0) {
    const size_t part = static_cast<size_t>(std::min<uint64_t>(size, windows.size));
    if (WriteData(context, windows.out, part) != 0) return 1;
    size -= part;
  }
  return 0;
}

// Appends `size` bytes of the sample data, from byte `offset` of the data on, to the output as
// they are. Returns 0, or 1 after reporting the failed read or write.
int CopyData(WaveCompileContext* context, uint64_t offset, uint64_t size,
             const Windows& windows) {
  switch (fs::CopyRange(context->input, context->data_position + offset, size, context->output,
                        windows.out, windows.size)) {
    case fs::CopyResult::Copied:
      return 0;
    case fs::CopyResult::ReadFailed:
      return ReportFailedRead(context);
    case fs::CopyResult::WriteFailed:
      break;
  }
  return ReportOutputWriteError(context, context->output_name);
}

// The data of a target format that equals the source's: the bytes before and after the fade
// zone go from the input to the output unchanged, those of the zone are read, faded and
// written. Returns 0, or 1 after reporting a failure.
int CopySamples(WaveCompileContext* context, const SampleFormat& format, uint32_t data_size,
                const Windows& windows) {
  const uint32_t z = format.bits / 8;
  const uint64_t made = OutputFrames(context->data_length, format, data_size, format);
  const uint64_t bytes = made * z * format.channels;
  const uint64_t fade_begin = std::min<uint64_t>(uint64_t{context->fade_start} * z, bytes);
  const uint64_t fade_end = std::min<uint64_t>(
      (uint64_t{context->fade_start} + context->fade_samples) * z, bytes);
  const CropResult fade = FadeOf(context);
  if (CopyData(context, 0, fade_begin, windows) != 0) return 1;
  for (uint64_t at = fade_begin; at < fade_end;) {
    const size_t part =
        static_cast<size_t>(std::min<uint64_t>(windows.size / z * z, fade_end - at));
    uint8_t* samples = windows.in->Read(at, part);
    if (samples == nullptr) return 1;
    FadeSamples(samples, at / z, static_cast<uint32_t>(part / z), format.bits, fade);
    if (WriteData(context, samples, part) != 0) return 1;
    at += part;
  }
  if (CopyData(context, fade_end, bytes - fade_end, windows) != 0) return 1;
  return WriteSilence(context, format, data_size - bytes, windows);
}

// The data of a reduced format: window after window of source frames read (and, where they
// reach into the fade zone, faded) and converted. What the windows make is gathered in the
// output buffer and written when the next window's frames would take it beyond its size or
// kWritePart: a conversion that shrinks the data eightfold then writes in parts of up to
// 1 MiB, not of an eighth of a window. Returns 0, or 1 after reporting a failure.
int ConvertWindows(WaveCompileContext* context, const SampleFormat& source,
                   const SampleFormat& target, uint32_t data_size, const Windows& windows) {
  const uint32_t source_frame = source.bits / 8 * source.channels;
  const uint32_t target_frame = target.bits / 8 * target.channels;
  const FrameSteps steps(source.rate, target.rate);
  const uint64_t made = OutputFrames(context->data_length, source, data_size, target);
  const uint64_t window_frames = windows.size / source_frame;  // at least one group
  const CropResult fade = FadeOf(context);
  size_t pending = 0;  // bytes made and not yet written, at the start of the output buffer
  for (uint64_t k = 0; k < made;) {
    // Output frames k to end - 1, whose groups lie within the window from k's group on. They
    // take no more bytes than their source frames: conversion only reduces.
    const uint64_t first = steps.GroupStart(k);
    const uint64_t end = std::min(made, steps.FramesWithin(first + window_frames));
    const uint64_t frames = steps.GroupStart(end - 1) + steps.group - first;
    const size_t bytes = static_cast<size_t>((end - k) * target_frame);
    if (pending > 0 && pending + bytes > std::min(windows.size, kWritePart)) {
      if (WriteData(context, windows.out, pending) != 0) return 1;
      pending = 0;
    }
    uint8_t* in = windows.in->Read(first * source_frame, frames * source_frame);
    if (in == nullptr) return 1;
    const uint64_t first_sample = first * source.channels;
    const uint64_t samples = frames * source.channels;
    if (first_sample < uint64_t{fade.fade_start} + fade.faded_samples &&
        first_sample + samples > fade.fade_start) {
      FadeSamples(in, first_sample, static_cast<uint32_t>(samples), source.bits, fade);
    }
    ConvertRange(in, first, source, target, k, end, windows.out + pending);
    pending += bytes;
    k = end;
  }
  if (pending > 0 && WriteData(context, windows.out, pending) != 0) return 1;
  return WriteSilence(context, target, data_size - made * target_frame, windows);
}

}  // namespace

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
  context->output_size = total;
  context->output_data_position = kCanonicalSize;
  context->output_data_size = data_size;

  // Source windows of whole frames, with room for at least one group.
  const uint32_t source_frame = source.bits / 8 * source.channels;
  const FrameSteps steps(source.rate, target.rate);
  const uint64_t window_frames =
      std::max<uint64_t>(context->window_bytes / source_frame, steps.group);
  const size_t window = static_cast<size_t>(window_frames * source_frame);
  SampleWindows in(context, window);
  std::unique_ptr<uint8_t[]> out(new (std::nothrow) uint8_t[window]);
  if (!in.Ready() || !out) {
    std::fprintf(context->report, "out of memory processing \"%s\"\n",
                 context->input_name.c_str());
    return 1;
  }

  uint8_t header[kCanonicalSize];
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
  if (WriteData(context, header, sizeof header) != 0) return 1;

  const bool copy = source.bits == target.bits && source.channels == target.channels &&
                    source.rate == target.rate;
  const Windows windows{&in, out.get(), window};
  const int written = copy ? CopySamples(context, source, data_size, windows)
                           : ConvertWindows(context, source, target, data_size, windows);
  if (written != 0) return 1;
  errno = 0;
  if (std::fflush(context->output) != 0) {
    return ReportOutputWriteError(context, context->output_name);
  }
  return 0;
}
