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
  uint32_t format_size = 16;              // bytes beyond 16 are zero
  // Chunks between "fmt " and "data": identifier and contents; odd sizes get a pad byte.
  std::vector<std::pair<std::string, std::vector<uint8_t>>> chunks;
  std::vector<uint8_t> data;
  std::optional<uint32_t> data_size;      // stored "data" size, else the real one
  std::optional<uint32_t> riff_size;      // stored RIFF size, else the real one
};

// The WAVE image that `layout` describes.
std::vector<uint8_t> BuildWave(const WaveLayout& layout);

// Little-endian sample bytes.
std::vector<uint8_t> Samples16(std::initializer_list<int> values);
std::vector<uint8_t> Samples16(const std::vector<int>& values);
std::vector<uint8_t> Samples8(std::initializer_list<int> values);
