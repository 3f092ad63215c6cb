#include "tools/tonepress/testing/wave_builder.h"

namespace {

void Put16(std::vector<uint8_t>* out, uint32_t value) {
  out->push_back(static_cast<uint8_t>(value));
  out->push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>* out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

void PutTag(std::vector<uint8_t>* out, const std::string& tag) {
  for (size_t i = 0; i < 4; ++i) out->push_back(i < tag.size() ? tag[i] : ' ');
}

}  // namespace

std::vector<uint8_t> BuildWave(const WaveLayout& layout) {
  std::vector<uint8_t> out;
  PutTag(&out, "RIFF");
  Put32(&out, 0);  // fixed below
  PutTag(&out, "WAVE");
  PutTag(&out, "fmt ");
  Put32(&out, layout.format_size);
  Put16(&out, layout.format_tag);
  Put16(&out, layout.channels);
  Put32(&out, layout.rate);
  Put32(&out, layout.byte_rate ? *layout.byte_rate : layout.rate * layout.channels * layout.bits / 8);
  Put16(&out, layout.channels * layout.bits / 8);
  Put16(&out, layout.bits);
  for (uint32_t i = 16; i < layout.format_size; ++i) out.push_back(0);
  for (const auto& [tag, contents] : layout.chunks) {
    PutTag(&out, tag);
    Put32(&out, static_cast<uint32_t>(contents.size()));
    out.insert(out.end(), contents.begin(), contents.end());
    if (contents.size() % 2 == 1) out.push_back(0);
  }
  PutTag(&out, "data");
  Put32(&out, layout.data_size ? *layout.data_size : static_cast<uint32_t>(layout.data.size()));
  out.insert(out.end(), layout.data.begin(), layout.data.end());
  const uint32_t riff = layout.riff_size ? *layout.riff_size : static_cast<uint32_t>(out.size() - 8);
  for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<uint8_t>(riff >> (8 * i));
  return out;
}

std::vector<uint8_t> Samples16(const std::vector<int>& values) {
  std::vector<uint8_t> out;
  for (int value : values) Put16(&out, static_cast<uint16_t>(static_cast<int16_t>(value)));
  return out;
}

std::vector<uint8_t> Samples16(std::initializer_list<int> values) {
  return Samples16(std::vector<int>(values));
}

std::vector<uint8_t> Samples8(std::initializer_list<int> values) {
  std::vector<uint8_t> out;
  for (int value : values) out.push_back(static_cast<uint8_t>(value));
  return out;
}
