/*
 * Checks the conversion from two sides: small sounds whose expected bytes are worked out by hand,
 * and longer pseudo-random ones compared with a reference computed in memory. Convert builds a
 * WAVE image, loads it into a compile context, runs ConvertSamples alone and collects the settled
 * format, the output image and the report text. ExpectPlainDataInWindows instead runs
 * CropAndReport and then ConvertSamples on one context, because cropping leaves the shortened
 * length and the fade there for the conversion. Its expected data come from PlainData, which crops
 * and converts the same samples without windows.
 */
#include "tools/tonepress/conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/bytes/little_endian.h"
#include "tools/tonepress/cropping.h"
#include "tools/tonepress/testing/compile_context.h"
#include "tools/tonepress/testing/wave_builder.h"
#include "tools/tonepress/wave_header.h"

namespace {

// Neighbouring cases sit on both sides of a threshold: 4999 still gives 4000, while 5000 gives
// 8000. The result can therefore lie above the rate asked for, as 1 giving 4000 shows; that a
// target does not exceed its source is checked in SettlesTheTargetFormat.
TEST(SnapToStandardRate, SnapsDownToTheStandardRates) {
  const struct {
    uint32_t asked;
    uint32_t snapped;
  } cases[] = {{1, 4000},         {4999, 4000},   {5000, 8000},   {9999, 8000},
               {10000, 11025},    {19999, 11025}, {20000, 22050}, {39999, 22050},
               {40000, 44100},    {44100, 44100}, {96000, 44100}, {4000000000u, 44100}};
  for (const auto& c : cases) {
    EXPECT_EQ(SnapToStandardRate(c.asked), c.snapped) << c.asked;
  }
}

// A converted sound: the settled target, the image, and the reports.
struct Converted {
  int result;
  // This and the next two fields are read back from the context after the call, so they hold what
  // was settled after snapping and limiting, not what the options asked for.
  uint32_t channels;
  uint32_t bits;
  uint32_t rate;
  // The whole output file with its header; DataOf takes the samples out of it.
  std::vector<uint8_t> image;
  std::string reports;
};

// Runs the conversion without cropping, so the data keep their full length. The data position is
// the image size less the data size, which holds only while BuildWave puts the data last in the
// image.
Converted Convert(const WaveLayout& layout, const std::vector<std::string>& options) {
  const std::vector<uint8_t> image = BuildWave(layout);
  TestCompileContext context(options);
  context.LoadImage(image, static_cast<uint32_t>(image.size() - layout.data.size()),
                    static_cast<uint32_t>(layout.data.size()), layout.channels, layout.bits, layout.rate);
  context.OpenOutput();
  Converted out;
  out.result = ConvertSamples(context.get());
  out.channels = context->target_channels;
  out.bits = context->target_bits;
  out.rate = context->target_rate;
  out.image = context.Output();
  out.reports = context.Reports();
  return out;
}

// Empty data are replaced by 64 zero bytes, a whole number of frames at 1, 2 or 4 bytes a frame,
// so a caller cannot get an empty sound from here. At 8 bits a zero byte is the lowest sample and
// not silence, which is why tests that look at samples pass their own.
WaveLayout Source(uint16_t channels, uint32_t bits, uint32_t rate, std::vector<uint8_t> data = {}) {
  WaveLayout layout;
  layout.channels = channels;
  layout.bits = bits;
  layout.rate = rate;
  layout.data = data.empty() ? std::vector<uint8_t>(64, 0) : std::move(data);
  return layout;
}

// Only the format and the reports are compared here. A rate is snapped first and then limited by
// the source: 11 becomes 11000 Hz and snaps to 11025, while a source of 6000 Hz would snap up to
// 8000 and so keeps 6000.
TEST(ConvertSamples, SettlesTheTargetFormat) {
  const struct Case {
    const char* name;
    WaveLayout source;
    std::vector<std::string> options;
    uint32_t channels;
    uint32_t bits;
    uint32_t rate;
    // The exact text expected on the report stream; empty means that no warning may appear.
    std::string reports;
  } cases[] = {
      {"no options keep a standard format", Source(2, 16, 44100), {}, 2, 16, 44100, ""},
      {"all three reductions", Source(2, 16, 44100), {"-freq", "22", "-channels", "1", "-bits", "8"},
       1, 8, 22050, ""},
      {"rates below 100 are kilohertz", Source(1, 16, 44100), {"-freq", "11"}, 1, 16, 11025, ""},
      {"a rate in hertz snaps", Source(1, 16, 44100), {"-freq", "30000"}, 1, 16, 22050, ""},
      {"a higher rate is lowered to the source", Source(1, 8, 11025), {"-freq", "22050"}, 1, 8,
       11025, ""},
      {"more bits are lowered to the source", Source(1, 8, 11025), {"-bits", "16"}, 1, 8, 11025, ""},
      {"more channels are lowered to the source", Source(1, 16, 22050), {"-channels", "2"}, 1, 16,
       22050, ""},
      {"widths 9 to 15 are stored as 16 bits", Source(1, 16, 22050), {"-bits", "12"}, 1, 16, 22050,
       ""},
      {"a source above 44100 snaps down", Source(1, 16, 48000), {}, 1, 16, 44100, ""},
      {"a source between standard rates snaps down", Source(2, 16, 32000), {}, 2, 16, 22050, ""},
      {"a slow source keeps its own rate", Source(1, 8, 6000), {}, 1, 8, 6000, ""},
      {"bits 20", Source(1, 16, 22050), {"-bits", "20"}, 1, 16, 22050,
       "invalid 'sample bit range' option: \"20\"\n"},
      {"bits 7", Source(1, 16, 22050), {"-bits", "7"}, 1, 16, 22050,
       "invalid 'sample bit range' option: \"7\"\n"},
      {"channels 3", Source(2, 16, 22050), {"-channels", "3"}, 2, 16, 22050,
       "invalid 'number of channels' option: \"3\"\n"},
      {"channels not a number", Source(2, 16, 22050), {"-channels", "two"}, 2, 16, 22050,
       "invalid 'number of channels' option: \"two\"\n"},
      {"frequency 0", Source(1, 16, 22050), {"-freq", "0"}, 1, 16, 22050,
       "invalid 'frequency' option: \"0\"\n"},
      {"frequency 44101", Source(1, 16, 22050), {"-freq", "44101"}, 1, 16, 22050,
       "invalid 'frequency' option: \"44101\"\n"},
      {"frequency of 4 billion", Source(1, 16, 22050), {"-freq", "4000000000"}, 1, 16, 22050,
       "invalid 'frequency' option: \"4000000000\"\n"},
      {"every warning, and the compilation goes on", Source(1, 8, 8000),
       {"-bits", "x", "-channels", "0", "-freq", "-"}, 1, 8, 8000,
       "invalid 'sample bit range' option: \"x\"\ninvalid 'number of channels' option: \"0\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Converted out = Convert(c.source, c.options);
    // A refused option is reported and the source's value is used in its place, so the conversion
    // still succeeds in these cases.
    EXPECT_EQ(out.result, 0);
    EXPECT_EQ(out.channels, c.channels);
    EXPECT_EQ(out.bits, c.bits);
    EXPECT_EQ(out.rate, c.rate);
    EXPECT_EQ(out.reports, c.reports);
  }
}

TEST(ConvertSamples, WritesTheCanonicalHeader) {
  using namespace wave_header;
  // 800 bytes are 200 frames of 4 bytes; half the rate leaves 100 frames, and one 8-bit channel
  // makes each a single byte.
  WaveLayout source = Source(2, 16, 44100, std::vector<uint8_t>(800, 0));
  MakeExtensible(&source, PcmSubFormat());
  // An extra chunk in the source must not reach the output, whose size below allows for the
  // 44-byte header and the data alone.
  source.chunks = {{"LIST", std::vector<uint8_t>(9, 'x')}};
  const Converted out = Convert(source, {"-freq", "22", "-channels", "1", "-bits", "8"});
  // An assertion and not an expectation, because the header fields are read through a raw pointer
  // below and a shorter image would be read past its end.
  ASSERT_EQ(out.image.size(), kCanonicalSize + 100u) << "an eighth of the source data";
  const uint8_t* h = out.image.data();
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(h + kRiffId), 4), "RIFF");
  // The RIFF size leaves out the first 8 bytes of the file: 44 - 8 + 100 = 136.
  EXPECT_EQ(ReadLe32(h + kRiffSize), 136u);
  // The form type and the identifier of the format chunk lie next to each other, so one comparison
  // of 8 characters covers both.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(h + kWaveId), 8), "WAVEfmt ");
  EXPECT_EQ(ReadLe32(h + kFormatSize), 16u);
  EXPECT_EQ(ReadLe16(h + kFormatTag), 1u) << "PCM, also for an extensible source";
  EXPECT_EQ(ReadLe16(h + kChannels), 1u);
  EXPECT_EQ(ReadLe32(h + kRate), 22050u);
  // Rate times channels times bytes per sample: 22050 * 1 * 1.
  EXPECT_EQ(ReadLe32(h + kByteRate), 22050u);
  EXPECT_EQ(ReadLe16(h + kBlockAlign), 1u);
  EXPECT_EQ(ReadLe16(h + kBitsPerSample), 8u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(h + kDataId), 4), "data");
  EXPECT_EQ(ReadLe32(h + kDataSize), 100u);
}

// The image must hold at least the header, or the range would begin beyond its end.
std::vector<uint8_t> DataOf(const Converted& out) {
  return std::vector<uint8_t>(out.image.begin() + wave_header::kCanonicalSize, out.image.end());
}

// The values pin down division by 256 that truncates towards zero, then an offset of 128. An
// arithmetic shift would fail the first case: -1 >> 8 is -1 and would store 127, where -1 / 256 is
// 0 and stores 128.
TEST(ConvertSamples, ReducesSixteenBitSamplesToEightBits) {
  // Each value in turn, as a mono 16-bit sound converted to 8 bits.
  const struct {
    int sample;
    int stored;
  } cases[] = {{-1, 128}, {-256, 127}, {255, 128}, {256, 129}, {-32768, 0}, {32767, 255}, {0, 128}};
  std::vector<int> samples;
  std::vector<uint8_t> expected;
  for (const auto& c : cases) {
    samples.push_back(c.sample);
    expected.push_back(static_cast<uint8_t>(c.stored));
  }
  const Converted out = Convert(Source(1, 16, 22050, Samples16(samples)), {"-bits", "8"});
  EXPECT_EQ(DataOf(out), expected);
}

// Sixteen-bit means truncate towards zero: -1 - 2 - 2 - 2 = -7, and -7 / 4 gives -1. Eight-bit
// means are taken of the stored unsigned bytes: 10 and 13 give 23 / 2 = 11, where truncating their
// deviations from 128 would give 12.
TEST(ConvertSamples, AveragesGroupsAndChannels) {
  const struct Case {
    const char* name;
    WaveLayout source;
    std::vector<std::string> options;
    // The expected data with their silent rest. Seven 16-bit samples at a quarter of the rate have
    // room for 14 / 4 = 3 bytes: one sample from the first group of four, then one zero byte.
    std::vector<uint8_t> data;
  } cases[] = {
      {"stereo to mono, truncating towards zero", Source(2, 16, 22050, Samples16({-3, 0, 5, 2})),
       {"-channels", "1"}, Samples16({-1, 3})},
      {"a step of 1 copies the samples", Source(1, 8, 11025, Samples8({1, 2, 250})),
       {"-freq", "22050"}, Samples8({1, 2, 250})},
      {"8-bit groups of two", Source(1, 8, 22050, Samples8({10, 13, 200, 255})), {"-freq", "11"},
       Samples8({11, 227})},
      {"16-bit groups of four, truncating towards zero", Source(1, 16, 44100, Samples16({-1, -2, -2, -2})),
       {"-freq", "11"}, Samples16({-1})},
      {"channels mixed before the bits are reduced",
       Source(2, 16, 44100, Samples16({1000, -1000, 3000, 1000, -512, -512, -1536, -512})),
       {"-freq", "22", "-channels", "1", "-bits", "8"}, Samples8({128 + 3, 128 - 3})},
      {"8-bit stereo stays stereo", Source(2, 8, 22050, Samples8({0, 255, 2, 253})),
       {"-freq", "11"}, Samples8({1, 254})},
      {"a data length that is no whole group leaves the rest unused",
       Source(1, 8, 22050, Samples8({10, 20, 30, 40, 99})), {"-freq", "11"}, Samples8({15, 35})},
      {"bytes that no whole frame fills are 8-bit silence",
       Source(2, 8, 22050, Samples8({10, 20, 30, 40, 7, 8, 9})), {"-freq", "11"},
       Samples8({20, 30, 128})},
      {"bytes that no whole frame fills are 16-bit silence",
       Source(1, 16, 44100, Samples16({4, 4, 4, 4, 9, 9, 9})), {"-freq", "11"},
       {4, 0, 0}},
      {"no whole frame at all", Source(1, 16, 44100, Samples16({4, 4, 4})), {"-freq", "11"}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Converted out = Convert(c.source, c.options);
    EXPECT_EQ(out.result, 0);
    EXPECT_EQ(DataOf(out), c.data);
  }
}

TEST(ConvertSamples, KeepsThePitchWhenTheRatesDoNotDivide) {
  // 44100 Hz to 8000 Hz: 441 frames of a ramp give 80 frames, each the mean of 5 frames
  // starting where the exact rate ratio puts it.
  std::vector<int> ramp;
  // A ramp makes the mean reveal its place: five frames from `start` average to the value of the
  // middle one, (start + 2) * 10.
  for (int i = 0; i < 441; ++i) ramp.push_back(i * 10);
  const Converted out = Convert(Source(1, 16, 44100, Samples16(ramp)), {"-freq", "8"});
  ASSERT_EQ(out.rate, 8000u);
  const std::vector<uint8_t> data = DataOf(out);
  ASSERT_EQ(data.size(), 160u);
  for (uint32_t k = 0; k < 80; ++k) {
    SCOPED_TRACE(k);
    // The start comes from the full product each time, so rounding does not add up. Frame 2 begins
    // at 88200 / 8000 = 11, where repeated steps of 5 would reach only 10; frame 79 begins at 435
    // and its group ends at 439, inside the 441 frames.
    const int start = static_cast<int>(k * 44100 / 8000);
    EXPECT_EQ(static_cast<int16_t>(ReadLe16(data.data() + 2 * k)), (start + 2) * 10);
  }
}

TEST(ConvertSamples, KeepsEveryFrameOfASourceSlightlyAboveAStandardRate) {
  // 32000 Hz to 22050 Hz: step 1; frames are picked at the exact ratio up to the data size.
  std::vector<uint8_t> samples;
  // Values wrap after 255; the expectation below casts the source index in the same way, so the
  // comparison still holds for frames 256 and up.
  for (int i = 0; i < 320; ++i) samples.push_back(static_cast<uint8_t>(i));
  const Converted out = Convert(Source(1, 8, 32000, samples), {});
  ASSERT_EQ(out.rate, 22050u);
  const std::vector<uint8_t> data = DataOf(out);
  // 320 * 22050 / 32000 is 220.5, rounded down. Source frames are skipped on the way: output frame
  // 2 takes source frame 2, and output frame 3 takes source frame 4.
  ASSERT_EQ(data.size(), 220u);
  for (uint32_t k = 0; k < data.size(); ++k) {
    EXPECT_EQ(data[k], static_cast<uint8_t>(k * 32000 / 22050)) << k;
  }
}

TEST(ConvertFrames, NeverWritesPastTheDataSize) {
  // A data size smaller than the frames the source would give is filled and not exceeded.
  std::vector<uint8_t> source = Samples16({1, 2, 3, 4, 5, 6, 7, 8});
  // Longer than the size passed below, so that the 0xEE bytes show a write past it. Five bytes
  // hold two 16-bit frames, the fifth byte becomes silence, and the last five must stay 0xEE.
  std::vector<uint8_t> out(6 + 4, 0xEE);
  ConvertFrames(source.data(), 16, {1, 16, 22050}, out.data(), 5, {1, 16, 22050});
  EXPECT_EQ(out, (std::vector<uint8_t>{1, 0, 2, 0, 0, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}));
}

// ---------------------------------------------------------------------------------------------
// Windows: cropping and conversion read the source data window after window; whatever the
// window size, the output is what the plain path over the whole data in memory gives (crop in
// place, then convert all frames at once, one frame at a time).

struct WindowCase {
  const char* name;
  WaveLayout source;
  int level;         // the -volume value, 0 for none
  int milliseconds;  // the -crop value (read only with a level)
  std::vector<std::string> conversion;
  // PlainData does not read options, so this must be the format that `conversion` settles to for
  // this source.
  SampleFormat target;
};

// `count` pseudo-random samples of `bits`, of deviation beyond `quiet_below`, then `tail`
// ones within it, as stored bytes.
std::vector<uint8_t> LoudThenQuiet(uint32_t bits, size_t count, size_t tail, int quiet_below,
                                   uint32_t seed) {
  // Loud deviations run from quiet_below + 1 to the limit in size, quiet ones from -quiet_below to
  // quiet_below. With a nonzero `count`, quiet_below must stay under the limit, or the remainder
  // would divide by zero; the case with 32767 has no loud samples.
  std::vector<uint8_t> bytes;
  uint32_t state = seed;
  auto next = [&] {
    // The generator wraps modulo 2^32, so one seed gives the same samples on each run.
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 8) & 0xFFFF);
  };
  const int limit = bits == 16 ? 32767 : 127;
  for (size_t i = 0; i < count + tail; ++i) {
    int deviation;
    if (i < count) {
      deviation = quiet_below + 1 + next() % (limit - quiet_below);
      if (next() % 2 == 0) deviation = -deviation;
    } else {
      deviation = quiet_below == 0 ? 0 : next() % (2 * quiet_below + 1) - quiet_below;
    }
    if (bits == 16) {
      bytes.push_back(static_cast<uint8_t>(deviation));
      bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(deviation) >> 8));
    } else {
      bytes.push_back(static_cast<uint8_t>(deviation + 128));
    }
  }
  return bytes;
}

// The data the plain path makes of `c`: the quiet end cropped in place, then every frame
// converted in one call.
std::vector<uint8_t> PlainData(const WindowCase& c) {
  // A copy, because CropQuietEnd fades in place and the windowed runs still need the source as it
  // was.
  std::vector<uint8_t> samples = c.source.data;
  const SampleFormat source{c.source.channels, c.source.bits, c.source.rate};
  // Without a level CropAndReport does not read -crop and keeps its default of 100 ms, so the
  // case's own value is passed over here too.
  const int milliseconds = c.level == 0 ? 100 : c.milliseconds;
  // The factors stand in the same order as in CropAndReport, so that both products round and
  // truncate alike.
  const uint64_t fade_bytes = static_cast<uint64_t>(source.bits * 0.125 * source.rate *
                                                    source.channels * milliseconds * 0.001);
  const uint32_t length = static_cast<uint32_t>(samples.size());
  const CropResult crop = CropQuietEnd(samples.data(), length, source.bits, c.level, fade_bytes);
  // The reduction is in bytes and covers whole samples, so an odd length stays odd. The 7555 bytes
  // of exact silence after 777 loud samples lose 2600 samples: 3000 quiet ones less the 400 that
  // the fade takes, which leaves 2355 bytes.
  const uint32_t kept = length - crop.reduction;
  std::vector<uint8_t> data(ConvertedDataSize(source, c.target, kept));
  ConvertFrames(samples.data(), kept, source, data.data(), static_cast<uint32_t>(data.size()),
                c.target, FramePath::OneByOne);
  return data;
}

// For most cases the quiet bound given to LoudThenQuiet equals the threshold of the level: 32768 *
// 2 / 100 = 655 at 16 bits, 128 * 5 / 100 = 6 at 8 bits. The last loud sample is then exactly
// where the scan must stop.
std::vector<WindowCase> WindowCases() {
  WaveLayout odd_position = Source(2, 16, 8000, LoudThenQuiet(16, 301, 2001, 300, 7));
  odd_position.format_size = 17;  // the data begin at offset 45
  return {
      {"stereo 16 to mono 8 at half the rate, a quiet end over many windows",
       Source(2, 16, 44100, LoudThenQuiet(16, 3001, 6001, 655, 1)), 2, 20,
       {"-freq", "22", "-channels", "1", "-bits", "8"}, {1, 8, 22050}},
      {"mono 16 copied, exact silence, an odd data length",
       Source(1, 16, 4000, [] {
         std::vector<uint8_t> bytes = LoudThenQuiet(16, 777, 3000, 0, 2);
         bytes.push_back(0x55);
         return bytes;
       }()),
       0, 0, {}, {1, 16, 4000}},
      {"stereo 8 copied with a level", Source(2, 8, 4000, LoudThenQuiet(8, 1001, 2999, 6, 3)), 5,
       30, {}, {2, 8, 4000}},
      {"mono 8 at 11025 to 8000: groups that do not divide",
       Source(1, 8, 11025, LoudThenQuiet(8, 2003, 1500, 12, 4)), 10, 20, {"-freq", "8"},
       {1, 8, 8000}},
      {"stereo 16 at 44100 to 8000, groups of five",
       Source(2, 16, 44100, LoudThenQuiet(16, 2500, 1201, 3276, 5)), 10, 5, {"-freq", "8"},
       {2, 16, 8000}},
      {"stereo 16 to stereo 8", Source(2, 16, 8000, LoudThenQuiet(16, 999, 1999, 327, 6)), 1, 50,
       {"-bits", "8"}, {2, 8, 8000}},
      {"data at an odd offset, copied", odd_position, 1, 40, {}, {2, 16, 8000}},
      {"level 100: the scan runs to the first sample",
       Source(1, 16, 4000, LoudThenQuiet(16, 0, 4001, 32767, 8)), 100, 300, {}, {1, 16, 4000}},
  };
}

// Runs cropping and conversion over `c` in windows of each of `windows` bytes and compares the
// data with the plain path's.
void ExpectPlainDataInWindows(const WindowCase& c, const std::vector<size_t>& windows) {
  const std::vector<uint8_t> plain = PlainData(c);
  std::vector<std::string> options = c.conversion;
  // Level 0 is expressed by leaving -volume out, since CropAndReport refuses a level below 1.
  if (c.level != 0) {
    options.insert(options.end(), {"-volume", std::to_string(c.level), "-crop",
                                   std::to_string(c.milliseconds)});
  }
  const std::vector<uint8_t> image = BuildWave(c.source);
  const uint32_t data_position = static_cast<uint32_t>(image.size() - c.source.data.size());
  for (const size_t window : windows) {
    SCOPED_TRACE("window of " + std::to_string(window) + " bytes");
    // A fresh context for each window size, because CropAndReport shortens the data length in it
    // and a second run would crop the already cropped data.
    TestCompileContext context(options);
    context.LoadImage(image, data_position, static_cast<uint32_t>(c.source.data.size()),
                      c.source.channels, c.source.bits, c.source.rate);
    // Set before cropping, whose backward scan reads it as well.
    context->window_bytes = window;
    context.OpenOutput();
    // Cropping must come first: it stores the kept length and the fade that the conversion then
    // applies.
    ASSERT_EQ(CropAndReport(context.get()), 0) << context.Reports();
    ASSERT_EQ(ConvertSamples(context.get()), 0) << context.Reports();
    const std::vector<uint8_t> out = context.Output();
    ASSERT_EQ(out.size(), 44 + plain.size());
    EXPECT_EQ(std::vector<uint8_t>(out.begin() + 44, out.end()), plain);
  }
}

TEST(ConvertSamples, WindowsOfAnySizeGiveWhatThePlainPathGives) {
  for (const WindowCase& c : WindowCases()) {
    SCOPED_TRACE(c.name);
    // Odd sizes split samples and frames. At 16 bits the backward scan rounds 3 bytes down to one
    // sample and 7 to three.
    ExpectPlainDataInWindows(c, {3, 7, 64, 1001, 4096, kSampleWindowBytes});
  }
}

TEST(ConvertSamples, OutputsOfMoreThanOneWriteGiveWhatThePlainPathGives) {
  // Megabytes of output from one window, or from windows gathered, go out in several writes.
  const WindowCase cases[] = {
      {"stereo 16 to mono 16: half of each window",
       Source(2, 16, 44100, LoudThenQuiet(16, 1500001, 3001, 655, 10)), 2, 20,
       {"-channels", "1"}, {1, 16, 44100}},
      {"stereo 16 to mono 8 at half the rate: an eighth",
       Source(2, 16, 44100, LoudThenQuiet(16, 2600003, 3001, 655, 11)), 2, 20,
       {"-freq", "22", "-channels", "1", "-bits", "8"}, {1, 8, 22050}},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The middle size holds the first case whole but needs two windows for the second, and its
    // extra 6 bytes keep it from being a whole number of 4-byte frames. The largest holds either
    // source in one window.
    ExpectPlainDataInWindows(c, {kSampleWindowBytes, 3 * 1024 * 1024 + 6, 8 * 1024 * 1024});
  }
}

TEST(ConvertSamples, TheLastAudibleSampleIsFoundOnEitherSideOfAWindowEdge) {
  // Silence with one audible sample at each place in turn, in windows of a few samples: the
  // backward scan must stop at it wherever the window edges fall.
  for (const uint32_t bits : {8u, 16u}) {
    for (uint32_t place = 0; place < 40; ++place) {
      SCOPED_TRACE(std::to_string(bits) + " bits, audible sample " + std::to_string(place));
      // Level 1 and a fade of 2 ms, 2 or 4 samples: a quiet end of more is cut.
      std::vector<uint8_t> data = LoudThenQuiet(bits, 0, 40, 0, 9);
      // Sets the last stored byte of the sample, the high one at 16 bits: place 3 changes byte 7
      // and makes the sample 4096, above the threshold of 327. At 8 bits 200 is a deviation of 72,
      // above the threshold of 1.
      data[(place + 1) * bits / 8 - 1] = bits == 16 ? 0x10 : 200;
      // The fade takes 2 frames of 2 channels, 4 samples at either width. Place 35 leaves 4 quiet
      // samples and nothing is cut; place 34 leaves 5 and one is cut.
      ExpectPlainDataInWindows({"", Source(2, bits, 1000, data), 1, 2, {}, {2, bits, 1000}},
                               {1, 2, 3, 4, 5, 6, 7, 8, 9, 16});
    }
  }
}

}  // namespace
