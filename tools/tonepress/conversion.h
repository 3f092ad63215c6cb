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

// Converts whole source frames (8 or 16 bits, 1 or 2 channels) into `out`, which holds
// `out_size` bytes. Output frame k averages `source.rate / target.rate` (rounded down, at
// least 1) frames starting at source frame floor(k * source.rate / target.rate), so that the
// sound keeps its pitch at the target rate. Frames that would need source frames beyond
// `length` or bytes beyond `out_size` are not made; the bytes they leave are silence.
void ConvertFrames(const uint8_t* in, uint32_t length, const SampleFormat& source,
                   uint8_t* out, uint32_t out_size, const SampleFormat& target);

// Reads "-bits", "-channels" and "-freq", settles the target format and builds the output
// image of PCM audio (format tag 1) from the source data. Returns 0, or 1 after reporting a
// failure.
int ConvertSamples(WaveCompileContext* context);
