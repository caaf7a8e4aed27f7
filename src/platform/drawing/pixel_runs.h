#pragma once
// A picture's rows as runs of like pixels (clear, opaque, translucent), so drawing copies
// opaque runs whole, skips clear ones and blends only translucent pixels. Made once for a
// picture that never changes: a content sprite, a tile layer.
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

struct PixelRuns {
  struct Run {
    enum class Kind : std::uint8_t { Clear, Opaque, Translucent };
    int start, end;  // columns, end exclusive
    Kind kind;
  };
  std::vector<Run> runs;
  std::vector<std::size_t> rowStarts;  // row r's runs are runs[rowStarts[r], rowStarts[r + 1])
  std::vector<int> shownFrom;          // the first row at or below r with a pixel that is not clear

  // The runs of a picture of `width` x `height` pixels (RGBA8, 0xRRGGBBAA, row by row).
  static PixelRuns of(const std::vector<std::uint32_t>& pixels, int width, int height);
  // Made for a picture of `height` rows (none for a picture made without them).
  bool cover(int height) const { return height > 0 && rowStarts.size() == static_cast<std::size_t>(height) + 1; }
  // The first row from `row` on (the picture's height if none) that shows anything, so a
  // drawing skips empty rows at once.
  int nextShownRow(int row) const { return shownFrom[static_cast<std::size_t>(row)]; }
  // The runs of row `row`, left to right, covering the whole row.
  std::pair<const Run*, const Run*> row(int row) const {
    const Run* first = runs.data();
    return {first + rowStarts[static_cast<std::size_t>(row)], first + rowStarts[static_cast<std::size_t>(row) + 1]};
  }
};

// Untinted texels of one row (`from`, whose runs are `row`) over `count` picture pixels from
// `to`: pixel i shows texel `first + i` (step 1) or `first - i` (step -1, a mirrored row). With
// `clear`, the pixels are not cleared yet: what the texels leave showing is painted `*clear`.
void drawRunsOver(std::uint32_t* to, const std::uint32_t* from, std::pair<const PixelRuns::Run*, const PixelRuns::Run*> row,
                  int first, int count, int step, const std::uint32_t* clear);

}  // namespace engine
