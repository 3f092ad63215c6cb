// libFuzzer target: the link header parser over arbitrary bytes. Whatever it accepts, the
// builder writes again byte for byte (but the payload size, which the parser only reports).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "host/zyrbase/core/link_header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An exact-size copy, so that AddressSanitizer sees any read past the bytes given.
  const std::vector<uint8_t> file(data, data + size);
  zyrbase::LinkHeader header;
  if (zyrbase::ParseLinkHeader(file.data(), file.size(), &header) !=
      zyrbase::LinkHeaderParse::Parsed) {
    return 0;
  }
  if (header.header_size > size ||
      header.header_size != zyrbase::LinkHeaderSize(header.name.size())) {
    __builtin_trap();
  }
  std::vector<uint8_t> rebuilt(file.begin() + header.header_size, file.end());
  if (zyrbase::PrependLinkHeader(header.id, header.name, &rebuilt) !=
      zyrbase::LinkHeaderResult::Added) {
    __builtin_trap();
  }
  if (rebuilt.size() != size || std::memcmp(rebuilt.data(), data, 12) != 0 ||
      std::memcmp(rebuilt.data() + 16, data + 16, size - 16) != 0) {
    __builtin_trap();
  }
  return 0;
}
