/*
 * Draws into borrowed pixel memory by reducing each shape to runs of equal bytes. The public
 * operations clip their coordinates to the raster and pass them to SetSpan, which turns a picture
 * row into a memory row and writes without checking bounds again. Attach sets the limits they clip
 * to; until it succeeds, or after Release, width and height are 0 and clipping leaves nothing to
 * draw.
 */
#include "plugins/hueboard/core/render_buffer.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

int ZorRenderBuffer::Attach(uint8_t* memory, int width, int height, size_t size, int pitch,
                            bool top_down) {
  if (width < 0 || height < 0) return 1;
  // Sizes in 64 bits, so that no product or rounding can wrap.
  int64_t wide = width;
  // 5 becomes 8 / 4 × 4 = 8 and 7 becomes 10 / 4 × 4 = 8. The largest int is odd and rounds up
  // past the int range, which the next check refuses.
  if (wide % 2 != 0) wide = (wide + 3) / 4 * 4;
  if (wide > std::numeric_limits<int>::max()) return 1;
  if (uint64_t{size} < static_cast<uint64_t>(height) * static_cast<uint64_t>(wide)) return 1;

  const int64_t row_bytes = pitch == 0 ? wide : pitch;
  if (row_bytes < wide) return 1;
  // The last row needs only its pixels, not its padding: 3 rows of width 6 at pitch 8 need 2 × 8 +
  // 6 = 22 bytes. Without the guard, height - 1 would wrap to a huge value for height 0.
  if (height > 0 && wide > 0) {
    const uint64_t end = static_cast<uint64_t>(height - 1) * static_cast<uint64_t>(row_bytes) +
                         static_cast<uint64_t>(wide);
    if (end > uint64_t{size}) return 1;
  }
  if (memory == nullptr && size != 0) return 1;

  // The old state is dropped only after the last check, so a refused call keeps it.
  Release();
  m_pData = memory;
  m_nSize = size;
  m_bOwnsData = false;
  m_nWidth = static_cast<int>(wide);
  m_nHeight = height;
  m_nPitch = static_cast<int>(row_bytes);
  m_bTopDown = top_down;
  return 0;
}

void ZorRenderBuffer::Release() {
  // Nothing is freed: the buffer is only ever laid over memory it does not own.
  m_pData = nullptr;
  m_bOwnsData = false;
  m_nWidth = 0;
  m_nHeight = 0;
  m_nPitch = 0;
  m_nSize = 0;
}

void ZorRenderBuffer::Clear(uint8_t index) {
  if (m_pData != nullptr) std::memset(m_pData, index, m_nSize);
}

uint8_t* ZorRenderBuffer::PixelRow(int y) const {
  if (m_pData == nullptr || y < 0 || y >= m_nHeight) return nullptr;
  const int memory_row = m_bTopDown ? y : m_nHeight - 1 - y;
  return m_pData + static_cast<size_t>(memory_row) * static_cast<size_t>(m_nPitch);
}

void ZorRenderBuffer::SetSpan(int y, int x1, int x2, uint8_t index) {
  // Clipping can leave x1 past x2, and the negative length would become a huge size_t in memset.
  if (x1 >= x2) return;
  const int memory_row = m_bTopDown ? y : m_nHeight - 1 - y;
  uint8_t* row = m_pData + static_cast<size_t>(memory_row) * static_cast<size_t>(m_nPitch);
  std::memset(row + x1, index, static_cast<size_t>(x2 - x1));
}

void ZorRenderBuffer::SetColumn(int x, int y1, int y2, uint8_t index) {
  for (int y = y1; y < y2; ++y) SetSpan(y, x, x + 1, index);
}

void ZorRenderBuffer::Fill(int x1, int y1, int x2, int y2, uint8_t index) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x2 = std::min(x2, m_nWidth - 1);
  y2 = std::min(y2, m_nHeight - 1);
  x1 = std::max(x1, 0);
  for (int y = std::max(y1, 0); y < y2; ++y) SetSpan(y, x1, x2, index);
}

void ZorRenderBuffer::Frame(int x1, int y1, int x2, int y2, uint8_t index) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int x_end = std::min(x2, m_nWidth - 1);
  const int y_end = std::min(y2, m_nHeight - 1);
  const int x_start = std::max(x1, 0);
  const int y_start = std::max(y1, 0);
  // Each edge is tested at its unclipped place, so one outside the raster is left out, not moved
  // to the border: from x -5 to 20 on a width of 10, neither side is drawn.
  if (y1 >= 0 && y1 < m_nHeight) SetSpan(y1, x_start, x_end, index);
  if (y2 > 0 && y2 < m_nHeight) SetSpan(y2, x_start, x_end, index);
  if (x1 >= 0 && x1 < m_nWidth) SetColumn(x1, y_start, y_end, index);
  if (x2 > 0 && x2 < m_nWidth) SetColumn(x2, y_start, y_end, index);
}

void ZorRenderBuffer::VerticalLine(int x, int y1, int y2, uint8_t index) {
  if (x < 0 || x >= m_nWidth) return;
  // The end is exclusive and limited to the height itself, so unlike a fill this reaches the last
  // row: 4 to 50 on a height of 10 sets rows 4 to 9.
  SetColumn(x, std::max(std::min(y1, y2), 0), std::min(std::max(y1, y2), m_nHeight), index);
}

void ZorRenderBuffer::HorizontalLine(int y, int x1, int x2, uint8_t index) {
  if (y < 0 || y >= m_nHeight) return;
  SetSpan(y, std::max(std::min(x1, x2), 0), std::min(std::max(x1, x2), m_nWidth), index);
}
