#include "tools/tonepress/wave_input.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

#include "platform/fs/file_range.h"
#include "platform/fs/fs.h"
#include "platform/bytes/little_endian.h"
#include "tools/tonepress/wave_header.h"

namespace {

constexpr size_t kHeaderBytes = 512;


}  // namespace

bool IsPcm(const WaveFormat& format) {
  return format.format_tag == wave_header::kPcmTag ||
         (format.format_tag == wave_header::kExtensibleTag && format.pcm_sub_format);
}

namespace {

enum class Parsed { Wave, NotWave, ReadFailed };

// The parser over the first `available` bytes of a file of `file_size` bytes, whatever holds
// them: `bytes(position, count)` gives the `count` bytes at `position` (within `available`),
// or nullptr when they cannot be read.
template <typename Bytes>
Parsed ParseWaveBytes(Bytes& bytes, uint64_t available, uint64_t file_size,
                      WaveFormat* format) {
  *format = WaveFormat{};
  using namespace wave_header;
  // The fixed header and the sixteen bytes of format fields must lie within what was read.
  if (available < kFormatFields + kPlainFormatSize) return Parsed::NotWave;
  if (file_size < available) file_size = available;
  const bool partial = file_size > available;

  const uint8_t* image = bytes(0, kFormatFields + kPlainFormatSize);
  if (image == nullptr) return Parsed::ReadFailed;
  if (!HasTag(image + kRiffId, "RIFF") || !HasTag(image + kWaveId, "WAVE") ||
      !HasTag(image + kFormatId, "fmt ")) {
    return Parsed::NotWave;
  }
  const uint32_t riff_size = ReadLe32(image + kRiffSize);
  const uint32_t format_size = ReadLe32(image + kFormatSize);
  if (format_size < kPlainFormatSize) return Parsed::NotWave;

  const uint32_t channels = ReadLe16(image + kChannels);
  const uint32_t rate = ReadLe32(image + kRate);
  const uint32_t byte_rate = ReadLe32(image + kByteRate);
  const uint16_t format_tag = ReadLe16(image + kFormatTag);
  if (channels != 1 && channels != 2) return Parsed::NotWave;
  if (rate == 0 || byte_rate == 0) return Parsed::NotWave;

  // Walk the chunks after the format chunk to "data". Positions are 64-bit so that no chunk
  // size can wrap them.
  uint64_t position = kFormatFields + uint64_t{format_size};
  const uint8_t* data_header = nullptr;
  while (true) {
    if (position + kChunkHeaderSize > available) {
      // The rest lies beyond what was read.
      if (partial && position + kChunkHeaderSize <= file_size) break;
      return Parsed::NotWave;
    }
    const uint8_t* header = bytes(position, kChunkHeaderSize);
    if (header == nullptr) return Parsed::ReadFailed;
    if (HasTag(header, "data")) {
      data_header = header;
      break;
    }
    const uint32_t size = ReadLe32(header + kChunkSize);
    if (size == 0 || size > file_size) return Parsed::NotWave;
    // An odd-sized chunk is followed by one pad byte.
    const uint64_t next = position + kChunkHeaderSize + size + (size & 1u);
    if (next >= file_size) return Parsed::NotWave;
    position = next;
  }

  if (data_header != nullptr) {
    const uint32_t data_position = static_cast<uint32_t>(position + kChunkHeaderSize);
    uint32_t length = ReadLe32(data_header + kChunkSize);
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
  format->format_tag = format_tag;
  if (format_tag == kExtensibleTag && format_size >= kExtensibleFormatSize &&
      available >= kSubFormat + kSubFormatSize) {
    const uint8_t* sub_format = bytes(kSubFormat, kSubFormatSize);
    if (sub_format == nullptr) return Parsed::ReadFailed;
    format->pcm_sub_format = std::memcmp(sub_format, kPcmSubFormat, kSubFormatSize) == 0;
  }
  return Parsed::Wave;
}

// The bytes of the input file, read at their positions through a buffer of kLookupBytes that
// keeps the last bytes read, so that a walk over many small chunks reads each part once.
class InputBytes {
 public:
  InputBytes(std::FILE* input, uint64_t file_size) : input_(input), file_size_(file_size) {}

  bool Allocated() const { return buffer_ != nullptr; }

  // The `count` (at most kLookupBytes) bytes at `position`, or nullptr with the last error
  // set when they cannot be read (EIO when the file has become shorter than it was).
  const uint8_t* operator()(uint64_t position, size_t count) {
    if (position < start_ || position + count > start_ + held_) {
      start_ = position;
      const uint64_t rest = file_size_ - position;
      const size_t want = rest < kLookupBytes ? static_cast<size_t>(rest) : kLookupBytes;
      errno = 0;
      held_ = fs::ReadAt(input_, position, buffer_.get(), want);
      if (held_ < count) {
        if (errno == 0) fs::SetLastError(EIO);
        held_ = 0;
        return nullptr;
      }
    }
    return buffer_.get() + (position - start_);
  }

 private:
  static constexpr size_t kLookupBytes = 65536;
  std::FILE* input_;
  uint64_t file_size_;
  std::unique_ptr<uint8_t[]> buffer_{new (std::nothrow) uint8_t[kLookupBytes]};
  uint64_t start_ = 0;
  size_t held_ = 0;
};

}  // namespace

int ParseWave(const uint8_t* image, size_t available, WaveFormat* format, uint64_t file_size) {
  if (image == nullptr) {
    *format = WaveFormat{};
    return 1;
  }
  auto bytes = [image](uint64_t position, size_t) { return image + position; };
  return ParseWaveBytes(bytes, available, file_size, format) == Parsed::Wave ? 0 : 1;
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
  InputBytes bytes(context->input, context->input_file_size);
  if (!bytes.Allocated()) {
    std::fprintf(context->report, "out of memory reading file \"%s\"\n", name);
    return 1;
  }
  WaveFormat format;
  const Parsed parsed =
      ParseWaveBytes(bytes, context->input_file_size, context->input_file_size, &format);
  if (parsed == Parsed::ReadFailed) return ReportFailedRead(context);
  if (parsed != Parsed::Wave) {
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

int ReportFailedRead(WaveCompileContext* context) {
  std::fprintf(context->report, "Cannot read file \"%s\": %s\n", context->input_name.c_str(),
               fs::LastErrorText());
  return 1;
}

SampleWindows::SampleWindows(WaveCompileContext* context, size_t capacity)
    : context_(context), capacity_(capacity), buffer_(new (std::nothrow) uint8_t[capacity]) {}

uint8_t* SampleWindows::Read(uint64_t offset, size_t size) {
  // The system enters a page of new memory at its first use; Wine's reads first look at each
  // page of their buffer, which enters it read-only, and then write it, which enters it again.
  // Bytes of the buffer written here first take one entry a page.
  if (size > touched_) {
    std::memset(buffer_.get() + touched_, 0, size - touched_);
    touched_ = size;
  }
  errno = 0;
  if (fs::ReadAt(context_->input, context_->data_position + offset, buffer_.get(), size) < size) {
    if (errno == 0) fs::SetLastError(EIO);
    ReportFailedRead(context_);
    return nullptr;
  }
  return buffer_.get();
}
