/*
 * Compares the encoder's output with bytes written by hand, then decodes that output, a top-down
 * variant and damaged copies. The sample encodes to 70 bytes, 54 of headers and two rows of 8, and
 * the offsets in the tests rest on that.
 */
#include "host/lumbra/core/bmp_image.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A 2 x 2 image: red, green on top; blue, white below.
lumbra::BmpImage Sample() {
  lumbra::BmpImage image;
  image.width = 2;
  image.height = 2;
  image.bgr = {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255};
  return image;
}

TEST(BmpImage, EncodesHeadersAndPaddedRowsBottomUp) {
  const std::string bytes = lumbra::EncodeBmp(Sample());
  // The lengths are passed explicitly because the literals contain zero bytes, which would end
  // them early. 0x46 is the file's 70 bytes, 0x36 the 54 before the pixels, 0x10 the 16 of pixels.
  const std::string expected = std::string("BM") +
      std::string("\x46\0\0\0" "\0\0\0\0" "\x36\0\0\0", 12) +
      std::string("\x28\0\0\0" "\x02\0\0\0" "\x02\0\0\0" "\x01\0" "\x18\0" "\0\0\0\0"
                  "\x10\0\0\0" "\x13\x0B\0\0" "\x13\x0B\0\0" "\0\0\0\0" "\0\0\0\0", 40) +
      std::string("\xFF\0\0" "\xFF\xFF\xFF" "\0\0", 8) +   // the bottom row first, padded
      std::string("\0\0\xFF" "\0\xFF\0" "\0\0", 8);
  EXPECT_EQ(bytes, expected);
}

TEST(BmpImage, DecodesBothRowOrdersAndRefusesWhatItCannotRead) {
  lumbra::BmpImage image;
  std::string error;
  std::string bytes = lumbra::EncodeBmp(Sample());
  ASSERT_TRUE(lumbra::DecodeBmp(bytes, &image, &error)) << error;
  EXPECT_EQ(image.Rgb(0, 0), 0xFF0000u);
  EXPECT_EQ(image.Rgb(1, 0), 0x00FF00u);
  EXPECT_EQ(image.Rgb(0, 1), 0x0000FFu);
  EXPECT_EQ(image.Rgb(1, 1), 0xFFFFFFu);
  std::string top_down = bytes;
  top_down.replace(22, 4, std::string("\xFE\xFF\xFF\xFF", 4));  // height -2
  // Swaps the two stored rows, so that with the negative height the picture stays the same.
  top_down.replace(54, 16, bytes.substr(62, 8) + bytes.substr(54, 8));
  ASSERT_TRUE(lumbra::DecodeBmp(top_down, &image, &error)) << error;
  EXPECT_EQ(image.Rgb(0, 0), 0xFF0000u);
  EXPECT_EQ(image.Rgb(1, 1), 0xFFFFFFu);

  // Each copy has one defect: the signature, headers cut at 30 bytes, a depth of 8 bits, and a
  // last row four bytes short.
  const std::pair<std::string, std::string> cases[] = {
      {"PNG" + bytes.substr(3), "not a BMP file"},
      {bytes.substr(0, 30), "not a BMP file"},
      {bytes.substr(0, 28) + std::string("\x08\0", 2) + bytes.substr(30),
       "only 24-bit uncompressed images are read"},
      {bytes.substr(0, 66), "the file is shorter than its pixels"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(lumbra::DecodeBmp(c.first, &image, &error)) << c.second;
    EXPECT_EQ(error, c.second);
  }
}

}  // namespace
