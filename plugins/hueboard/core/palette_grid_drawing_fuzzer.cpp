// libFuzzer target: the palette grid drawn into buffers of random shapes, row orders and
// paddings, at random places, over memory allocated exactly so that AddressSanitizer sees any
// stray access. The squares alone must set the same bytes as the fill and four lines of each
// square called one by one; the whole picture must equal a Clear followed by those calls.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "plugins/hueboard/core/palette_grid_drawing.h"
#include "plugins/hueboard/core/testing/grid_squares_reference.h"

namespace {

// A record whose nearest entries to black and the two greys are the three given indices.
ZorRgbPalette Palette(uint8_t background, uint8_t light, uint8_t dark) {
  ZorRgbPalette palette = CreateRgbPalette(256);
  for (int i = 0; i < 256; ++i) palette.SetColor(i, 255, 0, 255);
  palette.SetColor(background, 0, 0, 0);
  palette.SetColor(light, 200, 200, 200);
  palette.SetColor(dark, 100, 100, 100);
  return palette;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const int width = input.ConsumeIntegralInRange(0, 160);
  const int height = input.ConsumeIntegralInRange(0, 160);
  const int padding = input.ConsumeIntegralInRange(0, 5);
  const bool top_down = input.ConsumeBool();
  const int corner_x = input.ConsumeIntegralInRange(-700, 200);
  const int corner_y = input.ConsumeIntegralInRange(-700, 200);
  // Three different indices, so that a colour drawn in the wrong place shows.
  const uint8_t background = input.ConsumeIntegral<uint8_t>();
  const uint8_t light = static_cast<uint8_t>(background + input.ConsumeIntegralInRange(1, 127));
  const uint8_t dark = static_cast<uint8_t>(light + input.ConsumeIntegralInRange(1, 127));
  const uint8_t fill = input.ConsumeIntegral<uint8_t>();

  const int wide = width % 2 != 0 ? (width + 3) / 4 * 4 : width;
  const int pitch = wide + padding;
  // Exactly the bytes the rows need, the last row without its padding.
  const size_t bytes =
      height == 0 || wide == 0 ? 0 : static_cast<size_t>(height - 1) * pitch + wide;
  const ZorRgbPalette palette = Palette(background, light, dark);
  const hueboard::SceneMapping mapping{{2048, 2048}, {714 - corner_x, 714 - corner_y}};

  std::vector<std::vector<uint8_t>> memory(4, std::vector<uint8_t>(bytes, fill));
  ZorRenderBuffer buffers[4];
  for (int i = 0; i < 4; ++i) {
    // A zero-sized vector may have no data; the buffer then draws nothing at all.
    if (buffers[i].Attach(memory[i].data(), width, height, bytes, pitch, top_down) != 0) {
      return 0;
    }
  }
  hueboard::DrawGridSquares(&buffers[0], &palette, mapping);
  palette_testing::DrawGridSquaresByPrimitives(&buffers[1], mapping, light, dark);
  if (memory[0] != memory[1]) __builtin_trap();

  hueboard::DrawGridPicture(&buffers[2], &palette, mapping);
  buffers[3].Clear(background);
  palette_testing::DrawGridSquaresByPrimitives(&buffers[3], mapping, light, dark);
  if (memory[2] != memory[3]) __builtin_trap();
  return 0;
}
