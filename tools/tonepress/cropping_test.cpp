/*
 * Checks cropping at three depths: the backward count of quiet samples, the cut and fade of a byte
 * buffer in place, and the step that reads the options, shortens the context's data length and
 * prints the statistics. Expected numbers are worked out by hand or, for the vector scan, taken
 * from a plain loop over the same samples. The tests of the whole step load a WAVE image built in
 * memory into a context and compare the captured reports. QuietMode outlives a single test, so the
 * code that changes it puts the old value back.
 */
#include "tools/tonepress/cropping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/bytes/little_endian.h"
#include "tools/tonepress/testing/compile_context.h"
#include "tools/tonepress/testing/wave_builder.h"

namespace {

std::vector<int> Read16(const std::vector<uint8_t>& bytes) {
  std::vector<int> values;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    // The cast to a signed type restores negative values: without it a stored -983 would come back
    // as 64553.
    values.push_back(static_cast<int16_t>(ReadLe16(bytes.data() + i)));
  }
  return values;
}

TEST(CropQuietEnd, CutsAndFadesTheQuietTail) {
  // 16-bit mono 11025 Hz, level 3, 2 ms: threshold 983, fade 44 bytes.
  std::vector<int> values = {5000, -20000};
  values.insert(values.end(), 100, -983);  // quiet, right at the threshold
  std::vector<uint8_t> bytes = Samples16(values);

  const CropResult result = CropQuietEnd(bytes.data(), static_cast<uint32_t>(bytes.size()), 16, 3, 44);
  // The 44 fade bytes hold 22 samples, so 100 - 22 = 78 quiet samples go, which are 156 bytes;
  // samples 0 to 23 are kept.
  EXPECT_EQ(result.quiet_samples, 100u);
  EXPECT_EQ(result.cut_samples, 78u);
  EXPECT_EQ(result.faded_samples, 22u);
  EXPECT_EQ(result.reduction, 156u);

  const std::vector<int> faded = Read16(bytes);
  EXPECT_EQ(faded[0], 5000);
  // The zone starts at the last audible sample, which keeps its value.
  EXPECT_EQ(faded[1], -20000);
  // Sample i of the zone is scaled by (22 - i) / 22 and truncated toward zero: i = 1 gives -983 *
  // 21 / 22 = -938, and i = 21 gives -44.
  for (int i = 1; i < 22; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(faded[1 + i], static_cast<int>(-983 * ((22.0 - i) / 22)));
  }
  // The sample after the zone is the last one kept and is not changed; the cut ones neither.
  EXPECT_EQ(faded[23], -983);
  EXPECT_EQ(faded[101], -983);
}

struct ScanCase {
  const char* name;
  uint32_t bits;
  int level;
  std::vector<uint8_t> samples;
  // The expected quiet_samples. The first sample is left out even when it is quiet, so four quiet
  // samples at level 100 give 3 and a single one gives 0.
  uint32_t quiet;
};

TEST(CropQuietEnd, FindsTheQuietRunByThreshold) {
  // The levels become whole deviations by rounding down: 5 percent of 128 is 6.4, so 8-bit values
  // from 122 to 134 are quiet, and 3 percent of 32768 is 983.04, so 983 is the last quiet
  // deviation.
  const ScanCase cases[] = {
      {"level 0: only exact zeros are quiet", 16, 0, Samples16({7, 0, 0, 0}), 3},
      {"level 0: a 1 stops the scan", 16, 0, Samples16({0, 0, 1, 0}), 1},
      {"level 0: a -1 stops the scan", 16, 0, Samples16({0, -1, 0, 0}), 2},
      {"level 100: everything is quiet, the scan stops at the first sample", 16, 100,
       Samples16({32767, -32768, 12, 0}), 3},
      {"8-bit level 5: 122 and 134 are quiet", 8, 5, Samples8({200, 122, 134, 128}), 3},
      {"8-bit level 5: 121 is not", 8, 5, Samples8({128, 121, 128}), 1},
      {"8-bit level 5: 135 is not", 8, 5, Samples8({128, 128, 135}), 0},
      {"16-bit level 3: 983 is quiet, 984 is not", 16, 3, Samples16({0, 984, 983, -983}), 2},
      {"a single sample has nothing after it", 16, 0, Samples16({0}), 0},
      {"no whole sample", 16, 0, Samples8({0}), 0},
      {"no data", 8, 0, {}, 0},
  };
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes = c.samples;
    const CropResult result = CropQuietEnd(bytes.data(), static_cast<uint32_t>(bytes.size()),
                                           c.bits, c.level, 1000);
    EXPECT_EQ(result.quiet_samples, c.quiet);
    EXPECT_EQ(result.reduction, 0u);
    EXPECT_EQ(bytes, c.samples) << "a tail within the fade length stays as it is";
  }
}

TEST(CropQuietEnd, CountsSamplesFromTheStartOfOddLengthData) {
  // Three whole 16-bit samples and a stray byte: the stray byte is no sample of its own.
  std::vector<uint8_t> bytes = Samples16({3000, 0, 0});
  bytes.push_back(0x40);
  // Counting back from the end would pair the last zero byte with the stray 0x40 and read 16384, a
  // loud sample, so no quiet run would be found.
  const CropResult result = CropQuietEnd(bytes.data(), 7, 16, 0, 0);
  EXPECT_EQ(result.quiet_samples, 2u);
  EXPECT_EQ(result.cut_samples, 2u);
  EXPECT_EQ(result.reduction, 4u);
}

TEST(CropQuietEnd, FadesEightBitSamplesAroundTheirMidpoint) {
  // Level 10: threshold 12. Fade 1 byte of a 4-sample quiet run: cut 3, fade 1.
  std::vector<uint8_t> bytes = Samples8({20, 250, 130, 126, 139, 118});
  // With one byte kept the zone is a single sample, the audible 250 itself, whose factor is 1;
  // hence the whole buffer comes back unchanged.
  const CropResult result = CropQuietEnd(bytes.data(), 6, 8, 10, 1);
  EXPECT_EQ(result.quiet_samples, 4u);
  EXPECT_EQ(result.cut_samples, 3u);
  EXPECT_EQ(result.faded_samples, 1u);
  EXPECT_EQ(bytes, Samples8({20, 250, 130, 126, 139, 118}));

  // Two bytes kept: cut 2, a zone of 2 from the last audible sample, which keeps its value.
  bytes = Samples8({20, 250, 138, 121, 139, 118});
  const CropResult wider = CropQuietEnd(bytes.data(), 6, 8, 10, 2);
  EXPECT_EQ(wider.faded_samples, 2u);
  EXPECT_EQ(bytes[1], 250);
  EXPECT_EQ(bytes[2], 128 + 10 / 2) << "deviation 10 times 1/2";
  EXPECT_EQ(bytes[3], 121) << "the last kept sample is not changed";
}

TEST(CropQuietEnd, MayCutAStereoSoundByAnOddNumberOfSamples) {
  std::vector<uint8_t> bytes = Samples16({9000, 9000, 0, 0, 0});
  // Three quiet samples less the one that two fade bytes keep give a cut of 2. Three samples
  // remain, one and a half stereo frames.
  const CropResult result = CropQuietEnd(bytes.data(), 10, 16, 0, 2);
  EXPECT_EQ(result.cut_samples, 2u);
  EXPECT_EQ(result.reduction, 4u);
}

// Runs CropAndReport over a 16-bit mono 1000 Hz sound: one audible sample, then zeros.
struct ReportRun {
  int result;
  std::string reports;
  uint32_t data_length;
};

// The image is built from 16-bit samples whatever `bits` says; `bits` only reaches the context's
// format, which lets a test present a width the step refuses.
ReportRun RunCrop(const std::vector<std::string>& options, int quiet, uint32_t zeros,
                  uint32_t bits = 16, uint32_t rate = 1000) {
  WaveLayout layout;
  layout.rate = rate;
  std::vector<int> values(zeros + 1, 0);
  values[0] = 12345;
  layout.data = Samples16(values);
  const std::vector<uint8_t> image = BuildWave(layout);

  TestCompileContext context(options);
  context.LoadImage(image, 44, static_cast<uint32_t>(layout.data.size()), 1, bits, rate);
  const int saved = QuietMode;
  QuietMode = quiet;
  const int result = CropAndReport(context.get());
  QuietMode = saved;
  return {result, context.Reports(), context->data_length};
}

const char kVolumeNote[] =
    "Note: you can use \"-volume\" to specify an audibility level in % of the maximum volume for "
    "auto cropping\n";
const char kCropNote[] =
    "Note: you can use \"-crop\" to specify a cropping aggressivity (in milliseconds after going "
    "below audibility)\n";

// The quiet end counted one sample at a time from the last: the reference of QuietTail.
uint32_t PlainQuietTail(const std::vector<int>& deviations, int32_t threshold) {
  // The count includes the first sample when all are quiet, as QuietTail promises, whereas
  // CropQuietEnd stops at that sample.
  uint32_t quiet = 0;
  for (size_t i = deviations.size(); i > 0; --i, ++quiet) {
    if (deviations[i - 1] < -threshold || deviations[i - 1] > threshold) break;
  }
  return quiet;
}

TEST(QuietTail, CountsWhatASampleBySampleScanCounts) {
  // Quiet samples (every deviation up to the threshold, both signs) with one loud sample just
  // beyond it at each place in turn, over lengths that end inside and at the edge of the runs
  // judged at once; at the thresholds of the lowest, a middle and the highest levels.
  for (const uint32_t bits : {8u, 16u}) {
    for (const int level : {0, 1, 2, 50, 99, 100}) {
      const int32_t threshold = QuietThreshold(bits, level);
      const int32_t lowest = bits == 16 ? -32768 : -128;
      const int32_t highest = bits == 16 ? 32767 : 127;
      for (const uint32_t count : {0u, 1u, 63u, 64u, 127u, 128u, 129u, 256u, 600u, 1000u}) {
        std::vector<int> quiet(count);
        uint32_t state = count * 31 + bits + static_cast<uint32_t>(level);
        for (int& d : quiet) {
          state = state * 1103515245u + 12345u;
          // The remainder lies in 0 to 2 * threshold, so the deviation lies in -threshold to
          // +threshold. The seed depends only on the case, which makes a failure repeatable.
          d = static_cast<int>((state >> 8) % (2 * static_cast<uint32_t>(threshold) + 1)) -
              threshold;
          // At level 100 the threshold reaches past the highest sample value, so the deviation is
          // held to what a sample can store.
          d = std::max(lowest, std::min(highest, d));
        }
        // Single steps cover the first places and the last 300, steps of 37 the middle. The loop
        // still lands on `count` itself, where no loud sample is placed and the whole run must be
        // quiet.
        for (uint32_t place = 0; place <= count; place += (place < 10 || count - place < 300) ? 1 : 37) {
          std::vector<int> deviations = quiet;
          // Just beyond the threshold, above or below by turns, where a sample can be (at
          // level 100 none is loud).
          const int32_t above = threshold + 1;
          const int32_t below = -threshold - 1;
          if (place < count && (above <= highest || below >= lowest)) {
            // Even places go above the threshold and odd ones below it, each switching to the
            // other side when its own does not fit the sample range.
            const bool up = place % 2 == 0 ? above <= highest : below < lowest;
            deviations[place] = up ? above : below;
          }
          std::vector<uint8_t> bytes;
          for (const int d : deviations) {
            if (bits == 16) {
              bytes.push_back(static_cast<uint8_t>(d));
              bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(d) >> 8));
            } else {
              bytes.push_back(static_cast<uint8_t>(d + 128));
            }
          }
          for (const VectorUnit unit : {VectorUnit::Widest, VectorUnit::Avx512, VectorUnit::Sse2}) {
            // A processor without AVX-512 skips that unit; the other units are still compared with
            // the plain count.
            if (!HasVectorUnit(unit)) continue;
            ASSERT_EQ(QuietTail(bytes.data(), count, bits, threshold, unit),
                      PlainQuietTail(deviations, threshold))
                << bits << " bits, level " << level << ", " << count << " samples, loud at "
                << place << ", unit " << static_cast<int>(unit);
          }
        }
      }
    }
  }
}

TEST(CropAndReport, ReadsItsOptionsAndReportsTheirFaults) {
  // `reports_begin` is only compared as a prefix when the step succeeds, since statistics follow
  // it. After a fault it must be the whole report.
  struct Case {
    const char* name;
    std::vector<std::string> options;
    int result;
    std::string reports_begin;
  } cases[] = {
      {"no -volume: the note, level 0", {}, 0, kVolumeNote},
      {"-volume without -crop: the crop note", {"-volume", "5"}, 0, kCropNote},
      {"-volume and -crop: no note", {"-volume", "5", "-crop", "10"}, 0, "Total data size:"},
      {"-crop alone is not read", {"-crop", "junk"}, 0, kVolumeNote},
      {"a value beginning with - is absent", {"-volume", "-5"}, 0, kVolumeNote},
      {"level 0", {"-volume", "0"}, 1, "Invalid audibility level option: '0'\n"},
      {"level 101", {"-volume", "101"}, 1, "Invalid audibility level option: '101'\n"},
      {"level not a number", {"-volume", "loud"}, 1, "Invalid audibility level option: 'loud'\n"},
      {"level with trailing text", {"-volume", " 7%", "-crop", "2"}, 0, "Total data size:"},
      {"crop 1", {"-volume", "5", "-crop", "1"}, 1, "Invalid cropping aggressivity option: '1'\n"},
      {"crop 10001", {"-volume", "5", "-crop", "10001"}, 1,
       "Invalid cropping aggressivity option: '10001'\n"},
      {"crop 10000", {"-volume", "5", "-crop", "10000"}, 0, "Total data size:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ReportRun run = RunCrop(c.options, 0, 10);
    EXPECT_EQ(run.result, c.result);
    EXPECT_EQ(run.reports.substr(0, c.reports_begin.size()), c.reports_begin) << run.reports;
    if (c.result == 1) {
      EXPECT_EQ(run.reports, c.reports_begin);
    }
  }
}

TEST(CropAndReport, RefusesSourcesOfOtherWidths) {
  // Both options are given, so no note comes before the message.
  const ReportRun run = RunCrop({"-volume", "5", "-crop", "10"}, 0, 10, 4);
  EXPECT_EQ(run.result, 1);
  EXPECT_EQ(run.reports, "Invalid number of bits per sample: 4\n");
}

TEST(CropAndReport, KeepsTheFadeTimeOfATrailingSilence) {
  // 1000 Hz 16-bit mono: 100 ms are 200 bytes. 500 zeros after the audible sample.
  const ReportRun run = RunCrop({}, 0, 500);
  EXPECT_EQ(run.result, 0);
  // The audible sample takes 2 bytes and the fade 200, so 800 of the 1002 bytes go, 79.8 percent.
  EXPECT_EQ(run.data_length, 2u + 200u);
  EXPECT_EQ(run.reports, std::string(kVolumeNote) +
                             "Total data size:     1002 bytes\n"
                             "Size-reduction by:    800 bytes\n"
                             "Size reduced by:   79.8%\n");

  // -crop 2 with a level: 2 ms are 4 bytes.
  const ReportRun short_fade = RunCrop({"-volume", "1", "-crop", "2"}, 0, 500);
  EXPECT_EQ(short_fade.data_length, 2u + 4u);
}

TEST(CropAndReport, PrintsOneLineWhenQuiet) {
  // 44100 Hz 16-bit mono, 1024 data bytes, nothing cut (the last sample is audible).
  WaveLayout layout;
  layout.rate = 44100;
  std::vector<int> values(512, 0);
  values.back() = 999;
  layout.data = Samples16(values);
  TestCompileContext context;
  context.LoadImage(BuildWave(layout), 44, 1024, 1, 16, 44100);
  const int saved = QuietMode;
  QuietMode = 1;
  EXPECT_EQ(CropAndReport(context.get()), 0);
  QuietMode = saved;
  EXPECT_EQ(context.Reports(), std::string(kVolumeNote) +
                                   "  44.1kHz, 16 bit, mono / 1.0Kb (reduced by 0.0%)\n");
}

TEST(CropAndReport, ReportsNoReductionForEmptyData) {
  for (int quiet : {0, 1}) {
    SCOPED_TRACE(quiet);
    TestCompileContext context({"-volume", "3", "-crop", "5"});
    // The context is told 8-bit stereo at 11025 Hz, and the report follows that rather than the
    // built image. With a length of 0 the share removed has no divisor, and 0.0 is expected.
    context.LoadImage(BuildWave(WaveLayout{}), 44, 0, 2, 8, 11025);
    const int saved = QuietMode;
    QuietMode = quiet;
    EXPECT_EQ(CropAndReport(context.get()), 0);
    QuietMode = saved;
    const std::string expected =
        quiet ? "  11.0kHz, 8 bit, stereo / 0.0Kb (reduced by 0.0%)\n"
              : "Total data size:        0 bytes\nSize-reduction by:      0 bytes\n"
                "Size reduced by:    0.0%\n";
    EXPECT_EQ(context.Reports(), expected);
  }
}

}  // namespace
