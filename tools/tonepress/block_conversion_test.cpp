#include "tools/tonepress/block_conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "tools/tonepress/conversion.h"
#include "tools/tonepress/testing/wave_builder.h"

namespace {

// The layouts that a conversion meets: every source of 8 or 16 bits and one or two channels,
// with every target that only reduces.
struct Layouts {
  SampleFormat source;
  SampleFormat target;
};

std::vector<Layouts> EveryLayoutPair() {
  std::vector<Layouts> pairs;
  for (uint32_t source_bits : {8u, 16u}) {
    for (uint32_t source_channels : {1u, 2u}) {
      for (uint32_t target_bits : {8u, 16u}) {
        for (uint32_t target_channels : {1u, 2u}) {
          if (target_bits > source_bits || target_channels > source_channels) continue;
          pairs.push_back({{source_channels, source_bits, 0}, {target_channels, target_bits, 0}});
        }
      }
    }
  }
  return pairs;
}

std::string Describe(const SampleFormat& source, const SampleFormat& target) {
  return std::to_string(source.bits) + "-bit " + std::to_string(source.channels) + " ch " +
         std::to_string(source.rate) + " Hz to " + std::to_string(target.bits) + "-bit " +
         std::to_string(target.channels) + " ch " + std::to_string(target.rate) + " Hz";
}

// `bytes` of source data: pseudo-random, with the values where truncation towards zero differs
// from rounding down (odd negatives, multiples of 256 and their neighbours, the extremes) mixed
// in among them.
std::vector<uint8_t> Mixed(size_t bytes, uint32_t seed) {
  static const int kEdges[] = {-32768, 32767, -32767, -1, 1, 0, -256, -255, -257, 255,
                               256,    257,   -3,     -2, 2, 3, -511, -512, 511,  -32513};
  std::vector<uint8_t> data(bytes);
  uint32_t state = seed;
  for (size_t i = 0; i + 1 < bytes; i += 2) {
    state = state * 1103515245u + 12345u;
    int value = static_cast<int16_t>(state >> 12);
    if ((state >> 28) < 6) value = kEdges[(state >> 4) % (sizeof kEdges / sizeof kEdges[0])];
    data[i] = static_cast<uint8_t>(value);
    data[i + 1] = static_cast<uint8_t>(static_cast<uint16_t>(value) >> 8);
  }
  if (bytes % 2 != 0) data[bytes - 1] = static_cast<uint8_t>(seed);
  return data;
}

// Converts output frames `first` to `end` - 1 of `data` both ways, the source handed over from
// the first frame of `first`'s group on, and expects the same bytes; the bytes past the range
// must stay untouched.
void ExpectBothPathsAgree(const std::vector<uint8_t>& data, const SampleFormat& source,
                          const SampleFormat& target, uint64_t first, uint64_t end) {
  const FrameSteps steps(source.rate, target.rate);
  const uint32_t source_frame = source.bits / 8 * source.channels;
  const uint32_t target_frame = target.bits / 8 * target.channels;
  const uint64_t in_first = steps.GroupStart(first);
  const uint8_t* in = data.data() + in_first * source_frame;
  const size_t size = (end - first) * target_frame + 16;
  std::vector<uint8_t> blocks(size, 0xA5);
  std::vector<uint8_t> plain(size, 0xA5);
  ConvertRange(in, in_first, source, target, first, end, blocks.data(), FramePath::Blocks);
  ConvertRange(in, in_first, source, target, first, end, plain.data(), FramePath::OneByOne);
  ASSERT_EQ(blocks, plain) << Describe(source, target) << ", frames " << first << " to " << end;
  if (steps.rest != 0) return;
  // Each vector unit that the processor has on its own, as far as it takes the groups.
  const struct {
    VectorUnit unit;
    const char* name;
  } units[] = {{VectorUnit::Widest, "widest unit"},
               {VectorUnit::Avx512, "AVX-512"},
               {VectorUnit::Avx2, "AVX2"},
               {VectorUnit::Sse2, "SSE2"}};
  for (const auto& [unit, name] : units) {
    if (!HasVectorUnit(unit)) continue;
    std::vector<uint8_t> direct(size, 0xA5);
    const uint64_t made =
        ConvertBlocks(in, source, target, steps.group, end - first, direct.data(), unit);
    ASSERT_EQ(made, BlockFrames(source, target, steps.group, end - first));
    const auto made_bytes = static_cast<std::ptrdiff_t>(made * target_frame);
    ASSERT_TRUE(std::equal(direct.begin(), direct.begin() + made_bytes, plain.begin()))
        << Describe(source, target) << ", frames " << first << " to " << end << ", " << name;
    ASSERT_TRUE(std::all_of(direct.begin() + made_bytes, direct.end(),
                            [](uint8_t byte) { return byte == 0xA5; }));
  }
}

TEST(ConvertBlocks, GivesWhatOneFrameAtATimeGivesForEveryLayoutAndRate) {
  // Rates with groups of one and two (the block form), of four, and groups that do not divide
  // (the plain loop behind the same entry).
  const uint32_t rates[][2] = {{44100, 44100}, {44100, 22050}, {22050, 11025},
                               {44100, 11025}, {44100, 8000},  {11025, 8000}};
  const std::vector<uint8_t> data = Mixed(64 * 1024 + 3, 11);
  for (const Layouts& layouts : EveryLayoutPair()) {
    for (const auto& rate : rates) {
      SampleFormat source = layouts.source;
      SampleFormat target = layouts.target;
      source.rate = rate[0];
      target.rate = rate[1];
      const FrameSteps steps(source.rate, target.rate);
      const uint64_t source_frames = data.size() / (source.bits / 8 * source.channels);
      const uint64_t all = steps.FramesWithin(source_frames);
      // Every short length from the first frame (up to two of the widest unit's blocks of 32
      // frames, and a tail of each size after one), ranges that begin inside a block, and the
      // whole data.
      for (uint64_t frames = 0; frames <= 72; ++frames) {
        ExpectBothPathsAgree(data, source, target, 0, frames);
      }
      for (const uint64_t first : {1u, 3u, 7u, 9u, 1001u}) {
        ExpectBothPathsAgree(data, source, target, first, first + 37);
        ExpectBothPathsAgree(data, source, target, first, all);
      }
      ExpectBothPathsAgree(data, source, target, 0, all);
    }
  }
}

TEST(SampleLayouts, TheListThatBothFormsTakeHoldsEveryLayoutPairOnce) {
  using Layout = std::array<uint32_t, 4>;  // source bits and channels, target bits and channels
  std::vector<Layout> listed;
#define ZOR_LISTED(sb, sc, tb, tc) listed.push_back({sb, sc, tb, tc});
  ZOR_EACH_SAMPLE_LAYOUT(ZOR_LISTED)
#undef ZOR_LISTED
  std::vector<Layout> every;
  for (const Layouts& pair : EveryLayoutPair()) {
    every.push_back({pair.source.bits, pair.source.channels, pair.target.bits,
                     pair.target.channels});
  }
  std::sort(listed.begin(), listed.end());
  std::sort(every.begin(), every.end());
  EXPECT_EQ(listed, every);
}

TEST(ConvertBlocks, KeepsEveryTruncationTowardsZero) {
  // Eight output frames made in the vector unit, against the values worked out by hand: the
  // group mean, then the channel mix, then the bit reduction, each truncated towards zero.
  const struct Case {
    const char* name;
    SampleFormat source;
    SampleFormat target;
    std::vector<int> samples;  // 16-bit source samples
    std::vector<int> expected;  // output samples
  } cases[] = {
      {"16 to 8 bits", {1, 16, 8000}, {1, 8, 8000},
       {-1, -256, 255, 256, -32768, 32767, -257, 0},
       {128, 127, 128, 129, 0, 255, 127, 128}},
      {"pairs of a group, odd negative sums", {1, 16, 16000}, {1, 16, 8000},
       {-3, 0, -1, 0, 1, 0, -32768, -32768, 32767, 32767, -32768, 32767, -2, -1, 5, 4},
       {-1, 0, 0, -32768, 32767, 0, -1, 4}},
      {"stereo mixed to mono", {2, 16, 8000}, {1, 16, 8000},
       {-3, 0, 0, -3, -1, 0, 3, 0, -32768, -32768, 32767, -32768, 32767, 32767, -5, -6},
       {-1, -1, 0, 1, -32768, 0, 32767, -5}},
      {"stereo at half the rate to mono 8 bits", {2, 16, 16000}, {1, 8, 8000},
       // frames (L, R): the group means of L and R, their mix, then the bits
       {-511, -257, -2, -256, 1, 1, 0, 0, -32768, -32768, -32768, -32768, 32767, 32767,
        32767, 32767, -1, -1, 0, 0, 256, 0, 256, 0, -3, -513, -5, -511, 300, 0, 300, 0},
       {127, 128, 0, 255, 128, 128, 127, 128}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> in = Samples16(c.samples);
    const FrameSteps steps(c.source.rate, c.target.rate);
    const uint32_t sample_bytes = c.target.bits / 8;
    std::vector<uint8_t> out(c.expected.size() * sample_bytes + 4, 0xA5);
    const uint64_t made = ConvertBlocks(in.data(), c.source, c.target, steps.group, 8, out.data());
    if (HasBlockConversion()) {
      ASSERT_EQ(made, 8u);
    }
    if (made == 0) {
      ConvertRange(in.data(), 0, c.source, c.target, 0, 8, out.data(), FramePath::OneByOne);
    }
    for (size_t i = 0; i < c.expected.size(); ++i) {
      const int value = sample_bytes == 1 ? out[i]
                                          : static_cast<int16_t>(out[2 * i] | out[2 * i + 1] << 8);
      EXPECT_EQ(value, c.expected[i]) << "sample " << i;
    }
    for (size_t i = c.expected.size() * sample_bytes; i < out.size(); ++i) {
      EXPECT_EQ(out[i], 0xA5) << "byte " << i << " past the output";
    }
  }
}

TEST(BlockFrames, TakesWholeBlocksOfTheLayoutsItKnows) {
  const struct {
    SampleFormat source;
    SampleFormat target;
    uint32_t group;
    uint64_t frames;
    uint64_t blocks;  // on a build with SSE2
  } cases[] = {
      {{2, 16, 0}, {1, 8, 0}, 2, 17, 16}, {{2, 16, 0}, {1, 8, 0}, 2, 7, 0},
      {{1, 8, 0}, {1, 8, 0}, 1, 8, 8},    {{2, 8, 0}, {1, 8, 0}, 2, 1000003, 1000000},
      {{2, 16, 0}, {2, 16, 0}, 4, 64, 0}, {{1, 16, 0}, {1, 8, 0}, 5, 64, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BlockFrames(c.source, c.target, c.group, c.frames),
              HasBlockConversion() ? c.blocks : 0)
        << Describe(c.source, c.target) << ", group " << c.group;
  }
}

TEST(HasBlockConversion, EveryX86BuildHasTheBlockForm) {
  // Both builds for x86 (64-bit, and 32-bit for Windows) are built for SSE2.
#if defined(__x86_64__) || defined(__i386__)
  EXPECT_TRUE(HasBlockConversion());
#else
  GTEST_SKIP() << "not an x86 build";
#endif
}

}  // namespace
