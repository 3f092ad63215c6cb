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

std::vector<uint8_t> BuildWave(const WaveSpec& spec) {
  std::vector<uint8_t> out;
  PutTag(&out, "RIFF");
  Put32(&out, 0);  // fixed below
  PutTag(&out, "WAVE");
  PutTag(&out, "fmt ");
  Put32(&out, spec.format_size);
  Put16(&out, spec.format_tag);
  Put16(&out, spec.channels);
  Put32(&out, spec.rate);
  Put32(&out, spec.byte_rate ? *spec.byte_rate : spec.rate * spec.channels * spec.bits / 8);
  Put16(&out, spec.channels * spec.bits / 8);
  Put16(&out, spec.bits);
  for (uint32_t i = 16; i < spec.format_size; ++i) out.push_back(0);
  for (const auto& [tag, contents] : spec.chunks) {
    PutTag(&out, tag);
    Put32(&out, static_cast<uint32_t>(contents.size()));
    out.insert(out.end(), contents.begin(), contents.end());
    if (contents.size() % 2 == 1) out.push_back(0);
  }
  PutTag(&out, "data");
  Put32(&out, spec.data_size ? *spec.data_size : static_cast<uint32_t>(spec.data.size()));
  out.insert(out.end(), spec.data.begin(), spec.data.end());
  const uint32_t riff = spec.riff_size ? *spec.riff_size : static_cast<uint32_t>(out.size() - 8);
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
