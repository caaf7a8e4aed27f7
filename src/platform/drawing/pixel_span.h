#pragma once
// A rectangle of whole screen pixels, clipped to the picture.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace engine {

struct PixelSpan {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 exclusive
  bool empty() const { return x0 >= x1 || y0 >= y1; }
  std::size_t area() const { return empty() ? 0 : static_cast<std::size_t>(x1 - x0) * static_cast<std::size_t>(y1 - y0); }
};

// The pixels of a picture of `pictureWidth` x `pictureHeight` whose centres lie in
// [left, left + width) x [top, top + height).
inline PixelSpan pixelsUnder(double left, double top, double width, double height, int pictureWidth, int pictureHeight) {
  auto first = [](double edge) { return static_cast<int>(std::ceil(edge - 0.5)); };
  return {std::max(0, first(left)), std::max(0, first(top)), std::min(pictureWidth, first(left + width)),
          std::min(pictureHeight, first(top + height))};
}

// For the first thing drawn on a picture not cleared yet: paints `clear` on what row `y` (of
// `width` pixels at `row`) shows outside `s`. True when the whole row lies outside `s`.
inline bool paintClearOutside(std::uint32_t* row, int width, int y, const PixelSpan& s, std::uint32_t clear) {
  if (y < s.y0 || y >= s.y1) {
    std::fill(row, row + width, clear);
    return true;
  }
  std::fill(row, row + s.x0, clear);
  std::fill(row + s.x1, row + width, clear);
  return false;
}

}  // namespace engine
