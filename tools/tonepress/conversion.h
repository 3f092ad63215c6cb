// Building the output WAVE image: a canonical 44-byte header and the reduced samples.
#pragma once

#include <cstdint>

#include "tools/tonepress/wave_compile_context.h"

// The standard rate a requested rate snaps to: 44100, 22050, 11025, 8000 or 4000.
uint32_t SnapToStandardRate(uint32_t rate);

struct SampleFormat {
  uint32_t channels;
  uint32_t bits;
  uint32_t rate;
};

// Output data size for `length` source bytes, from the exact ratio of the two formats.
uint32_t ConvertedDataSize(const SampleFormat& source, const SampleFormat& target,
                           uint32_t length);

// How output frames take their groups of source frames, from a source rate to a target rate
// that is not above it.
struct FrameSteps {
  FrameSteps(uint32_t source_rate, uint32_t target_rate);
  // The source frame where output frame k's group begins: floor(k * source_rate / target_rate).
  uint64_t GroupStart(uint64_t k) const;
  // The number of output frames whose whole group lies within the first `source_frames`.
  uint64_t FramesWithin(uint64_t source_frames) const;

  uint32_t source_rate;
  uint32_t target_rate;
  uint32_t whole;  // source_rate / target_rate
  uint32_t rest;   // source_rate % target_rate
  uint32_t group;  // source frames averaged into one output frame: `whole`, at least 1
};

// The output frames that `length` bytes of source data make within `out_size` bytes: those
// whose whole group of source frames lies within the data, at most what fits.
uint64_t OutputFrames(uint32_t length, const SampleFormat& source, uint32_t out_size,
                      const SampleFormat& target);

// The sample layouts that a conversion takes, one for each source of 8 or 16 bits and one or
// two channels with each target that only reduces them: ZOR_EACH_SAMPLE_LAYOUT(X) expands
// X(source bits, source channels, target bits, target channels) once for each. The plain loop
// and the block form both pick their code from this one list.
#define ZOR_EACH_SAMPLE_LAYOUT(X) \
  X(8, 1, 8, 1)                   \
  X(8, 2, 8, 2)                   \
  X(8, 2, 8, 1)                   \
  X(16, 1, 16, 1)                 \
  X(16, 2, 16, 2)                 \
  X(16, 2, 16, 1)                 \
  X(16, 1, 8, 1)                  \
  X(16, 2, 8, 2)                  \
  X(16, 2, 8, 1)

// How the conversion goes through the frames: eight output frames at a time in the vector
// unit where groups follow one another (block_conversion.h), the rest one frame at a time; or
// every frame on its own, the plain form that the block form must equal byte for byte.
enum class FramePath { Blocks, OneByOne };

// Makes output frames `first` to `end` - 1 at `out`, as ConvertFrames does, from `in`, which
// holds the source frames from frame `in_first` on, as far as those frames' groups reach.
void ConvertRange(const uint8_t* in, uint64_t in_first, const SampleFormat& source,
                  const SampleFormat& target, uint64_t first, uint64_t end, uint8_t* out,
                  FramePath path = FramePath::Blocks);

// Converts whole source frames (8 or 16 bits, 1 or 2 channels) into `out`, which holds
// `out_size` bytes. Output frame k averages `source.rate / target.rate` (rounded down, at
// least 1) frames starting at source frame floor(k * source.rate / target.rate), so that the
// sound keeps its pitch at the target rate. Frames that would need source frames beyond
// `length` or bytes beyond `out_size` are not made; the bytes they leave are silence.
void ConvertFrames(const uint8_t* in, uint32_t length, const SampleFormat& source,
                   uint8_t* out, uint32_t out_size, const SampleFormat& target,
                   FramePath path = FramePath::Blocks);

// Reads "-bits", "-channels" and "-freq", settles the target format and writes the output
// WAVE file of PCM audio (format tag 1): the header, whose sizes follow from the cropped data
// length, then the data, converted window after window of source data (`window_bytes` of the
// context) with the fade that cropping noted; data of an unchanged format go from the input
// to the output as they are, outside the fade. Returns 0, or 1 after reporting a failure
// ("out of memory processing", "Cannot read file", "error writing to output file").
int ConvertSamples(WaveCompileContext* context);
