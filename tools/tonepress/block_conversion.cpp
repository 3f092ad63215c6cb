#include "tools/tonepress/block_conversion.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace {

#if defined(__SSE2__)

// Every step below works on eight samples, each in a signed 16-bit lane: a 16-bit sample as it
// is, an 8-bit one widened (0 to 255). The vector unit is little-endian, as the samples are.

// trunc((a + b) / 2) in each lane, without leaving 16 bits: floor((a + b) / 2) is
// (a >> 1) + (b >> 1) + (a & b & 1), and a negative odd sum then moves one towards zero.
inline __m128i HalfSum(__m128i a, __m128i b) {
  const __m128i one = _mm_set1_epi16(1);
  const __m128i floor = _mm_add_epi16(_mm_add_epi16(_mm_srai_epi16(a, 1), _mm_srai_epi16(b, 1)),
                                      _mm_and_si128(_mm_and_si128(a, b), one));
  const __m128i odd = _mm_and_si128(_mm_xor_si128(a, b), one);
  const __m128i negative = _mm_srai_epi16(floor, 15);  // all ones where the mean is below 0
  return _mm_add_epi16(floor, _mm_and_si128(odd, negative));
}

// trunc(x / 256) + 128 in each lane: an arithmetic shift rounds down, so a negative value first
// gets 255 added.
inline __m128i ToEightBits(__m128i x) {
  const __m128i bias = _mm_and_si128(_mm_srai_epi16(x, 15), _mm_set1_epi16(255));
  return _mm_add_epi16(_mm_srai_epi16(_mm_add_epi16(x, bias), 8), _mm_set1_epi16(128));
}

// Lanes 0, 2, 4, 6 of `a`, then of `b`.
inline __m128i EvenLanes(__m128i a, __m128i b) {
  return _mm_packs_epi32(_mm_srai_epi32(_mm_slli_epi32(a, 16), 16),
                         _mm_srai_epi32(_mm_slli_epi32(b, 16), 16));
}

// Lanes 1, 3, 5, 7 of `a`, then of `b`.
inline __m128i OddLanes(__m128i a, __m128i b) {
  return _mm_packs_epi32(_mm_srai_epi32(a, 16), _mm_srai_epi32(b, 16));
}

// Lane pairs (stereo frames) 0 and 2 of `a`, then of `b`.
inline __m128i EvenPairs(__m128i a, __m128i b) {
  return _mm_castps_si128(
      _mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), _MM_SHUFFLE(2, 0, 2, 0)));
}

// Lane pairs 1 and 3 of `a`, then of `b`.
inline __m128i OddPairs(__m128i a, __m128i b) {
  return _mm_castps_si128(
      _mm_shuffle_ps(_mm_castsi128_ps(a), _mm_castsi128_ps(b), _MM_SHUFFLE(3, 1, 3, 1)));
}

// The eight samples at `p`.
template <uint32_t Bits>
inline __m128i Lanes(const uint8_t* p) {
  if constexpr (Bits == 16) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  } else {
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)),
                             _mm_setzero_si128());
  }
}

// trunc(x / 2) in each signed 32-bit lane: a negative value moves up by one first.
inline __m128i Half32(__m128i x) {
  return _mm_srai_epi32(_mm_sub_epi32(x, _mm_cmpgt_epi32(_mm_setzero_si128(), x)), 1);
}

// The most common reduction, 16-bit stereo to 8-bit mono at half the rate, with fewer steps in
// 32-bit lanes: the sums of a group's two left and two right samples come from one multiply-add
// of the reordered frames, and the mix's halving and the bits' division by 256 are one
// division by 512 (truncating twice towards zero is truncating once by the product).
void ConvertStereo16ToMono8Halved(const uint8_t* in, uint64_t blocks, uint8_t* out) {
  const __m128i ones = _mm_set1_epi16(1);
  // Two groups (four frames, L R L R L R L R) to their channel means [L, R, L, R].
  auto means = [ones](const uint8_t* p) {
    __m128i frames = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // L0 L1 R0 R1 within each half, then the sums of adjacent lanes.
    frames = _mm_shufflelo_epi16(frames, _MM_SHUFFLE(3, 1, 2, 0));
    frames = _mm_shufflehi_epi16(frames, _MM_SHUFFLE(3, 1, 2, 0));
    return Half32(_mm_madd_epi16(frames, ones));
  };
  // trunc(sum / 512) in each 32-bit lane.
  auto eight_bits = [](__m128i sum) {
    const __m128i negative = _mm_cmpgt_epi32(_mm_setzero_si128(), sum);
    return _mm_srai_epi32(_mm_add_epi32(sum, _mm_and_si128(negative, _mm_set1_epi32(511))), 9);
  };
  for (uint64_t b = 0; b < blocks; ++b, in += 64, out += 8) {
    // L + R of each of the eight output frames.
    const __m128i first = _mm_madd_epi16(_mm_packs_epi32(means(in), means(in + 16)), ones);
    const __m128i second = _mm_madd_epi16(_mm_packs_epi32(means(in + 32), means(in + 48)), ones);
    const __m128i values = _mm_add_epi16(
        _mm_packs_epi32(eight_bits(first), eight_bits(second)), _mm_set1_epi16(128));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(values, values));
  }
}

// The same in 256-bit lanes, sixteen output frames at a time, for processors that have AVX2.
// Its shuffles and packs work within each 128-bit half, so the frames come out of the last pack
// in pairs of outputs that one interleave puts in order.
// Four groups (eight frames) to their channel means [L, R, L, R] [L, R, L, R].
ZOR_AVX2 inline __m256i MeansWide(const uint8_t* p) {
  __m256i frames = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  frames = _mm256_shufflelo_epi16(frames, _MM_SHUFFLE(3, 1, 2, 0));
  frames = _mm256_shufflehi_epi16(frames, _MM_SHUFFLE(3, 1, 2, 0));
  const __m256i sums = _mm256_madd_epi16(frames, _mm256_set1_epi16(1));
  const __m256i negative = _mm256_cmpgt_epi32(_mm256_setzero_si256(), sums);
  return _mm256_srai_epi32(_mm256_sub_epi32(sums, negative), 1);
}

// trunc(sum / 512) in each 32-bit lane.
ZOR_AVX2 inline __m256i EightBitsWide(__m256i sum) {
  const __m256i negative = _mm256_cmpgt_epi32(_mm256_setzero_si256(), sum);
  return _mm256_srai_epi32(
      _mm256_add_epi32(sum, _mm256_and_si256(negative, _mm256_set1_epi32(511))), 9);
}

// `pairs` times sixteen output frames.
ZOR_AVX2 void ConvertStereo16ToMono8HalvedWide(const uint8_t* in, uint64_t pairs, uint8_t* out) {
  const __m256i ones = _mm256_set1_epi16(1);
  for (uint64_t b = 0; b < pairs; ++b, in += 128, out += 16) {
    const __m256i first =
        _mm256_madd_epi16(_mm256_packs_epi32(MeansWide(in), MeansWide(in + 32)), ones);
    const __m256i second =
        _mm256_madd_epi16(_mm256_packs_epi32(MeansWide(in + 64), MeansWide(in + 96)), ones);
    const __m256i values = _mm256_add_epi16(
        _mm256_packs_epi32(EightBitsWide(first), EightBitsWide(second)), _mm256_set1_epi16(128));
    const __m256i bytes = _mm256_packus_epi16(values, values);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                     _mm_unpacklo_epi16(_mm256_castsi256_si128(bytes),
                                        _mm256_extracti128_si256(bytes, 1)));
  }
}

// The same in 512-bit lanes, thirty-two output frames at a time, for processors that have
// AVX-512 with its byte and word operations. The packs work within each 128-bit quarter: one
// permutation of the last pack's 16-bit results puts the thirty-two in order before they are
// narrowed to bytes, and 128 is added to each byte as its top bit flipped.
ZOR_AVX512_BEGIN

// Eight groups (sixteen frames) to their channel means, [L, R, L, R] in each quarter.
ZOR_AVX512 inline __m512i MeansWidest(const uint8_t* p) {
  // L0 L1 R0 R1 L2 L3 R2 R3 of the frames L0 R0 L1 R1 L2 R2 L3 R3 in each quarter.
  const __m512i pairs = _mm512_set4_epi32(0x0F0E0B0A, 0x0D0C0908, 0x07060302, 0x05040100);
  const __m512i frames = _mm512_shuffle_epi8(_mm512_loadu_si512(p), pairs);
  const __m512i sums = _mm512_madd_epi16(frames, _mm512_set1_epi16(1));
  return _mm512_srai_epi32(_mm512_sub_epi32(sums, _mm512_srai_epi32(sums, 31)), 1);
}

// trunc(sum / 512) in each 32-bit lane: 511 added to a negative sum first.
ZOR_AVX512 inline __m512i EightBitsWidest(__m512i sum) {
  const __m512i bias = _mm512_srli_epi32(_mm512_srai_epi32(sum, 31), 23);
  return _mm512_srai_epi32(_mm512_add_epi32(sum, bias), 9);
}

// `quads` times thirty-two output frames.
ZOR_AVX512 void ConvertStereo16ToMono8HalvedWidest(const uint8_t* in, uint64_t quads,
                                                   uint8_t* out) {
  const __m512i ones = _mm512_set1_epi16(1);
  // After the packs, quarter q holds the results of groups 2q and 2q + 1, then of the pairs
  // 8, 16 and 24 groups on: word 8q + 2p + b is group 8p + 2q + b. That swap of q and p is its
  // own inverse, so the same table says where each group in order is.
  alignas(64) static const int16_t kOrder[32] = {0,  1,  8,  9,  16, 17, 24, 25, 2,  3,  10,
                                                 11, 18, 19, 26, 27, 4,  5,  12, 13, 20, 21,
                                                 28, 29, 6,  7,  14, 15, 22, 23, 30, 31};
  const __m512i order = _mm512_load_si512(kOrder);
  const __m256i top = _mm256_set1_epi8(static_cast<char>(0x80));
  for (uint64_t b = 0; b < quads; ++b, in += 256, out += 32) {
    const __m512i first =
        _mm512_madd_epi16(_mm512_packs_epi32(MeansWidest(in), MeansWidest(in + 64)), ones);
    const __m512i second =
        _mm512_madd_epi16(_mm512_packs_epi32(MeansWidest(in + 128), MeansWidest(in + 192)), ones);
    const __m512i values = _mm512_permutexvar_epi16(
        order, _mm512_packs_epi32(EightBitsWidest(first), EightBitsWidest(second)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                        _mm256_xor_si256(_mm512_cvtepi16_epi8(values), top));
  }
}
ZOR_AVX512_END

// Makes `blocks` times eight output frames at `out` from the groups at `in`.
template <uint32_t SourceBits, uint32_t SourceChannels, uint32_t TargetBits,
          uint32_t TargetChannels, uint32_t Group>
void ConvertBlockLoop(const uint8_t* in, uint64_t blocks, uint8_t* out) {
  if constexpr (SourceBits == 16 && SourceChannels == 2 && TargetBits == 8 &&
                TargetChannels == 1 && Group == 2) {
    ConvertStereo16ToMono8Halved(in, blocks, out);
    return;
  }
  constexpr uint32_t kEight = 8 * SourceBits / 8;  // bytes of eight source samples
  constexpr uint32_t kIn = 8 * Group * SourceChannels * SourceBits / 8;
  constexpr uint32_t kOut = 8 * TargetChannels * TargetBits / 8;
  for (uint64_t b = 0; b < blocks; ++b, in += kIn, out += kOut) {
    // The group means of eight output frames: one vector a channel, the channels interleaved
    // as in the source.
    __m128i mean[2];
    for (uint32_t v = 0; v < SourceChannels; ++v) {
      if constexpr (Group == 1) {
        mean[v] = Lanes<SourceBits>(in + v * kEight);
      } else if constexpr (SourceChannels == 2) {
        const __m128i first = Lanes<SourceBits>(in + 2 * v * kEight);
        const __m128i second = Lanes<SourceBits>(in + (2 * v + 1) * kEight);
        mean[v] = HalfSum(EvenPairs(first, second), OddPairs(first, second));
      } else {
        const __m128i first = Lanes<SourceBits>(in);
        const __m128i second = Lanes<SourceBits>(in + kEight);
        mean[v] = HalfSum(EvenLanes(first, second), OddLanes(first, second));
      }
    }
    if constexpr (SourceChannels == 2 && TargetChannels == 1) {
      mean[0] = HalfSum(EvenLanes(mean[0], mean[1]), OddLanes(mean[0], mean[1]));
    }
    for (uint32_t v = 0; v < TargetChannels; ++v) {
      if constexpr (SourceBits == 16 && TargetBits == 8) mean[v] = ToEightBits(mean[v]);
    }
    if constexpr (TargetBits == 8) {
      if constexpr (TargetChannels == 2) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(mean[0], mean[1]));
      } else {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(mean[0], mean[0]));
      }
    } else {
      for (uint32_t v = 0; v < TargetChannels; ++v) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * v), mean[v]);
      }
    }
  }
}

// ConvertStereo16ToMono8Halved in 256-bit lanes as far as they take the blocks.
void ConvertStereo16ToMono8HalvedAvx2(const uint8_t* in, uint64_t blocks, uint8_t* out) {
  const uint64_t pairs = blocks / 2;
  ConvertStereo16ToMono8HalvedWide(in, pairs, out);
  if (blocks % 2 != 0) ConvertStereo16ToMono8Halved(in + pairs * 128, 1, out + pairs * 16);
}

// ConvertStereo16ToMono8Halved in 512-bit lanes as far as they take the blocks, the rest in
// 256-bit lanes (every processor with AVX-512 has AVX2).
void ConvertStereo16ToMono8HalvedAvx512(const uint8_t* in, uint64_t blocks, uint8_t* out) {
  const uint64_t quads = blocks / 4;
  ConvertStereo16ToMono8HalvedWidest(in, quads, out);
  ConvertStereo16ToMono8HalvedAvx2(in + quads * 256, blocks % 4, out + quads * 32);
}

using BlockLoop = void (*)(const uint8_t*, uint64_t, uint8_t*);

template <uint32_t SourceBits, uint32_t SourceChannels, uint32_t TargetBits,
          uint32_t TargetChannels>
BlockLoop LoopOfGroup(uint32_t group) {
  switch (group) {
    case 1: return ConvertBlockLoop<SourceBits, SourceChannels, TargetBits, TargetChannels, 1>;
    case 2: return ConvertBlockLoop<SourceBits, SourceChannels, TargetBits, TargetChannels, 2>;
    default: return nullptr;
  }
}

BlockLoop LoopOf(const SampleFormat& source, const SampleFormat& target, uint32_t group,
                 VectorUnit unit) {
  if (source.bits == 16 && source.channels == 2 && target.bits == 8 && target.channels == 1 &&
      group == 2) {
    if (TakesVectorUnit(unit, VectorUnit::Avx512)) return ConvertStereo16ToMono8HalvedAvx512;
    if (TakesVectorUnit(unit, VectorUnit::Avx2)) return ConvertStereo16ToMono8HalvedAvx2;
  }
#define ZOR_BLOCK_LOOP(sb, sc, tb, tc)                                                        \
  if (source.bits == sb && source.channels == sc && target.bits == tb &&                      \
      target.channels == tc) {                                                                \
    return LoopOfGroup<sb, sc, tb, tc>(group);                                                \
  }
  ZOR_EACH_SAMPLE_LAYOUT(ZOR_BLOCK_LOOP)
#undef ZOR_BLOCK_LOOP
  return nullptr;
}

#else

using BlockLoop = void (*)(const uint8_t*, uint64_t, uint8_t*);

BlockLoop LoopOf(const SampleFormat&, const SampleFormat&, uint32_t, VectorUnit) {
  return nullptr;
}

#endif

}  // namespace

bool HasBlockConversion() {
#if defined(__SSE2__)
  return true;
#else
  return false;
#endif
}

uint64_t BlockFrames(const SampleFormat& source, const SampleFormat& target, uint32_t group,
                     uint64_t frames) {
  return LoopOf(source, target, group, VectorUnit::Sse2) != nullptr ? frames / 8 * 8 : 0;
}

uint64_t ConvertBlocks(const uint8_t* in, const SampleFormat& source, const SampleFormat& target,
                       uint32_t group, uint64_t frames, uint8_t* out, VectorUnit unit) {
  const BlockLoop loop = LoopOf(source, target, group, unit);
  if (loop == nullptr) return 0;
  loop(in, frames / 8, out);
  return frames / 8 * 8;
}
