// Reading the input sound: the header check and the load, over one WAVE parser.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tools/tonepress/wave_compile_context.h"

// What ParseWave found in a WAVE image.
struct WaveFormat {
  uint32_t data_position = 0;  // offset of the first sample byte
  uint32_t data_length = 0;    // sample bytes, never reaching past the image
  uint32_t channels = 0;
  uint32_t bits_per_sample = 0;  // from the average byte rate, not the stored field
  uint32_t rate = 0;
  uint16_t format_tag = 0;
  // True when the format tag is the extensible one and a format chunk of at least 40 bytes
  // names the PCM sub-format.
  bool pcm_sub_format = false;
};

// True when `format` is PCM audio: format tag 1, or the extensible tag with the PCM
// sub-format.
bool IsPcm(const WaveFormat& format);

// Parses a RIFF WAVE image whose first chunk is "fmt ". Returns 0 and fills `format`, or 1
// when the image is not an acceptable WAVE file; reports nothing. Reads only the first
// `available` bytes. `file_size` is the size of the whole file when `image` holds only its
// beginning: then a chunk walk that runs past the available bytes, but stays within the
// file, accepts the file on its format chunk (data position and length stay 0).
int ParseWave(const uint8_t* image, size_t available, WaveFormat* format, uint64_t file_size);
int ParseWave(const uint8_t* image, size_t available, WaveFormat* format);

// Sizes the input and checks that its first 512 bytes begin a WAVE file; stores the input
// file size and the source format. Returns 0, or 1 after reporting a failure.
int CheckWaveHeader(WaveCompileContext* context);

// Locates the sample data in the input, reading its chunk headers where they lie. Returns 0,
// or 1 after reporting a failure, also when the sound is not PCM audio.
int LoadWaveFile(WaveCompileContext* context);

// Reads `size` bytes of the sample data, from byte `offset` of the data on, into `buffer`.
// Returns 0, or 1 after reporting "Cannot read file" (with EIO's text when the input has become
// shorter than it was).
int ReadSampleData(WaveCompileContext* context, uint64_t offset, size_t size, uint8_t* buffer);
