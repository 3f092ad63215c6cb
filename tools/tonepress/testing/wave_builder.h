// Builds WAVE images for tests, well-formed or broken in one chosen way.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct WaveLayout {
  uint16_t format_tag = 1;
  uint16_t channels = 1;
  uint32_t rate = 22050;
  uint32_t bits = 16;                     // gives the byte rate unless byte_rate is set
  std::optional<uint32_t> byte_rate;      // average bytes per second as stored
  uint32_t format_size = 16;              // bytes beyond 16 are format_extension, then zero
  std::vector<uint8_t> format_extension;  // the format chunk's bytes after the 16 plain ones
  // Chunks between "fmt " and "data": identifier and contents; odd sizes get a pad byte.
  std::vector<std::pair<std::string, std::vector<uint8_t>>> chunks;
  std::vector<uint8_t> data;
  std::optional<uint32_t> data_size;      // stored "data" size, else the real one
  std::optional<uint32_t> riff_size;      // stored RIFF size, else the real one
};

// The WAVE image that `layout` describes.
std::vector<uint8_t> BuildWave(const WaveLayout& layout);

// Makes `layout` an extensible-format file: tag 0xFFFE, a format chunk of `format_size`
// bytes (40 or more for a complete one) whose extension names `sub_format`.
void MakeExtensible(WaveLayout* layout, const std::vector<uint8_t>& sub_format,
                    uint32_t format_size = 40);

// The PCM sub-format GUID as stored, and one that is not PCM (IEEE floating point).
std::vector<uint8_t> PcmSubFormat();
std::vector<uint8_t> FloatSubFormat();

// Little-endian sample bytes.
std::vector<uint8_t> Samples16(std::initializer_list<int> values);
std::vector<uint8_t> Samples16(const std::vector<int>& values);
std::vector<uint8_t> Samples8(std::initializer_list<int> values);
