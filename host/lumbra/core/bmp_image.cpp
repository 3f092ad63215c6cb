/*
 * Converts between packed top-down pixels and the bytes of a BMP file. Both directions take the
 * stored row length from PaddedRow, so they agree on where a row starts. The decoder checks
 * headers, format and length before it copies a row, and fills a local image, so a failed read
 * leaves the caller's image as it was.
 */
#include "host/lumbra/core/bmp_image.h"

#include <cstdlib>

#include "platform/bytes/little_endian.h"

namespace lumbra {

namespace {

constexpr uint32_t kHeadersSize = 14 + 40;

const uint8_t* Bytes(const std::string& bytes) {
  return reinterpret_cast<const uint8_t*>(bytes.data());
}

// Rounds up to a multiple of four: width 2 gives 6 bytes, stored as 8; width 4 gives 12 and stays
// 12.
size_t PaddedRow(int width) { return (static_cast<size_t>(width) * 3 + 3) / 4 * 4; }

}  // namespace

// The coordinates are not checked; they must lie inside the image.
uint32_t BmpImage::Rgb(int x, int y) const {
  const size_t offset = (static_cast<size_t>(y) * static_cast<size_t>(width) +
                         static_cast<size_t>(x)) * 3;
  return (uint32_t{bgr[offset + 2]} << 16) | (uint32_t{bgr[offset + 1]} << 8) | bgr[offset];
}

std::string EncodeBmp(const BmpImage& image) {
  const size_t row = PaddedRow(image.width);
  const uint32_t pixels = static_cast<uint32_t>(row * static_cast<size_t>(image.height));
  std::string out;
  out.reserve(kHeadersSize + pixels);
  // The fields not written below, such as the compression, stay zero.
  uint8_t headers[kHeadersSize] = {'B', 'M'};
  WriteLe32(headers + 2, kHeadersSize + pixels);
  WriteLe32(headers + 10, kHeadersSize);
  WriteLe32(headers + 14, 40);
  WriteLe32(headers + 18, static_cast<uint32_t>(image.width));
  WriteLe32(headers + 22, static_cast<uint32_t>(image.height));
  WriteLe16(headers + 26, 1);
  WriteLe16(headers + 28, 24);
  WriteLe32(headers + 34, pixels);
  WriteLe32(headers + 38, 2835);
  WriteLe32(headers + 42, 2835);
  out.append(reinterpret_cast<const char*>(headers), sizeof headers);
  const size_t packed = static_cast<size_t>(image.width) * 3;
  for (int y = image.height - 1; y >= 0; --y) {
    const char* source = reinterpret_cast<const char*>(image.bgr.data()) +
                         static_cast<size_t>(y) * packed;
    out.append(source, packed);
    out.append(row - packed, '\0');
  }
  return out;
}

bool DecodeBmp(const std::string& bytes, BmpImage* image, std::string* error) {
  // The size test must come first: it keeps the header reads here and below inside the string.
  if (bytes.size() < kHeadersSize || bytes.compare(0, 2, "BM") != 0 ||
      ReadLe32(Bytes(bytes) + 14) < 40) {
    *error = "not a BMP file";
    return false;
  }
  const int32_t width = static_cast<int32_t>(ReadLe32(Bytes(bytes) + 18));
  const int32_t height = static_cast<int32_t>(ReadLe32(Bytes(bytes) + 22));
  // Refusing a width of 0 also keeps row above zero for the division below.
  if (ReadLe16(Bytes(bytes) + 28) != 24 || ReadLe32(Bytes(bytes) + 30) != 0 || width <= 0 ||
      height == 0 || width > 65536 || std::abs(height) > 65536) {
    *error = "only 24-bit uncompressed images are read";
    return false;
  }
  const int rows = std::abs(height);
  const size_t row = PaddedRow(width);
  const size_t offset = ReadLe32(Bytes(bytes) + 10);
  // Dividing avoids a product that could overflow, and testing offset first keeps the subtraction
  // from wrapping. With 70 bytes, offset 54 and rows of 8, 16 / 8 gives the 2 rows needed.
  if (offset > bytes.size() || (bytes.size() - offset) / row < static_cast<size_t>(rows)) {
    *error = "the file is shorter than its pixels";
    return false;
  }
  BmpImage read;
  read.width = width;
  read.height = rows;
  const size_t packed = static_cast<size_t>(width) * 3;
  read.bgr.reserve(packed * static_cast<size_t>(rows));
  for (int y = 0; y < rows; ++y) {
    const int stored = height > 0 ? rows - 1 - y : y;  // bottom-up unless the height is negative
    const size_t start = offset + static_cast<size_t>(stored) * row;
    read.bgr.insert(read.bgr.end(), bytes.begin() + static_cast<std::ptrdiff_t>(start),
                    bytes.begin() + static_cast<std::ptrdiff_t>(start + packed));
  }
  *image = std::move(read);
  return true;
}

}  // namespace lumbra
