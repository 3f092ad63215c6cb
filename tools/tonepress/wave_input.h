// Reading the input sound: the header check and the load, over one WAVE parser.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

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

// Reports "Cannot read file" with the input's name and the last error's text. Returns 1.
int ReportFailedRead(WaveCompileContext* context);

// Windows onto the sample data of the input, at most `capacity` bytes each, read into one
// buffer that each window reuses. A buffer that stays in the processor's cache costs less than
// a mapping of the file, whose pages the system enters one by one and removes again. Failed
// reads are reported as "Cannot read file" (with EIO's text when the input has become shorter
// than it was).
class SampleWindows {
 public:
  SampleWindows(WaveCompileContext* context, size_t capacity);

  // False when the buffer could not be allocated.
  bool Ready() const { return buffer_ != nullptr; }
  size_t capacity() const { return capacity_; }

  // The `size` (at most the capacity) bytes of sample data from byte `offset` of the data on,
  // in the buffer, which the caller may change until the next window; nullptr after reporting
  // a failed read.
  uint8_t* Read(uint64_t offset, size_t size);

 private:
  WaveCompileContext* context_;
  size_t capacity_;
  std::unique_ptr<uint8_t[]> buffer_;
  size_t touched_ = 0;  // bytes of the buffer written since it was allocated
};
