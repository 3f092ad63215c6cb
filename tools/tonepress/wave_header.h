// Where the fields of a WAVE file's header lie, for the files the compiler reads and the
// resource it writes. Every number is little-endian.
#pragma once

#include <cstdint>

namespace wave_header {

// The RIFF header and the format chunk, which must be the first chunk.
constexpr uint32_t kRiffId = 0;       // "RIFF"
constexpr uint32_t kRiffSize = 4;     // bytes after this field
constexpr uint32_t kWaveId = 8;       // "WAVE"
constexpr uint32_t kFormatId = 12;    // "fmt "
constexpr uint32_t kFormatSize = 16;  // bytes of the format chunk's fields
constexpr uint32_t kFormatFields = 20;  // where those fields begin; further chunks follow them

// The format fields.
constexpr uint32_t kFormatTag = 20;
constexpr uint32_t kChannels = 22;
constexpr uint32_t kRate = 24;
constexpr uint32_t kByteRate = 28;    // average bytes per second
constexpr uint32_t kBlockAlign = 32;
constexpr uint32_t kBitsPerSample = 34;
constexpr uint32_t kPlainFormatSize = 16;  // the fields above; a format chunk has no fewer

// The extensible format (format tag kExtensibleTag) keeps its real format as a 16-byte
// sub-format GUID 24 bytes into a format chunk of at least 40 bytes.
constexpr uint32_t kSubFormat = kFormatFields + 24;
constexpr uint32_t kSubFormatSize = 16;
constexpr uint32_t kExtensibleFormatSize = 40;

// Every chunk: a 4-character identifier, then the size of its contents.
constexpr uint32_t kChunkSize = 4;
constexpr uint32_t kChunkHeaderSize = 8;

// The canonical header the compiler writes: the plain format chunk, then the data chunk.
constexpr uint32_t kDataId = 36;    // "data"
constexpr uint32_t kDataSize = 40;  // bytes of sample data
constexpr uint32_t kCanonicalSize = 44;  // where the sample data begin

constexpr uint16_t kPcmTag = 1;
constexpr uint16_t kExtensibleTag = 0xFFFE;
// The PCM sub-format 00000001-0000-0010-8000-00aa00389b71 as stored.
constexpr uint8_t kPcmSubFormat[kSubFormatSize] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
                                                   0x10, 0x00, 0x80, 0x00, 0x00, 0xaa,
                                                   0x00, 0x38, 0x9b, 0x71};

}  // namespace wave_header
