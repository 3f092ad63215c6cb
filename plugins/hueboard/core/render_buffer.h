// The 8-bit raster the palette views draw into: clipped fill, frame and line primitives over
// pixel memory that belongs to an off-screen picture.
#pragma once

#include <cstddef>
#include <cstdint>

// A rectangle of one-byte pixels (palette indices) laid over borrowed memory. Pixel (x, y)
// is column x and row y from the top-left corner. In bottom-up order, the order of a
// picture stored with a positive height, row y lies at memory row height - 1 - y; in
// top-down order at memory row y. Every operation stays inside the memory it was given.
class ZorRenderBuffer {
 public:
  ZorRenderBuffer() = default;
  ~ZorRenderBuffer() { Release(); }
  ZorRenderBuffer(const ZorRenderBuffer&) = delete;
  ZorRenderBuffer& operator=(const ZorRenderBuffer&) = delete;

  // Lays the buffer over `size` bytes at `memory`, without owning them. An odd `width` is
  // raised to the next multiple of 4 (5 becomes 8; an even 6 stays 6). `pitch` is the
  // bytes per memory row, 0 meaning the width. Returns 1 and leaves the buffer as it was
  // when `size` is smaller than height × width, when a width or height is negative, when
  // `memory` is null for a nonzero size, or when the rows would not fit: a pitch below the
  // width, or the last row ending past `size`. Otherwise drops what the buffer held, takes
  // the memory, sizes and row order, and returns 0.
  int Attach(uint8_t* memory, int width, int height, size_t size, int pitch, bool top_down);

  // Lets go of the memory: clears the memory pointer, the ownership flag, the width, the
  // height, the pitch and the size, so that later operations draw nothing.
  void Release();

  // Sets every byte of the memory, row padding included, to `index`.
  void Clear(uint8_t index);

  // Fills the rectangle between two corners given in any order. After ordering, x2 is
  // limited to width - 1 and y2 to height - 1, and columns max(x1, 0) up to but excluding
  // x2 of rows max(y1, 0) up to but excluding y2 are set: a fill never reaches the last
  // column or row.
  void Fill(int x1, int y1, int x2, int y2, uint8_t index);

  // Draws the outline between two corners given in any order. With xe = min(x2, width - 1)
  // and ye = min(y2, height - 1): row y1 (when 0 <= y1 < height) and row y2 (when
  // 0 < y2 < height) over columns max(x1, 0) up to but excluding xe; column x1 (when
  // 0 <= x1 < width) and column x2 (when 0 < x2 < width) over rows max(y1, 0) up to but
  // excluding ye. The corner (x2, y2) stays unset.
  void Frame(int x1, int y1, int x2, int y2, uint8_t index);

  // Column x from row min(y1, y2) up to but excluding max(y1, y2), clipped to the buffer.
  // Nothing when x is outside 0 to width - 1.
  void VerticalLine(int x, int y1, int y2, uint8_t index);

  // Row y from column min(x1, x2) up to but excluding max(x1, x2), clipped to the buffer.
  // Nothing when y is outside 0 to height - 1.
  void HorizontalLine(int y, int x1, int x2, uint8_t index);

  // The memory of pixel row y (counted from the top, whatever the row order): its width
  // bytes are columns 0 to width - 1. Returns nullptr when y is outside 0 to height - 1 or
  // the buffer has no memory.
  uint8_t* PixelRow(int y) const;

  uint8_t* data() const { return m_pData; }
  size_t size() const { return m_nSize; }
  int width() const { return m_nWidth; }
  int height() const { return m_nHeight; }
  int pitch() const { return m_nPitch; }
  bool top_down() const { return m_bTopDown; }

 private:
  // Sets columns x1 up to but excluding x2 of row y; the caller has clipped them.
  void SetSpan(int y, int x1, int x2, uint8_t index);
  // Sets rows y1 up to but excluding y2 of column x; the caller has clipped them.
  void SetColumn(int x, int y1, int y2, uint8_t index);

  uint8_t* m_pData = nullptr;
  size_t m_nSize = 0;
  bool m_bOwnsData = false;  // always false: the memory belongs to the picture
  int m_nWidth = 0;
  int m_nHeight = 0;
  int m_nPitch = 0;
  bool m_bTopDown = false;
};
