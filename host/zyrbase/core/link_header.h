// The archive linker's link header in front of a compiled resource, all fields
// little-endian:
//
//    0  4 bytes  tag "ZLNK"
//    4  32 bits  header size: 32 + the name's length rounded up to a multiple of 4
//    8  32 bits  resource ID, signed
//   12  32 bits  payload size: the bytes of the resource after the header
//   16  32 bits  name length, without terminator
//   20  12 bytes zero
//   32  the name, without terminator, padded with zero bytes to a multiple of 4
//
// then the resource as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zyrbase {

constexpr size_t kLinkHeaderFixedSize = 32;
// The longest resource name a header carries (a project keeps names of this length too).
constexpr size_t kMaxLinkNameLength = 255;

// The header's size for a name of `name_length` bytes.
constexpr size_t LinkHeaderSize(size_t name_length) {
  return kLinkHeaderFixedSize + (name_length + 3) / 4 * 4;
}

enum class LinkHeaderResult {
  Added,
  NameTooLong,      // longer than kMaxLinkNameLength
  TooLarge,         // the resource does not fit the 32-bit payload size
  CannotRead,       // (files) the resource cannot be opened or read; the last error is set
  CannotRewrite,    // (files) the new content cannot replace the old; the last error is set
};

// The header for `id` and `name` in front of a payload of `payload_size` bytes. Returns Added
// with `*header` holding its LinkHeaderSize bytes, or NameTooLong or TooLarge with `*header`
// unchanged.
LinkHeaderResult MakeLinkHeader(int32_t id, const std::string& name, uint64_t payload_size,
                                std::vector<uint8_t>* header);

// Puts the header for `id` and `name` in front of the bytes of `*resource`. Returns Added,
// or NameTooLong or TooLarge with `*resource` unchanged.
LinkHeaderResult PrependLinkHeader(int32_t id, const std::string& name,
                                   std::vector<uint8_t>* resource);

// Puts the header for `id` and `name` in front of the content of the file `file` (a name as
// the platform layer takes it): the header and the old content go to a temporary file beside
// it, which then takes its place. Returns Added; NameTooLong, TooLarge or CannotRead with
// the file untouched; CannotRewrite when the new content cannot replace the old (a file that
// may not be written, a temporary file that cannot be created, written or moved over it),
// the file then as it was and no temporary file left.
LinkHeaderResult PrependWithLinkHeader(const char* file, int32_t id, const char* name);

struct LinkHeader {
  size_t header_size = 0;    // where the payload begins
  int32_t id = 0;
  uint32_t payload_size = 0;  // as the header says; the caller compares it with what follows
  std::string name;
};

enum class LinkHeaderParse {
  Parsed,
  Truncated,       // fewer bytes than the header claims or needs
  NotLinkHeader,   // the first four bytes are not "ZLNK"
  Malformed,       // sizes that disagree, a name above the bound, non-zero reserved or padding
};

// Reads the header at the start of the `size` bytes at `data`; reads nothing past `size`.
// Returns Parsed with `*header` filled, or another result with `*header` unchanged.
LinkHeaderParse ParseLinkHeader(const uint8_t* data, size_t size, LinkHeader* header);

// True when the regular file `file` (a name as the platform layer takes it) begins with the
// link header of `id` and `name` and holds exactly the payload size it gives after it: a
// target that a compile finished. False for anything else (no file, no header or another
// object's, a payload cut short or followed by more bytes).
bool FileHasLinkHeaderOf(const char* file, int32_t id, const std::string& name);

}  // namespace zyrbase
