// 24-bit BMP images: what lumbra /render-palette writes of a painted view, and what its tests
// read back. Pixels are kept top row first, three bytes each in the order blue, green, red,
// rows packed without padding; the file holds them bottom row first, each row padded to a
// multiple of four bytes, as the format wants.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lumbra {

struct BmpImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> bgr;  // width * height * 3 bytes, top row first

  // The colour of pixel (x, y), y counted from the top, as 0xRRGGBB.
  uint32_t Rgb(int x, int y) const;
};

// The bytes of the BMP file of image: a 14-byte file header, a 40-byte information header
// (one plane, 24 bits, no compression, 2835 pixels per metre) and the rows. The image must
// hold width * height * 3 bytes, width and height above 0.
std::string EncodeBmp(const BmpImage& image);

// Reads a 24-bit uncompressed BMP file's bytes (bottom-up or top-down rows). Returns true with
// *image set; false with *error saying what is wrong ("not a BMP file", "only 24-bit
// uncompressed images are read", "the file is shorter than its pixels").
bool DecodeBmp(const std::string& bytes, BmpImage* image, std::string* error);

}  // namespace lumbra
