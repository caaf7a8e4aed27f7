#pragma once
// Solid tiles merged into few rectangles, so a body sliding along a floor of many tiles meets
// one flat edge instead of a seam at every tile.
#include <vector>

namespace engine {

// A rectangle of whole tiles; row 0 is the map's top row.
struct TileRect {
  int group = 0;  // the cells' group: tiles of different groups never merge
  int column = 0, row = 0, columns = 0, rows = 0;
  bool operator==(const TileRect&) const = default;
};

// `cells` holds one group number per tile, row by row (`width` per row); 0 is no collider.
// Runs of a row merge first, then runs of equal extent in consecutive rows.
std::vector<TileRect> mergeTileRects(const std::vector<int>& cells, int width);

}  // namespace engine
