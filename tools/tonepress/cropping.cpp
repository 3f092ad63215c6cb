#include "tools/tonepress/cropping.h"

#include <algorithm>
#include <cstdio>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "platform/bytes/little_endian.h"
#include "tools/common/options.h"
#include "tools/tonepress/wave_input.h"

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

#if defined(__SSE2__)
// The bytes of sample data that AnyLoud judges at once.
constexpr uint32_t kVectorRun = 256;

// True when one of the kVectorRun bytes of samples at `run` is loud, for a threshold below the
// largest deviation: the run's largest and smallest samples, lane by lane, against the bounds.
template <uint32_t Bits>
bool AnyLoud(const uint8_t* run, int32_t threshold) {
  auto load = [run](uint32_t i) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(run + 16 * i));
  };
  __m128i high = load(0);
  __m128i low = high;
  if constexpr (Bits == 16) {
    for (uint32_t i = 1; i < kVectorRun / 16; ++i) {
      const __m128i v = load(i);
      high = _mm_max_epi16(high, v);
      low = _mm_min_epi16(low, v);
    }
    const __m128i above = _mm_cmpgt_epi16(high, _mm_set1_epi16(static_cast<int16_t>(threshold)));
    const __m128i below = _mm_cmpgt_epi16(_mm_set1_epi16(static_cast<int16_t>(-threshold)), low);
    return _mm_movemask_epi8(_mm_or_si128(above, below)) != 0;
  } else {
    // Unsigned bytes, quiet from 128 - threshold to 128 + threshold.
    for (uint32_t i = 1; i < kVectorRun / 16; ++i) {
      const __m128i v = load(i);
      high = _mm_max_epu8(high, v);
      low = _mm_min_epu8(low, v);
    }
    const __m128i top = _mm_set1_epi8(static_cast<char>(128 + threshold));
    const __m128i bottom = _mm_set1_epi8(static_cast<char>(128 - threshold));
    const __m128i within = _mm_and_si128(_mm_cmpeq_epi8(_mm_max_epu8(high, top), top),
                                         _mm_cmpeq_epi8(_mm_min_epu8(low, bottom), bottom));
    return _mm_movemask_epi8(within) != 0xFFFF;
  }
}

// The end of the `end` samples at `samples` less the quiet runs of kVectorRun bytes before it,
// for a threshold below the largest deviation.
template <uint32_t Bits>
uint32_t SkipQuietRuns(const uint8_t* samples, uint32_t end, int32_t threshold) {
  constexpr uint32_t kSamples = kVectorRun / (Bits / 8);
  while (end >= kSamples && !AnyLoud<Bits>(samples + uint64_t{end - kSamples} * (Bits / 8),
                                           threshold)) {
    end -= kSamples;
  }
  return end;
}

// The same with the runs judged in 512-bit lanes, four to a run, for processors that have
// AVX-512 with its byte and word operations.
ZOR_AVX512_BEGIN
template <uint32_t Bits>
ZOR_AVX512 uint32_t SkipQuietRunsWidest(const uint8_t* samples, uint32_t end,
                                        int32_t threshold) {
  static_assert(kVectorRun == 4 * 64, "a run is four 512-bit vectors");
  constexpr uint32_t kSamples = kVectorRun / (Bits / 8);
  while (end >= kSamples) {
    const uint8_t* run = samples + uint64_t{end - kSamples} * (Bits / 8);
    const __m512i a = _mm512_loadu_si512(run);
    const __m512i b = _mm512_loadu_si512(run + 64);
    const __m512i c = _mm512_loadu_si512(run + 128);
    const __m512i d = _mm512_loadu_si512(run + 192);
    __mmask64 loud = 0;
    if constexpr (Bits == 16) {
      const __m512i high = _mm512_max_epi16(_mm512_max_epi16(a, b), _mm512_max_epi16(c, d));
      const __m512i low = _mm512_min_epi16(_mm512_min_epi16(a, b), _mm512_min_epi16(c, d));
      loud = _mm512_cmpgt_epi16_mask(high, _mm512_set1_epi16(static_cast<int16_t>(threshold))) |
             _mm512_cmpgt_epi16_mask(_mm512_set1_epi16(static_cast<int16_t>(-threshold)), low);
    } else {
      // Unsigned bytes, quiet from 128 - threshold to 128 + threshold.
      const __m512i high = _mm512_max_epu8(_mm512_max_epu8(a, b), _mm512_max_epu8(c, d));
      const __m512i low = _mm512_min_epu8(_mm512_min_epu8(a, b), _mm512_min_epu8(c, d));
      loud = _mm512_cmpgt_epu8_mask(high, _mm512_set1_epi8(static_cast<char>(128 + threshold))) |
             _mm512_cmplt_epu8_mask(low, _mm512_set1_epi8(static_cast<char>(128 - threshold)));
    }
    if (loud != 0) break;
    end -= kSamples;
  }
  return end;
}
ZOR_AVX512_END
#endif

// QuietTail for one sample width. Runs of kRun samples are judged at a time, from the end,
// with no early exit inside a run, so that the compiler can judge each run in vector registers;
// where the build has SSE2, runs of kVectorRun bytes go first, in the widest of `unit`.
template <uint32_t Bits>
uint32_t QuietTailOf(const uint8_t* samples, uint32_t count, int32_t threshold,
                     [[maybe_unused]] VectorUnit unit) {
  constexpr uint32_t kRun = 64;
  constexpr uint32_t z = Bits / 8;
  // A deviation d is quiet when -threshold <= d <= threshold, that is when d + threshold, taken
  // as unsigned, is at most twice the threshold.
  const uint32_t span = 2 * static_cast<uint32_t>(threshold);
  auto loud = [&](const uint8_t* sample) {
    return static_cast<uint32_t>(Deviation(sample, Bits) + threshold) > span;
  };
  uint32_t end = count;
#if defined(__SSE2__)
  // A threshold of the largest deviation or more makes every sample quiet (the loops below).
  if (threshold < (1 << (Bits - 1))) {
    end = TakesVectorUnit(unit, VectorUnit::Avx512)
              ? SkipQuietRunsWidest<Bits>(samples, end, threshold)
              : SkipQuietRuns<Bits>(samples, end, threshold);
  }
#endif
  while (end >= kRun) {
    const uint8_t* run = samples + uint64_t{end - kRun} * z;
    uint32_t any = 0;
    for (uint32_t i = 0; i < kRun; ++i) any |= loud(run + i * z) ? 1u : 0u;
    if (any != 0) break;
    end -= kRun;
  }
  while (end > 0 && !loud(samples + uint64_t{end - 1} * z)) --end;
  return count - end;
}

double Percent(uint32_t part, uint32_t whole) {
  return whole == 0 ? 0.0 : static_cast<double>(part) / whole * 100;
}

}  // namespace

int32_t QuietThreshold(uint32_t bits, int level) {
  return static_cast<int32_t>(static_cast<int64_t>(level) * (int64_t{1} << (bits - 1)) / 100);
}

uint32_t QuietTail(const uint8_t* samples, uint32_t count, uint32_t bits, int32_t threshold,
                   VectorUnit unit) {
  return bits == 16 ? QuietTailOf<16>(samples, count, threshold, unit)
                    : QuietTailOf<8>(samples, count, threshold, unit);
}

CropResult PlanCrop(uint32_t count, uint32_t stop, uint32_t sample_bytes, uint64_t fade_bytes) {
  CropResult result;
  if (count == 0) return result;
  result.quiet_samples = count - 1 - stop;
  result.fade_start = stop;
  const uint64_t quiet_bytes = uint64_t{result.quiet_samples} * sample_bytes;
  if (quiet_bytes <= fade_bytes) return result;
  result.cut_samples = static_cast<uint32_t>((quiet_bytes - fade_bytes) / sample_bytes);
  result.faded_samples = result.quiet_samples - result.cut_samples;
  result.reduction = result.cut_samples * sample_bytes;
  return result;
}

void FadeSamples(uint8_t* samples, uint64_t first, uint32_t count, uint32_t bits,
                 const CropResult& crop) {
  const uint32_t n = crop.faded_samples;
  const uint64_t zone_end = uint64_t{crop.fade_start} + n;
  const uint64_t begin = std::max<uint64_t>(first, crop.fade_start);
  const uint64_t end = std::min<uint64_t>(first + count, zone_end);
  const uint32_t z = bits == 16 ? 2 : 1;
  for (uint64_t index = begin; index < end; ++index) {
    uint8_t* sample = samples + (index - first) * z;
    const uint32_t i = static_cast<uint32_t>(index - crop.fade_start);
    const double factor = static_cast<double>(n - i) / n;
    StoreDeviation(sample, bits, static_cast<int32_t>(Deviation(sample, bits) * factor));
  }
}

CropResult CropQuietEnd(uint8_t* samples, uint32_t length, uint32_t bits, int level,
                        uint64_t fade_bytes) {
  const uint32_t z = bits == 16 ? 2 : 1;
  const uint32_t count = length / z;
  if (count == 0) return CropResult{};
  // Back from the last sample while it is quiet, never past the first one.
  const uint32_t quiet = QuietTail(samples + z, count - 1, bits, QuietThreshold(bits, level));
  const CropResult result = PlanCrop(count, count - 1 - quiet, z, fade_bytes);
  FadeSamples(samples, 0, count, bits, result);
  return result;
}

namespace {

// Scans the source data backwards from the last sample, reading the input in windows, and plans
// the crop of CropQuietEnd into `crop`. Returns 0, or 1 after reporting a failed read.
int FindQuietEnd(WaveCompileContext* context, int level, uint64_t fade_bytes, CropResult* crop) {
  const uint32_t bits = context->source_bits;
  const uint32_t z = bits == 16 ? 2 : 1;
  const uint32_t count = context->data_length / z;
  *crop = CropResult{};
  if (count == 0) return 0;
  const int32_t threshold = QuietThreshold(bits, level);
  const uint32_t window = static_cast<uint32_t>(std::max<size_t>(context->window_bytes / z, 1));
  SampleWindows windows(context, size_t{window} * z);
  if (!windows.Ready()) {
    std::fprintf(context->report, "out of memory reading file \"%s\"\n",
                 context->input_name.c_str());
    return 1;
  }
  // Samples 1 to end - 1 are still to be judged; the first sample never is.
  uint32_t end = count;
  uint32_t stop = 0;
  while (end > 1) {
    const uint32_t begin = end - std::min(window, end - 1);
    const uint8_t* samples = windows.Read(uint64_t{begin} * z, size_t{end - begin} * z);
    if (samples == nullptr) return 1;
    const uint32_t quiet = QuietTail(samples, end - begin, bits, threshold);
    if (quiet < end - begin) {
      stop = end - 1 - quiet;
      break;
    }
    end = begin;
  }
  *crop = PlanCrop(count, stop, z, fade_bytes);
  return 0;
}

}  // namespace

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
  if (FindQuietEnd(context, level, fade_bytes, &crop) != 0) return 1;
  context->data_length = length - crop.reduction;
  context->fade_start = crop.fade_start;
  context->fade_samples = crop.faded_samples;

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
