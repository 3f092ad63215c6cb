/*
 * Assembles a WAVE image in memory from a WaveLayout. BuildWave writes the fixed fields, appends
 * the extra chunks and the sample data, and stores the RIFF size last because it depends on the
 * total. Stored sizes can be overridden to differ from the real ones. MakeExtensible alters a
 * layout before it is built, and the remaining functions supply bytes for it.
 */
#include "tools/tonepress/testing/wave_builder.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/bytes/little_endian.h"
#include "tools/tonepress/wave_header.h"

namespace {

// Appends a chunk header: the identifier, padded with blanks to 4 characters, and `size`.
void AppendChunkHeader(std::vector<uint8_t>* out, const std::string& id, uint32_t size) {
  const size_t at = out->size();
  // The blanks pad a short identifier; the size then overwrites the last four of them.
  out->resize(at + wave_header::kChunkHeaderSize, ' ');
  std::memcpy(out->data() + at, id.data(), std::min<size_t>(id.size(), 4));
  WriteLe32(out->data() + at + wave_header::kChunkSize, size);
}

}  // namespace

std::vector<uint8_t> BuildWave(const WaveLayout& layout) {
  using namespace wave_header;
  // The plain fields need their room even when a smaller size is asked for; the smaller number is
  // still the one stored.
  const uint32_t format_size = std::max(layout.format_size, kPlainFormatSize);
  std::vector<uint8_t> out(size_t{kFormatFields} + format_size, 0);
  std::copy_n("RIFF", 4, out.begin() + kRiffId);
  std::copy_n("WAVE", 4, out.begin() + kWaveId);
  std::copy_n("fmt ", 4, out.begin() + kFormatId);
  uint8_t* h = out.data();
  WriteLe32(h + kFormatSize, layout.format_size);
  WriteLe16(h + kFormatTag, layout.format_tag);
  WriteLe16(h + kChannels, layout.channels);
  WriteLe32(h + kRate, layout.rate);
  WriteLe32(h + kByteRate,
            layout.byte_rate ? *layout.byte_rate : layout.rate * layout.channels * layout.bits / 8);
  WriteLe16(h + kBlockAlign, static_cast<uint16_t>(layout.channels * layout.bits / 8));
  WriteLe16(h + kBitsPerSample, static_cast<uint16_t>(layout.bits));
  // A longer extension is cut to the format chunk, a shorter one leaves zeros behind it.
  const size_t extension = std::min<size_t>(layout.format_extension.size(),
                                            format_size - kPlainFormatSize);
  std::copy_n(layout.format_extension.begin(), extension,
              out.begin() + kFormatFields + kPlainFormatSize);
  for (const auto& [id, contents] : layout.chunks) {
    AppendChunkHeader(&out, id, static_cast<uint32_t>(contents.size()));
    out.insert(out.end(), contents.begin(), contents.end());
    // The pad byte is not counted in the chunk's size: 5 bytes of contents store 5 and take 6.
    if (contents.size() % 2 == 1) out.push_back(0);
  }
  AppendChunkHeader(&out, "data",
                    layout.data_size ? *layout.data_size
                                     : static_cast<uint32_t>(layout.data.size()));
  out.insert(out.end(), layout.data.begin(), layout.data.end());
  // The size leaves out the first 8 bytes, so an 844-byte file stores 836. The pointer is fetched
  // anew because the appends may have moved the buffer.
  WriteLe32(out.data() + kRiffSize,
            layout.riff_size ? *layout.riff_size : static_cast<uint32_t>(out.size() - kWaveId));
  return out;
}

void MakeExtensible(WaveLayout* layout, const std::vector<uint8_t>& sub_format,
                    uint32_t format_size) {
  // The layout's bits must be set before this call, which copies them into the extension.
  layout->format_tag = wave_header::kExtensibleTag;
  layout->format_size = format_size;
  // Extension size 22, valid bits per sample, channel mask, then the sub-format.
  layout->format_extension = {22, 0, static_cast<uint8_t>(layout->bits), 0, 0, 0, 0, 0};
  layout->format_extension.insert(layout->format_extension.end(), sub_format.begin(),
                                  sub_format.end());
}

std::vector<uint8_t> PcmSubFormat() {
  return std::vector<uint8_t>(std::begin(wave_header::kPcmSubFormat),
                              std::end(wave_header::kPcmSubFormat));
}

std::vector<uint8_t> FloatSubFormat() {
  std::vector<uint8_t> guid = PcmSubFormat();
  // The GUID begins with the plain format tag: 1 for PCM, 3 for floating point.
  guid[0] = 3;
  return guid;
}

std::vector<uint8_t> Samples16(const std::vector<int>& values) {
  std::vector<uint8_t> out(values.size() * 2);
  for (size_t i = 0; i < values.size(); ++i) {
    // Negative values are stored in two's complement: -1000 becomes 0xFC18, the bytes 18 FC.
    WriteLe16(out.data() + 2 * i, static_cast<uint16_t>(static_cast<int16_t>(values[i])));
  }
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
