// libFuzzer target: random sequences of render-buffer operations with random coordinates
// over pixel memory of a random size, allocated exactly so that AddressSanitizer sees any
// stray access. Besides memory safety it checks that a drawing operation changes only
// pixels of the raster, and only to its index, and that a refused Attach changes nothing.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "plugins/hueboard/core/render_buffer.h"

namespace {

int Coordinate(FuzzedDataProvider* input) {
  if (input->ConsumeIntegralInRange(0, 7) == 0) return input->ConsumeIntegral<int>();
  return input->ConsumeIntegralInRange(-140, 280);
}

// Whether byte `offset` of the memory is a pixel of the raster the buffer lies over.
bool IsPixel(const ZorRenderBuffer& buffer, size_t offset) {
  if (buffer.data() == nullptr || buffer.pitch() == 0) return false;
  const size_t row = offset / static_cast<size_t>(buffer.pitch());
  const size_t column = offset % static_cast<size_t>(buffer.pitch());
  return row < static_cast<size_t>(buffer.height()) && column < static_cast<size_t>(buffer.width());
}

struct State {
  uint8_t* data;
  size_t size;
  int width, height, pitch;
  bool top_down;

  explicit State(const ZorRenderBuffer& b)
      : data(b.data()), size(b.size()), width(b.width()), height(b.height()), pitch(b.pitch()),
        top_down(b.top_down()) {}
  bool operator==(const State& o) const {
    return data == o.data && size == o.size && width == o.width && height == o.height &&
           pitch == o.pitch && top_down == o.top_down;
  }
};

void Attach(FuzzedDataProvider* input, std::vector<uint8_t>* memory, ZorRenderBuffer* buffer) {
  const int width = input->ConsumeIntegralInRange(-1, 130);
  const int height = input->ConsumeIntegralInRange(-1, 130);
  const int pitch = input->ConsumeBool() ? 0 : input->ConsumeIntegralInRange(-1, 140);
  const size_t size = input->ConsumeIntegralInRange<size_t>(0, memory->size());
  const bool top_down = input->ConsumeBool();

  const State before(*buffer);
  if (buffer->Attach(memory->data(), width, height, size, pitch, top_down) != 0) {
    if (!(State(*buffer) == before)) __builtin_trap();
    return;
  }
  // What an accepted Attach stores: a width rounded only when odd, a pitch that holds it,
  // and rows that all end within the size.
  const int expected_width = width % 2 != 0 ? (width + 3) / 4 * 4 : width;
  if (buffer->width() != expected_width || buffer->height() != height) __builtin_trap();
  if (buffer->pitch() != (pitch == 0 ? expected_width : pitch)) __builtin_trap();
  if (buffer->height() > 0 && buffer->width() > 0 &&
      static_cast<size_t>(buffer->height() - 1) * buffer->pitch() + buffer->width() > size) {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  std::vector<uint8_t> memory(input.ConsumeIntegralInRange<size_t>(0, 8192),
                              input.ConsumeIntegral<uint8_t>());
  ZorRenderBuffer buffer;
  std::vector<uint8_t> before;

  for (int step = 0; step < 64 && input.remaining_bytes() > 0; ++step) {
    const int operation = input.ConsumeIntegralInRange(0, 7);
    if (operation == 0) {
      Attach(&input, &memory, &buffer);
      continue;
    }
    if (operation == 1) {
      buffer.Release();
      if (buffer.data() != nullptr || buffer.width() != 0 || buffer.height() != 0) __builtin_trap();
      continue;
    }

    const uint8_t index = input.ConsumeIntegral<uint8_t>();
    before = memory;
    if (operation == 2) {
      buffer.Clear(index);
      const size_t cleared = buffer.data() != nullptr ? buffer.size() : 0;
      for (size_t i = 0; i < memory.size(); ++i) {
        if (memory[i] != (i < cleared ? index : before[i])) __builtin_trap();
      }
      continue;
    }

    const int a = Coordinate(&input);
    const int b = Coordinate(&input);
    const int c = Coordinate(&input);
    switch (operation) {
      case 3: buffer.Fill(a, b, c, Coordinate(&input), index); break;
      case 4: buffer.Frame(a, b, c, Coordinate(&input), index); break;
      case 5: buffer.VerticalLine(a, b, c, index); break;
      default: buffer.HorizontalLine(a, b, c, index); break;
    }
    // Block by block, so that the check does not cost more than the drawing.
    constexpr size_t kBlock = 64;
    for (size_t start = 0; start < memory.size(); start += kBlock) {
      const size_t length = std::min(kBlock, memory.size() - start);
      if (std::memcmp(memory.data() + start, before.data() + start, length) == 0) continue;
      for (size_t i = start; i < start + length; ++i) {
        if (memory[i] != before[i] && (memory[i] != index || !IsPixel(buffer, i))) __builtin_trap();
      }
    }
  }
  return 0;
}
