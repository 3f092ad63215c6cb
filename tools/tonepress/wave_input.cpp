#include "tools/tonepress/wave_input.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/fs/fs.h"
#include "tools/common/byte_order.h"
#include "tools/tonepress/wave_header.h"

namespace {

constexpr size_t kHeaderBytes = 512;

}  // namespace

bool IsPcm(const WaveFormat& format) {
  return format.format_tag == wave_header::kPcmTag ||
         (format.format_tag == wave_header::kExtensibleTag && format.pcm_sub_format);
}

int ParseWave(const uint8_t* image, size_t available, WaveFormat* format, uint64_t file_size) {
  *format = WaveFormat{};
  using namespace wave_header;
  // The fixed header and the sixteen bytes of format fields must lie within what was read.
  if (image == nullptr || available < kFormatFields + kPlainFormatSize) return 1;
  if (file_size < available) file_size = available;
  const bool partial = file_size > available;

  if (!HasTag(image + kRiffId, "RIFF") || !HasTag(image + kWaveId, "WAVE") ||
      !HasTag(image + kFormatId, "fmt ")) {
    return 1;
  }
  const uint32_t riff_size = ReadLe32(image + kRiffSize);
  const uint32_t format_size = ReadLe32(image + kFormatSize);
  if (format_size < kPlainFormatSize) return 1;

  const uint32_t channels = ReadLe16(image + kChannels);
  const uint32_t rate = ReadLe32(image + kRate);
  const uint32_t byte_rate = ReadLe32(image + kByteRate);
  if (channels != 1 && channels != 2) return 1;
  if (rate == 0 || byte_rate == 0) return 1;

  // Walk the chunks after the format chunk to "data". Positions are 64-bit so that no chunk
  // size can wrap them.
  uint64_t position = kFormatFields + uint64_t{format_size};
  bool found = false;
  while (true) {
    if (position + kChunkHeaderSize > available) {
      // The rest lies beyond what was read.
      if (partial && position + kChunkHeaderSize <= file_size) break;
      return 1;
    }
    if (HasTag(image + position, "data")) {
      found = true;
      break;
    }
    const uint32_t size = ReadLe32(image + position + kChunkSize);
    if (size == 0 || size > file_size) return 1;
    // An odd-sized chunk is followed by one pad byte.
    const uint64_t next = position + kChunkHeaderSize + size + (size & 1u);
    if (next >= file_size) return 1;
    position = next;
  }

  if (found) {
    const uint32_t data_position = static_cast<uint32_t>(position + kChunkHeaderSize);
    uint32_t length = ReadLe32(image + position + kChunkSize);
    // Room that the RIFF size (which counts the bytes from the "WAVE" on) leaves after a data
    // chunk right behind the format chunk (unsigned 32-bit arithmetic, as the sizes are stored).
    const uint32_t room =
        riff_size + kWaveId - (format_size + kFormatFields + kChunkHeaderSize);
    if (length < 4 || length > room) length = room;
    const uint64_t bytes_after = available - uint64_t{data_position};
    if (length > bytes_after) length = static_cast<uint32_t>(bytes_after);
    format->data_position = data_position;
    format->data_length = length;
  }

  uint64_t bits = uint64_t{byte_rate} * 8 / rate / channels;
  if (bits > uint64_t{std::numeric_limits<int32_t>::max()}) {
    bits = std::numeric_limits<int32_t>::max();
  }
  format->channels = channels;
  format->bits_per_sample = static_cast<uint32_t>(bits);
  format->rate = rate;
  format->format_tag = ReadLe16(image + kFormatTag);
  format->pcm_sub_format = format->format_tag == kExtensibleTag &&
                           format_size >= kExtensibleFormatSize &&
                           available >= kSubFormat + kSubFormatSize &&
                           std::memcmp(image + kSubFormat, kPcmSubFormat, kSubFormatSize) == 0;
  return 0;
}

int ParseWave(const uint8_t* image, size_t available, WaveFormat* format) {
  return ParseWave(image, available, format, available);
}

int CheckWaveHeader(WaveCompileContext* context) {
  const char* name = context->input_name.c_str();
  // 64-bit positions (a long has 32 bits on Windows), so that any size is told as it is.
  if (fseeko(context->input, 0, SEEK_END) != 0) {
    std::fprintf(context->report, "Cannot seek in input file \"%s\": %s\n", name,
                 fs::LastErrorText());
    return 1;
  }
  const long long size = ftello(context->input);
  if (size == -1) {
    std::fprintf(context->report, "Cannot get size of input file \"%s\": %s\n", name,
                 fs::LastErrorText());
    return 1;
  }
  if (static_cast<unsigned long long>(size) > std::numeric_limits<uint32_t>::max()) {
    std::fprintf(context->report,
                 "input file \"%s\" is too large: %lld bytes (a WAVE file has at most %u)\n",
                 name, size, std::numeric_limits<uint32_t>::max());
    return 1;
  }
  context->input_file_size = static_cast<uint32_t>(size);
  if (std::fseek(context->input, 0, SEEK_SET) != 0) {
    std::fprintf(context->report, "Cannot seek in input file \"%s\": %s\n", name,
                 fs::LastErrorText());
    return 1;
  }

  uint8_t header[kHeaderBytes] = {};
  errno = 0;
  const size_t got = std::fread(header, 1, sizeof header, context->input);
  if (got == 0) {
    // An empty file sets no error number; say so rather than "Success".
    if (errno == 0) fs::SetLastError(std::ferror(context->input) ? EIO : ENODATA);
    std::fprintf(context->report, "Cannot read input header from \"%s\": %s\n", name,
                 fs::LastErrorText());
    return 1;
  }

  WaveFormat format;
  if (ParseWave(header, got, &format, context->input_file_size) != 0) {
    std::fprintf(context->report, "input file is not a WAVE file \"%s\"\n", name);
    return 1;
  }
  context->source_channels = format.channels;
  context->source_bits = format.bits_per_sample;
  context->source_rate = format.rate;
  return 0;
}

int LoadWaveFile(WaveCompileContext* context) {
  const char* name = context->input_name.c_str();
  if (std::fseek(context->input, 0, SEEK_SET) != 0) {
    std::fprintf(context->report, "Cannot seek in input file \"%s\": %s\n", name,
                 fs::LastErrorText());
    return 1;
  }
  switch (context->file_image.Load(context->input, context->input_file_size)) {
    case fs::FileImage::LoadResult::Loaded:
      break;
    case fs::FileImage::LoadResult::OutOfMemory:
      std::fprintf(context->report, "out of memory reading file \"%s\"\n", name);
      return 1;
    case fs::FileImage::LoadResult::ShortRead:
      std::fprintf(context->report, "Cannot read file \"%s\": %s\n", name, fs::LastErrorText());
      return 1;
  }

  WaveFormat format;
  int parsed = 1;
  auto parse = [&] {
    parsed = ParseWave(context->file_image.data(), context->file_image.size(), &format);
  };
  if (!fs::ReadMappedSafely(parse)) {
    std::fprintf(context->report, "Cannot read file \"%s\": %s\n", name, fs::LastErrorText());
    return 1;
  }
  if (parsed != 0) {
    std::fprintf(context->report, "input file is not a WAVE file: \"%s\"\n", name);
    return 1;
  }
  if (!IsPcm(format)) {
    std::fprintf(context->report, "input file \"%s\" is not PCM audio (format tag 0x%04X)\n",
                 name, static_cast<unsigned>(format.format_tag));
    return 1;
  }
  context->data_position = format.data_position;
  context->data_length = format.data_length;
  context->source_channels = format.channels;
  context->source_bits = format.bits_per_sample;
  context->source_rate = format.rate;
  return 0;
}
