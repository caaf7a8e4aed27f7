/*
 * Turns a grid of tile ids into one picture and draws that picture on the screen. The first
 * request for the picture or its runs bakes both together, and later draws reuse them. A layer
 * that lands one texel per pixel on whole pixels is drawn by runs; otherwise a texel is picked and
 * blended for each pixel. The variant for an uncleared picture takes only the first way and also
 * fills in what the layer leaves showing.
 */
#include "platform/drawing/tile_layer.h"

#include <algorithm>
#include <cmath>

#include "platform/drawing/blend.h"
#include "platform/drawing/picture.h"
#include "platform/drawing/pixel_span.h"

namespace engine {

void TileLayer::describe(Describe<TileLayer>& d) {
  d.field("tileset", &TileLayer::tileset);
  d.field("width", &TileLayer::width).range(0, 65536);  // tiles a row
  d.field("tiles", &TileLayer::tiles);
  d.field("sortingLayer", &TileLayer::sortingLayer);
  d.field("sortingOrder", &TileLayer::sortingOrder);
}

const Sprite& TileLayer::picture() const {
  if (!isBaked_) bake();
  return baked_;
}

const PixelRuns& TileLayer::runs() const {
  if (!isBaked_) bake();
  return runs_;
}

void TileLayer::bake() const {
  // Set before the early return so that an empty layer is not tried again on each call. Nothing in
  // the class sets it back, so tileset, width and tiles have to be in place before the first
  // picture() or runs().
  isBaked_ = true;
  baked_ = {};
  runs_ = {};
  if (!tileset || width <= 0 || tiles.empty()) return;
  const int tw = tileset->tileWidth, th = tileset->tileHeight;
  // Rounds up so a last row that is not full still gets its height: 10 tiles at width 4 give (10 +
  // 3) / 4 = 3 rows, and the two cells without a tile stay transparent.
  const int rows = static_cast<int>((tiles.size() + width - 1) / width);
  baked_.width = width * tw;
  baked_.height = rows * th;
  baked_.pixels.assign(static_cast<std::size_t>(baked_.width) * baked_.height, 0);
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const int id = tiles[i];
    // Skips -1 and ids past the tileset's end, leaving the zeros assigned above in that cell.
    if (id < 0 || id >= static_cast<int>(tileset->tiles.size())) continue;
    const Tile& tile = tileset->tiles[id];
    // With width 4 and 16 by 16 tiles, tile 6 is in column 2 of row 1, so its top left texel goes
    // to (32, 16).
    const int column = static_cast<int>(i % width), y0 = static_cast<int>(i / width) * th;
    for (int y = 0; y < th; ++y)
      std::copy_n(tile.pixels.begin() + static_cast<std::ptrdiff_t>(y) * tw, tw,
                  baked_.pixels.begin() + static_cast<std::ptrdiff_t>(y0 + y) * baked_.width + column * tw);
  }
  runs_ = PixelRuns::of(baked_.pixels, baked_.width, baked_.height);
}

namespace {

// One texel per pixel, the layer's top left corner at (dx, dy): opaque runs copy straight
// across, clear ones are skipped, translucent ones blend. With `clear`, the layer is the first
// thing drawn on a picture not cleared yet: what it leaves showing is painted `*clear` instead.
void drawUnscaled(Picture& picture, const TileLayer& layer, int dx, int dy, const PixelSpan& s, const std::uint32_t* clear) {
  const Sprite& source = layer.picture();
  const PixelRuns& runs = layer.runs();
  // With `clear` every picture row is visited, since rows above and below the layer need the clear
  // colour too.
  for (int y = clear ? 0 : s.y0; y < (clear ? picture.height : s.y1); ++y) {
    // Rows are counted from the layer's top in the runs and from the picture's top here, hence the
    // shift by dy both ways. Jumping past rows with nothing to show is only right on a cleared
    // picture.
    if (!clear && (y = runs.nextShownRow(y - dy) + dy) >= s.y1) break;
    std::uint32_t* to = &picture.pixels[static_cast<std::size_t>(y) * picture.width];
    // True means the row is finished; going on would look up a layer row for a line the layer may
    // not reach.
    if (clear && paintClearOutside(to, picture.width, y, s, *clear)) continue;
    drawRunsOver(to + s.x0, source.pixels.data() + static_cast<std::size_t>(y - dy) * source.width, runs.row(y - dy),
                 s.x0 - dx, s.x1 - s.x0, 1, clear);
  }
}

bool unscaled(double left, double top, double pixelsPerUnit) {
  return pixelsPerUnit == 1 && left == std::floor(left) && top == std::floor(top);
}

}  // namespace

void drawTileLayer(Picture& picture, const TileLayer& layer, double left, double top, double pixelsPerUnit) {
  const Sprite& source = layer.picture();
  if (source.pixels.empty() || pixelsPerUnit <= 0) return;
  // Screen pixels whose centres fall on the layer.
  const PixelSpan s = pixelsUnder(left, top, source.width * pixelsPerUnit, source.height * pixelsPerUnit, picture.width,
                                  picture.height);
  if (unscaled(left, top, pixelsPerUnit))
    return drawUnscaled(picture, layer, static_cast<int>(left), static_cast<int>(top), s, nullptr);
  for (int y = s.y0; y < s.y1; ++y) {
    // Samples at the pixel's centre: with top 0 and 2 pixels per unit, y = 3 gives 3.5 / 2 = 1.75,
    // so row 1. The min keeps rounding at the bottom edge from reading one row too far.
    const int row = std::min(source.height - 1, static_cast<int>((y + 0.5 - top) / pixelsPerUnit));
    const std::uint32_t* from = &source.pixels[static_cast<std::size_t>(row) * source.width];
    std::uint32_t* to = &picture.pixels[static_cast<std::size_t>(y) * picture.width];
    for (int x = s.x0; x < s.x1; ++x)
      to[x] = over(to[x], from[std::min(source.width - 1, static_cast<int>((x + 0.5 - left) / pixelsPerUnit))]);
  }
}

bool drawTileLayerOnClear(Picture& picture, const TileLayer& layer, double left, double top, double pixelsPerUnit,
                          std::uint32_t clear) {
  const Sprite& source = layer.picture();
  // Decided before any pixel is written, so on false the caller can still clear the picture and
  // use drawTileLayer.
  if (source.pixels.empty() || !unscaled(left, top, pixelsPerUnit)) return false;
  const PixelSpan s = pixelsUnder(left, top, source.width, source.height, picture.width, picture.height);
  // A layer wholly out of view still owes the caller a cleared picture.
  if (s.empty()) {
    std::fill(picture.pixels.begin(), picture.pixels.end(), clear);
    return true;
  }
  drawUnscaled(picture, layer, static_cast<int>(left), static_cast<int>(top), s, &clear);
  return true;
}

}  // namespace engine
