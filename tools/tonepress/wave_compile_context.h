// The run context of one wave compilation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/common/tool_context.h"

// The bytes of sample data that the steps read from the input at a time: the run's memory for
// samples does not grow with the sound. A window of 1 MiB stays in the processor's cache
// between its read and its conversion. Under Wine each read is a call through Wine's file layer
// that costs more than a system call: the Windows build takes windows of 2 MiB, which took less
// time than 1 MiB and than 4 MiB (more pages of new buffers to enter) on 100 MiB and as little
// as 4 MiB on 1 GiB.
#ifdef _WIN32
constexpr size_t kSampleWindowBytes = 2 * 1024 * 1024;
#else
constexpr size_t kSampleWindowBytes = 1024 * 1024;
#endif

struct WaveCompileContext : ToolContext {
  std::FILE* input = nullptr;  // none once a streamed sound's automatic copy has closed it
  std::string input_name;      // "-source" with ".wav"; at most kFileNameCapacity - 1 characters
  uint32_t input_file_size = 0;

  // The sample data in the input file (LoadWaveFile); they are read in windows of
  // `window_bytes`, never all at once.
  uint32_t data_position = 0;  // offset of the first sample byte in the input file
  uint32_t data_length = 0;    // sample bytes; cropping may shorten it
  size_t window_bytes = kSampleWindowBytes;

  // The fade before the cropped end (CropAndReport): `fade_samples` source samples from sample
  // `fade_start` on fade to silence as they are converted. None when `fade_samples` is 0.
  uint32_t fade_start = 0;
  uint32_t fade_samples = 0;

  uint32_t source_channels = 0;
  uint32_t source_bits = 0;
  uint32_t source_rate = 0;

  std::FILE* output = nullptr;
  std::string output_name;     // "-bin" with ".bin"; at most kFileNameCapacity - 1 characters
  std::string output_temporary;  // the file that `output` writes, renamed over it at the end

  // The output WAVE file (ConvertSamples): a 44-byte header, then the data.
  uint32_t output_size = 0;
  uint32_t output_data_position = 0;
  uint32_t output_data_size = 0;

  uint32_t target_channels = 0;
  uint32_t target_bits = 0;
  uint32_t target_rate = 0;
};
