// Hand-run benchmark: the palette view's drawing into its render buffer (background and the
// 256 squares with their edges, DrawGridPicture) against one Clear of the same buffer, timed
// in the same run. Prints both times and their ratio; the goal is a ratio of at most 4. The
// same drawing in two calls (DrawGridBackground, DrawGridSquares) is printed for comparison.
//
//   palette_draw [width height [rounds]]     (default 800 600 41)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "plugins/hueboard/core/palette_grid_drawing.h"
#include "plugins/hueboard/core/render_buffer.h"
#include "plugins/hueboard/core/render_view_geometry.h"
#include "plugins/hueboard/core/rgb_palette.h"

namespace {

using Clock = std::chrono::steady_clock;

// A 256-colour record with every entry different, as an edited palette would be.
ZorRgbPalette Palette() {
  ZorRgbPalette palette = CreateRgbPalette(256);
  for (int i = 0; i < 256; ++i) {
    palette.SetColor(i, static_cast<uint8_t>(i), static_cast<uint8_t>(i * 5),
                     static_cast<uint8_t>(255 - i));
  }
  return palette;
}

// Nanoseconds a call takes, for each of two kinds of call: the medians over `rounds` rounds,
// each round timing a batch of `batch` calls of `first`, then a batch of `second`, so that
// both see the same state of the machine.
template <typename First, typename Second>
void MedianNanoseconds(int rounds, int batch, First first, Second second, double* first_ns,
                       double* second_ns) {
  std::vector<double> first_times, second_times;
  const auto time = [batch](auto draw, std::vector<double>* times) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < batch; ++i) draw(i);
    const std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
    times->push_back(elapsed.count() / batch);
  };
  for (int round = 0; round < rounds; ++round) {
    time(first, &first_times);
    time(second, &second_times);
  }
  for (std::vector<double>* times : {&first_times, &second_times}) {
    std::sort(times->begin(), times->end());
  }
  *first_ns = first_times[first_times.size() / 2];
  *second_ns = second_times[second_times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int width = argc > 2 ? std::atoi(argv[1]) : 800;
  const int height = argc > 2 ? std::atoi(argv[2]) : 600;
  const int rounds = argc > 3 ? std::atoi(argv[3]) : 41;
  hueboard::SurfaceFormat format;
  if (rounds < 1 || hueboard::PlanRenderSurface(width, height, &format) != 0) {
    std::fprintf(stderr, "usage: palette_draw [width height [rounds]]\n");
    return 1;
  }

  // The view's picture: bottom-up rows, one byte a pixel, the scene origin in the middle.
  std::vector<uint8_t> bits(format.image_size);
  ZorRenderBuffer buffer;
  if (buffer.Attach(bits.data(), format.width, format.height, bits.size(), 0, false) != 0) {
    std::fprintf(stderr, "the render buffer refused %d x %d\n", format.width, format.height);
    return 1;
  }
  const hueboard::Size virtual_size = {hueboard::kDefaultVirtualExtent,
                                       hueboard::kDefaultVirtualExtent};
  const hueboard::SceneMapping mapping{
      virtual_size, hueboard::CentredScrollPosition(virtual_size, {width, height})};
  const ZorRgbPalette palette = Palette();

  // Batches of a few milliseconds each.
  constexpr int kBatch = 100;
  unsigned checksum = 0;
  const auto clear = [&](int i) {
    buffer.Clear(static_cast<uint8_t>(i));
    checksum += bits[static_cast<size_t>(i) * 977 % bits.size()];
  };
  double clear_ns = 0, picture_ns = 0, clear_again_ns = 0, two_calls_ns = 0;
  // The picture in one call, as the view draws it.
  MedianNanoseconds(
      rounds, kBatch, clear,
      [&](int i) {
        hueboard::DrawGridPicture(&buffer, &palette, mapping);
        checksum += bits[static_cast<size_t>(i) * 977 % bits.size()];
      },
      &clear_ns, &picture_ns);
  // For comparison, background and squares in two calls, each square row drawn on its own.
  MedianNanoseconds(
      rounds, kBatch, clear,
      [&](int i) {
        hueboard::DrawGridBackground(&buffer, &palette);
        hueboard::DrawGridSquares(&buffer, &palette, mapping);
        checksum += bits[static_cast<size_t>(i) * 977 % bits.size()];
      },
      &clear_again_ns, &two_calls_ns);

  const double ratio = picture_ns / clear_ns;
  std::printf("buffer %d x %d, medians of %d rounds of %d calls each (checksum %u)\n",
              format.width, format.height, rounds, kBatch, checksum);
  std::printf("  Clear:                                %9.1f us\n", clear_ns / 1000);
  std::printf("  background and squares, one call:     %9.1f us\n", picture_ns / 1000);
  std::printf("  ratio to Clear:                       %9.2f   goal <= 4: %s\n", ratio,
              ratio <= 4 ? "PASS" : "FAIL");
  std::printf("  background and squares, two calls:    %9.1f us   (%.2f x a Clear of %.1f us)\n",
              two_calls_ns / 1000, two_calls_ns / clear_again_ns, clear_again_ns / 1000);
  return 0;
}
