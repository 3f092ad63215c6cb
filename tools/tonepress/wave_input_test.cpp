/*
 * Tests the WAVE parser on images built in memory, then the header check, the load and the
 * sample-reading steps on real files and a pipe. The parser tests build a layout, turn it into
 * bytes, sometimes damage those bytes, and compare the parsed fields with worked-out values. The
 * input tests share a run record: the file is written to a temporary directory and opened, the
 * header is checked, and the load follows only if that check passed. Failures there are judged by
 * return code and by the exact report text. The last test truncates the file between the load and
 * the step that reads its samples.
 */
#include "tools/tonepress/wave_input.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>
#endif

#include <cstring>
#include <filesystem>
#include <functional>
#include <system_error>

#include "platform/bytes/little_endian.h"
#include "platform/testing/temp_dir.h"
#include "tools/tonepress/conversion.h"
#include "tools/tonepress/cropping.h"
#include "tools/tonepress/testing/compile_context.h"
#include "tools/tonepress/testing/wave_builder.h"
#include "tools/tonepress/wave_header.h"

namespace {

using namespace wave_header;

// Overwrites four bytes in place and never grows the image, so offset + 4 must not exceed its
// size.
void Poke32(std::vector<uint8_t>* image, size_t offset, uint32_t value) {
  WriteLe32(image->data() + offset, value);
}

// Parses an exact-size copy so that a read past the image is caught by the sanitizers.
int Parse(const std::vector<uint8_t>& image, WaveFormat* format) {
  std::vector<uint8_t> exact(image);
  return ParseWave(exact.data(), exact.size(), format);
}

// Eight samples of two bytes give the 16 data bytes that most cases below expect, behind a 44-byte
// header: 12 bytes of RIFF header, 24 of format chunk and 8 of data chunk header.
WaveLayout Mono16(size_t samples = 8) {
  WaveLayout layout;
  layout.data = Samples16(std::vector<int>(samples, 100));
  return layout;
}

// One layout and the fields expected from it. Each case builds its own image, so a change to one
// layout cannot leak into another.
struct AcceptedCase {
  const char* name;
  std::function<std::vector<uint8_t>()> build;
  uint32_t data_position;
  uint32_t data_length;
  uint32_t channels;
  uint32_t bits;
  uint32_t rate;
};

TEST(ParseWave, AcceptsWellFormedAndTolerablyOddFiles) {
  const AcceptedCase cases[] = {
      {"plain 16-bit mono", [] { return BuildWave(Mono16()); }, 44, 16, 1, 16, 22050},
      {"bits come from the byte rate, not the stored field",
       [] {
         WaveLayout layout = Mono16();
         // 22050 bytes per second at 22050 mono samples per second is one byte per sample, so 8
         // bits are expected although the layout is still a 16-bit one.
         layout.byte_rate = 22050;
         return BuildWave(layout);
       },
       44, 16, 1, 8, 22050},
      {"stereo 8-bit 11025",
       [] {
         WaveLayout layout;
         layout.channels = 2;
         layout.bits = 8;
         layout.rate = 11025;
         layout.data = Samples8({1, 2, 3, 4, 5, 6});
         return BuildWave(layout);
       },
       44, 6, 2, 8, 11025},
      {"an 18-byte format chunk starts the walk at 38",
       [] {
         WaveLayout layout = Mono16();
         // The format chunk's contents start at offset 20, so 18 bytes end at 38; the 8-byte data
         // chunk header then puts the first sample byte at 46.
         layout.format_size = 18;
         return BuildWave(layout);
       },
       46, 16, 1, 16, 22050},
      {"fact and LIST chunks before the data are skipped",
       [] {
         WaveLayout layout = Mono16();
         // Each skipped chunk costs its 8-byte header plus its contents: 8 + 4 for "fact" and 8 +
         // 10 for "LIST", which moves the data from 44 to 74.
         layout.chunks = {{"fact", {1, 0, 0, 0}}, {"LIST", std::vector<uint8_t>(10, 'x')}};
         return BuildWave(layout);
       },
       44 + 12 + 18, 16, 1, 16, 22050},
      {"an odd-sized chunk is followed by its pad byte",
       [] {
         WaveLayout layout = Mono16();
         // 33 bytes of contents occupy 34 in the file, so the data start at 44 + 8 + 34 = 86. A
         // walk that ignored the pad byte would look for the next chunk header one byte early.
         layout.chunks = {{"LIST", std::vector<uint8_t>(33, 'x')}};
         return BuildWave(layout);
       },
       44 + 8 + 34, 16, 1, 16, 22050},
      {"data size 0 takes the room the RIFF size leaves",
       [] {
         WaveLayout layout = Mono16();
         layout.data_size = 0;
         // The RIFF size counts what follows its own field. Here 36 of it goes to the "WAVE" id
         // (4), the format chunk (24) and the data chunk header (8), leaving room for 10 data
         // bytes although 16 are present.
         layout.riff_size = 36 + 10;
         return BuildWave(layout);
       },
       44, 10, 1, 16, 22050},
      {"data size beyond that room takes the room",
       [] {
         WaveLayout layout = Mono16();
         layout.data_size = 1000;
         layout.riff_size = 36 + 12;
         return BuildWave(layout);
       },
       44, 12, 1, 16, 22050},
      {"data never reach past the image",
       [] {
         WaveLayout layout = Mono16();
         layout.data_size = 1000;
         // Both size fields promise more than exists: the RIFF size leaves room for 4964 bytes and
         // the data chunk claims 1000, but 16 bytes remain in the image, so 16 is the answer.
         layout.riff_size = 5000;
         return BuildWave(layout);
       },
       44, 16, 1, 16, 22050},
      {"a RIFF size too small for any room wraps and the image bounds the data",
       [] {
         WaveLayout layout = Mono16();
         layout.data_size = 2;
         // Taking the 36 header bytes from 0 in unsigned 32-bit arithmetic gives a huge room
         // instead of a negative one. The expected length is the 16 bytes present, not the stored
         // 2.
         layout.riff_size = 0;
         return BuildWave(layout);
       },
       44, 16, 1, 16, 22050},
      {"a compressed format yields whatever the byte rate gives",
       [] {
         WaveLayout layout = Mono16();
         layout.format_tag = 2;
         // 11155 * 8 / 22050 is about 4.05, and the expected bit count is the whole part, 4. The
         // parser accepts such a file; whether it is PCM is decided separately.
         layout.byte_rate = 11155;
         return BuildWave(layout);
       },
       44, 16, 1, 4, 22050},
  };
  for (const AcceptedCase& c : cases) {
    SCOPED_TRACE(c.name);
    WaveFormat format;
    // A rejected image ends the whole test here, since its fields would mean nothing; wrong fields
    // in an accepted one are reported and the next case still runs. The trace above names the case
    // in either message.
    ASSERT_EQ(Parse(c.build(), &format), 0);
    EXPECT_EQ(format.data_position, c.data_position);
    EXPECT_EQ(format.data_length, c.data_length);
    EXPECT_EQ(format.channels, c.channels);
    EXPECT_EQ(format.bits_per_sample, c.bits);
    EXPECT_EQ(format.rate, c.rate);
  }
}

// The size field of the "fact" chunk that the rejected images below have right after the
// format chunk.
constexpr size_t kFactSize = kFormatFields + kPlainFormatSize + kChunkSize;

// One way to turn an acceptable image into an unacceptable one. The function changes the bytes in
// place, and may also shorten the image.
struct RejectedCase {
  const char* name;
  std::function<void(std::vector<uint8_t>*)> spoil;
};

TEST(ParseWave, RejectsWhatIsNotAnAcceptableWaveFile) {
  // The chunk sizes are set against the 88-byte image built in the loop. The "fact" contents start
  // at 44, so a size of 44 ends exactly at 88 and leaves no room for another chunk header. Size 0
  // is refused for a chunk being skipped, whereas a data chunk of size 0 is accepted in the test
  // above. Cutting the image to 64 bytes removes everything from the data chunk header on.
  const RejectedCase cases[] = {
      {"RIFX", [](auto* image) { (*image)[kRiffId + 3] = 'X'; }},
      {"no WAVE form", [](auto* image) { (*image)[kWaveId] = 'A'; }},
      {"first chunk is not fmt", [](auto* image) { (*image)[kFormatId] = 'F'; }},
      {"format chunk of 15 bytes", [](auto* image) { Poke32(image, kFormatSize, 15); }},
      {"three channels", [](auto* image) { (*image)[kChannels] = 3; }},
      {"no channels", [](auto* image) { (*image)[kChannels] = 0; }},
      {"rate 0", [](auto* image) { Poke32(image, kRate, 0); }},
      {"byte rate 0", [](auto* image) { Poke32(image, kByteRate, 0); }},
      {"a chunk of size 0", [](auto* image) { Poke32(image, kFactSize, 0); }},
      {"a chunk larger than the image",
       [](auto* image) { Poke32(image, kFactSize, 4000000000u); }},
      {"a chunk reaching exactly to the end", [](auto* image) { Poke32(image, kFactSize, 44); }},
      {"a format size that points past the image",
       [](auto* image) { Poke32(image, kFormatSize, 900); }},
      {"no data chunk", [](auto* image) { image->resize(36 + 8 + 20); }},
  };
  for (const RejectedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A "fact" chunk of 20 bytes at offset 36, then the data chunk at offset 64.
    WaveLayout layout = Mono16();
    layout.chunks = {{"fact", std::vector<uint8_t>(20, 0)}};
    std::vector<uint8_t> image = BuildWave(layout);
    c.spoil(&image);
    WaveFormat format;
    // The field defaults to 0, so without a different starting value the check below could not
    // tell a parser that clears its output from one that leaves it alone. The expected 0 also
    // holds for the three-channel image: a rejected count is not handed out.
    format.channels = 77;
    EXPECT_EQ(Parse(image, &format), 1);
    EXPECT_EQ(format.channels, 0u) << "outputs are zeroed on entry";
  }
}

TEST(ParseWave, NeverReadsPastAnyPrefixOfAFile) {
  // The layout has an 18-byte format chunk and an odd-sized chunk, so cuts fall inside every kind
  // of header and in the padding. The data start at 20 + 18 + 8 + 8 + 8 = 62 and the file is 70
  // bytes long.
  WaveLayout layout = Mono16(4);
  layout.format_size = 18;
  layout.chunks = {{"LIST", std::vector<uint8_t>(7, 'x')}};
  const std::vector<uint8_t> image = BuildWave(layout);
  for (size_t length = 0; length < image.size(); ++length) {
    SCOPED_TRACE(length);
    // The prefix is a vector of its own rather than a pointer into the full image, so a read
    // beyond the cut leaves the allocation and can be detected. At length 0 its data pointer may
    // be null.
    std::vector<uint8_t> prefix(image.begin(), image.begin() + length);
    WaveFormat format;
    const int result = ParseWave(prefix.data(), prefix.size(), &format);
    if (result == 0) {
      // Only a cut inside the data leaves a WAVE file, with the data cut at the end.
      EXPECT_GE(length, format.data_position);
      EXPECT_EQ(format.data_position + format.data_length, length);
    }
  }
}

TEST(ParseWave, AFileHeadAcceptsADataChunkBeyondWhatWasRead) {
  WaveLayout layout = Mono16();
  layout.chunks = {{"LIST", std::vector<uint8_t>(2000, 'x')}};
  const std::vector<uint8_t> file = BuildWave(layout);
  // The "LIST" chunk ends at 44 + 2000 = 2044, far beyond these 512 bytes but inside the 2068-byte
  // file. That is the situation in which the parser accepts a file on its format chunk alone.
  std::vector<uint8_t> head(file.begin(), file.begin() + 512);

  WaveFormat format;
  ASSERT_EQ(ParseWave(head.data(), head.size(), &format, file.size()), 0);
  EXPECT_EQ(format.channels, 1u);
  EXPECT_EQ(format.bits_per_sample, 16u);
  EXPECT_EQ(format.data_length, 0u);
  // Read as a whole image, the same head is not a WAVE file...
  EXPECT_EQ(ParseWave(head.data(), head.size(), &format), 1);
  // ...and a chunk that reaches past the whole file is refused in the head too.
  Poke32(&head, kFormatFields + kPlainFormatSize + kChunkSize, 5000);
  // The enlarged chunk would end at 44 + 5000 = 5044, past the 2068 bytes of the file.
  EXPECT_EQ(ParseWave(head.data(), head.size(), &format, file.size()), 1);
}

WaveLayout WithTag(uint16_t tag) {
  WaveLayout layout = Mono16();
  layout.format_tag = tag;
  return layout;
}

// The default of 40 bytes is the smallest format chunk from which the parser takes a sub-format;
// the cases pass 39 and 18 to fall short of it and 48 to exceed it.
WaveLayout Extensible(const std::vector<uint8_t>& sub_format, uint32_t format_size = 40) {
  WaveLayout layout = Mono16();
  MakeExtensible(&layout, sub_format, format_size);
  return layout;
}

// The parser reports the format as stored and leaves the verdict to its caller.
TEST(ParseWave, ReportsTheFormatTagAndWhetherTheExtensibleSubFormatIsPcm) {
  WaveLayout tag_one_with_guid = Extensible(PcmSubFormat());
  // The tag is overwritten after the extensible fields are in place, leaving a PCM sub-format in a
  // chunk whose tag does not announce one. The parser must then leave the sub-format flag false.
  tag_one_with_guid.format_tag = kPcmTag;
  const struct Case {
    const char* name;
    WaveLayout layout;
    uint16_t tag;
    bool pcm_sub_format;
  } cases[] = {
      {"PCM", Mono16(), 1, false},
      {"mu-law", WithTag(7), 7, false},
      {"extensible PCM", Extensible(PcmSubFormat()), 0xFFFE, true},
      {"extensible PCM with a longer format chunk", Extensible(PcmSubFormat(), 48), 0xFFFE, true},
      {"extensible floating point", Extensible(FloatSubFormat()), 0xFFFE, false},
      {"extensible, format chunk one byte short of the sub-format", Extensible(PcmSubFormat(), 39),
       0xFFFE, false},
      {"extensible, only the 18-byte format chunk", Extensible(PcmSubFormat(), 18), 0xFFFE,
       false},
      {"the PCM sub-format under tag 1 is no extensible format", tag_one_with_guid, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WaveFormat format;
    ASSERT_EQ(Parse(BuildWave(c.layout), &format), 0);
    EXPECT_EQ(format.format_tag, c.tag);
    EXPECT_EQ(format.pcm_sub_format, c.pcm_sub_format);
    // Either condition is enough: plain PCM passes with the flag false, and extensible PCM passes
    // by the flag although its tag is 0xFFFE.
    EXPECT_EQ(IsPcm(format), c.tag == 1 || c.pcm_sub_format);
  }
}

// Runs the header check and the load on a file with the given contents.
struct InputRun {
  // -1 marks a step that did not run, distinct from the 0 and 1 the steps return.
  int header = -1;
  int load = -1;
  std::string reports;
  // Members are destroyed in reverse order of declaration, so this one must stay ahead of the
  // context.
  TempDir dir;  // removed after the context has closed the file (Windows keeps an open one)
  TestCompileContext context;
};

// Results go through the pointer because the fatal assertion inside needs a function returning
// void. If the file cannot be opened, only this function returns; the caller goes on and sees both
// results still at -1.
void CheckAndLoad(const std::vector<uint8_t>& bytes, InputRun* run) {
  run->dir.Write("in.wav", bytes);
  run->context->input_name = "in.wav";
  run->context->input = std::fopen(run->dir.At("in.wav").c_str(), "rb");
  ASSERT_NE(run->context->input, nullptr);
  run->header = CheckWaveHeader(run->context.get());
  if (run->header == 0) run->load = LoadWaveFile(run->context.get());
  run->reports = run->context.Reports();
}

TEST(WaveInput, LoadsASoundWithALongChunkBeforeItsData) {
  WaveLayout layout = Mono16(3);
  // 3001 bytes and a pad byte push the data to 3054, beyond the 512 bytes the header check looks
  // at. That check can therefore pass on the format chunk alone, and the load has to find the data
  // itself.
  layout.chunks = {{"bext", std::vector<uint8_t>(3001, 'b')}};
  const std::vector<uint8_t> bytes = BuildWave(layout);
  InputRun run;
  CheckAndLoad(bytes, &run);
  EXPECT_EQ(run.header, 0);
  EXPECT_EQ(run.load, 0);
  EXPECT_EQ(run.reports, "");
  EXPECT_EQ(run.context->input_file_size, bytes.size());
  EXPECT_EQ(run.context->data_position, 44u + 8 + 3002);
  EXPECT_EQ(run.context->data_length, 6u);
  EXPECT_EQ(run.context->source_bits, 16u);
}

TEST(WaveInput, ReportsWhatIsWrongWithTheInput) {
  WaveLayout bad_chunk = Mono16();
  bad_chunk.chunks = {{"bext", std::vector<uint8_t>(3000, 'b')}};
  std::vector<uint8_t> broken_beyond_head = BuildWave(bad_chunk);
  // Beyond the first 512 bytes, the data chunk becomes another chunk of size 0.
  broken_beyond_head[36 + 8 + 3000] = 'j';
  // The header check still passes, since the "bext" chunk ends at 3044, inside the file. The load
  // walks on to the altered chunk and refuses its size of 0. Its message has a colon after "WAVE
  // file" and the header check's has none, so the text shows which step objected.
  Poke32(&broken_beyond_head, 36 + 8 + 3000 + 4, 0);

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int header;
    int load;
    const char* reports;
  } cases[] = {
      {"empty file", {}, 1, -1, "Cannot read input header from \"in.wav\": No data available\n"},
      {"text file", std::vector<uint8_t>(100, 'a'), 1, -1,
       "input file is not a WAVE file \"in.wav\"\n"},
      {"fault beyond the first 512 bytes", broken_beyond_head, 0, 1,
       "input file is not a WAVE file: \"in.wav\"\n"},
      // Only the load judges the format: a streamed sound of any format is copied as it is.
      {"mu-law", BuildWave(WithTag(7)), 0, 1,
       "input file \"in.wav\" is not PCM audio (format tag 0x0007)\n"},
      {"A-law", BuildWave(WithTag(6)), 0, 1,
       "input file \"in.wav\" is not PCM audio (format tag 0x0006)\n"},
      {"floating point", BuildWave(WithTag(3)), 0, 1,
       "input file \"in.wav\" is not PCM audio (format tag 0x0003)\n"},
      {"extensible floating point", BuildWave(Extensible(FloatSubFormat())), 0, 1,
       "input file \"in.wav\" is not PCM audio (format tag 0xFFFE)\n"},
      {"extensible without its sub-format", BuildWave(Extensible(PcmSubFormat(), 22)), 0, 1,
       "input file \"in.wav\" is not PCM audio (format tag 0xFFFE)\n"},
      {"extensible PCM loads", BuildWave(Extensible(PcmSubFormat())), 0, 0, ""},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputRun run;
    CheckAndLoad(c.bytes, &run);
    EXPECT_EQ(run.header, c.header);
    EXPECT_EQ(run.load, c.load);
    EXPECT_EQ(run.reports, c.reports);
  }
}

#ifndef _WIN32
// Pipes are a POSIX case.

TEST(WaveInput, ReportsAnInputThatCannotSeek) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  TestCompileContext context;
  context->input_name = "pipe.wav";
  context->input = fdopen(fds[0], "rb");
  // With no writer left, a read from the pipe would meet end of file at once instead of blocking
  // the test. The failure expected is the seek, which a pipe refuses with ESPIPE.
  close(fds[1]);
  EXPECT_EQ(CheckWaveHeader(context.get()), 1);
  EXPECT_EQ(context.Reports(),
            std::string("Cannot seek in input file \"pipe.wav\": ") + std::strerror(ESPIPE) + "\n");
}

#endif

TEST(WaveInput, ReportsAnInputCutShortAfterItWasLoaded) {
  // Another process may truncate the input while it is compiled: the steps that read the
  // sample data report it instead of crashing.
  WaveLayout layout = Mono16(200000);
  TempDir dir;
  dir.Write("in.wav", BuildWave(layout));
  // Each step gets a fresh context and a fresh load, so the reports compared below come from that
  // step alone.
  for (int step = 0; step < 2; ++step) {
    SCOPED_TRACE(step == 0 ? "cropping" : "conversion");
    TestCompileContext context({"-volume", "100", "-crop", "100"});
    context->input_name = "in.wav";
    context->input = std::fopen(dir.At("in.wav").c_str(), "rb");
    context.OpenOutput();
    ASSERT_EQ(CheckWaveHeader(context.get()), 0);
    ASSERT_EQ(LoadWaveFile(context.get()), 0);
    // The cut must come after the load: the context already holds the position and length of the
    // data, so the next step goes straight to samples that no longer exist.
    std::filesystem::resize_file(dir.At("in.wav"), 0);
    const int result = step == 0 ? CropAndReport(context.get()) : ConvertSamples(context.get());
    EXPECT_EQ(result, 1);
    EXPECT_EQ(context.Reports(),
              std::string("Cannot read file \"in.wav\": ") + std::strerror(EIO) + "\n");
    // The file is closed here so that it can be written again, and the pointer is cleared so that
    // the context does not close it a second time. Restoring the contents matters for the second
    // step, which would otherwise fail its header check on an empty file.
    std::fclose(context->input);
    context->input = nullptr;
    dir.Write("in.wav", BuildWave(layout));
  }
}

}  // namespace
