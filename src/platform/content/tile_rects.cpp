/*
 * Sweeps the grid from the top row down, cutting each row into runs of one group; a run lengthens
 * an open rectangle of the same group and extent or starts its own, and open rectangles that find
 * no such run are finished.
 */
#include "platform/content/tile_rects.h"

namespace engine {

std::vector<TileRect> mergeTileRects(const std::vector<int>& cells, int width) {
  std::vector<TileRect> done;
  std::vector<TileRect> open;  // rectangles that reach the row above and may grow into this one
  const int height = width > 0 ? static_cast<int>(cells.size()) / width : 0;
  for (int row = 0; row < height; ++row) {
    std::vector<TileRect> runs;
    for (int column = 0; column < width;) {
      const int group = cells[static_cast<std::size_t>(row) * width + column];
      int end = column + 1;
      while (end < width && cells[static_cast<std::size_t>(row) * width + end] == group) ++end;
      if (group != 0) runs.push_back({group, column, row, end - column, 1});
      column = end;
    }
    std::vector<TileRect> next;
    for (auto& run : runs) {
      // With width 3, rows 1 1 0 and 1 1 0 make one 2 x 2 rectangle; a following 1 1 1 is wider
      // and starts its own.
      bool grown = false;
      for (auto& rect : open)
        if (rect.rows > 0 && rect.group == run.group && rect.column == run.column && rect.columns == run.columns) {
          ++rect.rows;
          next.push_back(rect);
          // Marks the old entry as moved to next, so the loop below does not also finish it.
          rect.rows = 0;  // taken
          grown = true;
          break;
        }
      if (!grown) next.push_back(run);
    }
    for (auto& rect : open)
      if (rect.rows > 0) done.push_back(rect);
    open = std::move(next);
  }
  done.insert(done.end(), open.begin(), open.end());
  return done;
}

}  // namespace engine
