// The run context of one wave compilation.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/fs/file_image.h"
#include "tools/common/tool_context.h"

struct WaveCompileContext : ToolContext {
  std::FILE* input = nullptr;  // none once a streamed sound's automatic copy has closed it
  std::string input_name;      // "-source" with ".wav"; at most kFileNameCapacity - 1 characters
  uint32_t input_file_size = 0;

  // The whole input file (LoadWaveFile); absent for a streamed sound.
  fs::FileImage file_image;
  uint32_t data_position = 0;  // first sample byte inside file_image
  uint32_t data_length = 0;    // sample bytes; cropping may shorten it

  uint32_t source_channels = 0;
  uint32_t source_bits = 0;
  uint32_t source_rate = 0;

  std::FILE* output = nullptr;
  std::string output_name;     // "-bin" with ".bin"; at most kFileNameCapacity - 1 characters

  // The complete output WAVE image (ConvertSamples): a 44-byte header, then the data.
  std::unique_ptr<uint8_t[]> output_image;
  uint32_t output_size = 0;
  uint32_t output_data_position = 0;
  uint32_t output_data_size = 0;

  uint32_t target_channels = 0;
  uint32_t target_bits = 0;
  uint32_t target_rate = 0;
};
