#include "host/lumbra/core/bmp_image.h"

#include <cstdlib>

namespace lumbra {

namespace {

constexpr uint32_t kHeadersSize = 14 + 40;

void PutLittleEndian(std::string* out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

uint32_t GetLittleEndian(const std::string& bytes, size_t offset, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) {
    value = (value << 8) | static_cast<uint8_t>(bytes[offset + static_cast<size_t>(i)]);
  }
  return value;
}

size_t PaddedRow(int width) { return (static_cast<size_t>(width) * 3 + 3) / 4 * 4; }

}  // namespace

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
  out += "BM";
  PutLittleEndian(&out, kHeadersSize + pixels, 4);
  PutLittleEndian(&out, 0, 4);
  PutLittleEndian(&out, kHeadersSize, 4);
  PutLittleEndian(&out, 40, 4);
  PutLittleEndian(&out, static_cast<uint32_t>(image.width), 4);
  PutLittleEndian(&out, static_cast<uint32_t>(image.height), 4);
  PutLittleEndian(&out, 1, 2);
  PutLittleEndian(&out, 24, 2);
  PutLittleEndian(&out, 0, 4);
  PutLittleEndian(&out, pixels, 4);
  PutLittleEndian(&out, 2835, 4);
  PutLittleEndian(&out, 2835, 4);
  PutLittleEndian(&out, 0, 4);
  PutLittleEndian(&out, 0, 4);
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
  if (bytes.size() < kHeadersSize || bytes.compare(0, 2, "BM") != 0 ||
      GetLittleEndian(bytes, 14, 4) < 40) {
    *error = "not a BMP file";
    return false;
  }
  const int32_t width = static_cast<int32_t>(GetLittleEndian(bytes, 18, 4));
  const int32_t height = static_cast<int32_t>(GetLittleEndian(bytes, 22, 4));
  if (GetLittleEndian(bytes, 28, 2) != 24 || GetLittleEndian(bytes, 30, 4) != 0 || width <= 0 ||
      height == 0 || width > 65536 || std::abs(height) > 65536) {
    *error = "only 24-bit uncompressed images are read";
    return false;
  }
  const int rows = std::abs(height);
  const size_t row = PaddedRow(width);
  const size_t offset = GetLittleEndian(bytes, 10, 4);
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
