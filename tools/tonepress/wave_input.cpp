#include "tools/tonepress/wave_input.h"

#include <cerrno>
#include <cstdio>
#include <limits>

#include "platform/fs/fs.h"
#include "tools/common/byte_order.h"

namespace {

constexpr size_t kHeaderBytes = 512;
constexpr uint32_t kFormatChunkOffset = 12;
constexpr uint32_t kFirstFormatField = 20;
constexpr uint32_t kMinimumFormatSize = 16;

}  // namespace

int ParseWave(const uint8_t* image, size_t available, WaveFormat* format, uint64_t file_size) {
  *format = WaveFormat{};
  // The fixed header and the sixteen bytes of format fields must lie within what was read.
  if (image == nullptr || available < kFirstFormatField + kMinimumFormatSize) return 1;
  if (file_size < available) file_size = available;
  const bool partial = file_size > available;

  if (!HasTag(image, "RIFF") || !HasTag(image + 8, "WAVE") ||
      !HasTag(image + kFormatChunkOffset, "fmt ")) {
    return 1;
  }
  const uint32_t riff_size = ReadLe32(image + 4);
  const uint32_t format_size = ReadLe32(image + 16);
  if (format_size < kMinimumFormatSize) return 1;

  const uint32_t channels = ReadLe16(image + 22);
  const uint32_t rate = ReadLe32(image + 24);
  const uint32_t byte_rate = ReadLe32(image + 28);
  if (channels != 1 && channels != 2) return 1;
  if (rate == 0 || byte_rate == 0) return 1;

  // Walk the chunks after the format chunk to "data". Positions are 64-bit so that no chunk
  // size can wrap them.
  uint64_t position = kFirstFormatField + uint64_t{format_size};
  bool found = false;
  while (true) {
    if (position + 8 > available) {
      if (partial && position + 8 <= file_size) break;  // the rest lies beyond what was read
      return 1;
    }
    if (HasTag(image + position, "data")) {
      found = true;
      break;
    }
    const uint32_t size = ReadLe32(image + position + 4);
    if (size == 0 || size > file_size) return 1;
    // An odd-sized chunk is followed by one pad byte.
    const uint64_t next = position + 8 + size + (size & 1u);
    if (next >= file_size) return 1;
    position = next;
  }

  if (found) {
    const uint32_t data_position = static_cast<uint32_t>(position + 8);
    uint32_t length = ReadLe32(image + position + 4);
    // Room that the RIFF size leaves after a data chunk right behind the format chunk
    // (unsigned 32-bit arithmetic, as the sizes are stored).
    const uint32_t room = riff_size + 8u - (format_size + 28u);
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
  return 0;
}

int ParseWave(const uint8_t* image, size_t available, WaveFormat* format) {
  return ParseWave(image, available, format, available);
}

int CheckWaveHeader(WaveCompileContext* context) {
  const char* name = context->input_name.c_str();
  if (std::fseek(context->input, 0, SEEK_END) != 0) {
    std::fprintf(context->report, "Cannot seek in input file \"%s\": %s\n", name,
                 fs::LastErrorText());
    return 1;
  }
  const long size = std::ftell(context->input);
  if (size == -1) {
    std::fprintf(context->report, "Cannot get size of input file \"%s\": %s\n", name,
                 fs::LastErrorText());
    return 1;
  }
  if (static_cast<unsigned long>(size) > std::numeric_limits<uint32_t>::max()) {
    std::fprintf(context->report,
                 "input file \"%s\" is too large: %ld bytes (a WAVE file has at most %u)\n",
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
  context->data_position = format.data_position;
  context->data_length = format.data_length;
  context->source_channels = format.channels;
  context->source_bits = format.bits_per_sample;
  context->source_rate = format.rate;
  return 0;
}
