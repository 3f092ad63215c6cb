/*
 * Builds the link header in memory, puts it in front of a resource's bytes or file, and reads it
 * back to judge whether a file carries it. MakeLinkHeader lays out the bytes; PrependLinkHeader
 * puts them before a payload in memory, and PrependWithLinkHeader wraps that between reading the
 * whole file and replacing it. ParseLinkHeader accepts just the layout that MakeLinkHeader writes,
 * so a change to one must be matched in the other. FileHasLinkHeaderOf relies on the parser and
 * then checks the file's length.
 */
#include "host/zyrbase/core/link_header.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/fs/regular_file.h"
#include "platform/bytes/little_endian.h"

namespace zyrbase {
namespace {

constexpr char kTag[] = "ZLNK";
constexpr size_t kNameLengthOffset = 16;
constexpr size_t kReservedOffset = 20;

// True when `size` bytes fit the header's 32-bit payload size (always, where size_t has 32
// bits).
bool FitsPayloadSize(uint64_t size) { return size <= UINT32_MAX; }

// Reads the whole of `file` into `*content`. False when it cannot be opened or read, or
// holds more than a payload size can say (`*too_large` then set).
bool ReadWholeFile(const char* file, std::vector<uint8_t>* content, bool* too_large) {
  std::FILE* stream = nullptr;
  if (fs::OpenRegularFile(file, &stream) != fs::OpenResult::Opened) return false;
  uint8_t buffer[16384];
  bool ok = true;
  try {
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, stream)) > 0) {
      // Checked before the append and summed in 64 bits, so the total cannot wrap where size_t has
      // 32.
      if (!FitsPayloadSize(uint64_t{content->size()} + count)) {
        *too_large = true;
        ok = false;
        break;
      }
      content->insert(content->end(), buffer, buffer + count);
    }
  } catch (const std::bad_alloc&) {
    // Running out of memory leaves `*too_large` unset, so PrependWithLinkHeader reports
    // CannotRead.
    ok = false;
  }
  // fread returns 0 at the end of the file and on an error alike; ferror tells them apart.
  if (std::ferror(stream)) ok = false;
  std::fclose(stream);
  return ok;
}

}  // namespace

LinkHeaderResult MakeLinkHeader(int32_t id, const std::string& name, uint64_t payload_size,
                                std::vector<uint8_t>* header) {
  if (name.size() > kMaxLinkNameLength) return LinkHeaderResult::NameTooLong;
  if (!FitsPayloadSize(payload_size)) return LinkHeaderResult::TooLarge;
  const size_t header_size = LinkHeaderSize(name.size());
  std::vector<uint8_t>& bytes = *header;
  // Zero-fills the reserved bytes and the name's padding, which ParseLinkHeader requires to be
  // zero. A name of 5 bytes gives 32 + 8 = 40 bytes, the last 3 of them padding.
  bytes.assign(header_size, 0);
  std::memcpy(bytes.data(), kTag, 4);
  WriteLe32(&bytes[4], static_cast<uint32_t>(header_size));
  WriteLe32(&bytes[8], static_cast<uint32_t>(id));
  WriteLe32(&bytes[12], static_cast<uint32_t>(payload_size));
  WriteLe32(&bytes[kNameLengthOffset], static_cast<uint32_t>(name.size()));
  std::memcpy(&bytes[kLinkHeaderFixedSize], name.data(), name.size());
  return LinkHeaderResult::Added;
}

LinkHeaderResult PrependLinkHeader(int32_t id, const std::string& name,
                                   std::vector<uint8_t>* resource) {
  std::vector<uint8_t> header;
  const LinkHeaderResult made = MakeLinkHeader(id, name, resource->size(), &header);
  if (made == LinkHeaderResult::Added) {
    resource->insert(resource->begin(), header.begin(), header.end());
  }
  return made;
}

LinkHeaderResult PrependWithLinkHeader(const char* file, int32_t id, const char* name) {
  const std::string resource_name(name);
  // Tested before the file is opened, so a name that is too long costs no read.
  if (resource_name.size() > kMaxLinkNameLength) return LinkHeaderResult::NameTooLong;
  std::vector<uint8_t> content;
  bool too_large = false;
  if (!ReadWholeFile(file, &content, &too_large)) {
    return too_large ? LinkHeaderResult::TooLarge : LinkHeaderResult::CannotRead;
  }
  const LinkHeaderResult built = PrependLinkHeader(id, resource_name, &content);
  if (built != LinkHeaderResult::Added) return built;
  if (fs::ReplaceFileContent(file, content.data(), content.size()) !=
      fs::ReplaceResult::Replaced) {
    return LinkHeaderResult::CannotRewrite;
  }
  return LinkHeaderResult::Added;
}

LinkHeaderParse ParseLinkHeader(const uint8_t* data, size_t size, LinkHeader* header) {
  if (size < 4) return LinkHeaderParse::Truncated;
  if (!HasTag(data, kTag)) return LinkHeaderParse::NotLinkHeader;
  if (size < kLinkHeaderFixedSize) return LinkHeaderParse::Truncated;
  const uint32_t header_size = ReadLe32(data + 4);
  const uint32_t name_length = ReadLe32(data + kNameLengthOffset);
  // The bound is tested first, which keeps the rounding in LinkHeaderSize from wrapping on a huge
  // length and limits header_size to 288.
  if (name_length > kMaxLinkNameLength || header_size != LinkHeaderSize(name_length)) {
    return LinkHeaderParse::Malformed;
  }
  for (size_t i = kReservedOffset; i < kLinkHeaderFixedSize; ++i) {
    if (data[i] != 0) return LinkHeaderParse::Malformed;
  }
  // Must precede the padding loop, which reads up to header_size.
  if (size < header_size) return LinkHeaderParse::Truncated;
  for (size_t i = kLinkHeaderFixedSize + name_length; i < header_size; ++i) {
    if (data[i] != 0) return LinkHeaderParse::Malformed;
  }
  header->header_size = header_size;
  header->id = static_cast<int32_t>(ReadLe32(data + 8));
  header->payload_size = ReadLe32(data + 12);
  header->name.assign(reinterpret_cast<const char*>(data + kLinkHeaderFixedSize), name_length);
  return LinkHeaderParse::Parsed;
}

bool FileHasLinkHeaderOf(const char* file, int32_t id, const std::string& name) {
  std::FILE* stream = nullptr;
  if (fs::OpenRegularFile(file, &stream) != fs::OpenResult::Opened) return false;
  // 288 bytes, the largest header the parser accepts, so one read is enough for any name.
  uint8_t buffer[LinkHeaderSize(kMaxLinkNameLength)];
  const size_t count = std::fread(buffer, 1, sizeof buffer, stream);
  LinkHeader header;
  bool matches = ParseLinkHeader(buffer, count, &header) == LinkHeaderParse::Parsed &&
                 header.id == id && header.name == name;
  // With a 40-byte header and a payload size of 100, the file must be exactly 140 bytes long. A
  // failed ftello gives -1, which as an unsigned value is far above any possible sum.
  if (matches) {
    // The length of the file, 64 bits wide where a long has 32.
    matches = fseeko(stream, 0, SEEK_END) == 0 &&
              static_cast<uint64_t>(ftello(stream)) ==
                  uint64_t{header.header_size} + header.payload_size;
  }
  std::fclose(stream);
  return matches;
}

}  // namespace zyrbase
