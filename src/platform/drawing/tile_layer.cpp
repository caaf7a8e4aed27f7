#include "platform/drawing/tile_layer.h"

#include <algorithm>
#include <cmath>

#include "platform/drawing/blend.h"
#include "platform/drawing/picture.h"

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

std::pair<const TileLayer::Run*, const TileLayer::Run*> TileLayer::runs(int row) const {
  if (!isBaked_) bake();
  const Run* first = runs_.data();
  return {first + rowStarts_[static_cast<std::size_t>(row)], first + rowStarts_[static_cast<std::size_t>(row) + 1]};
}

void TileLayer::bake() const {
  isBaked_ = true;
  baked_ = {};
  runs_.clear();
  rowStarts_.assign(1, 0);
  if (!tileset || width <= 0 || tiles.empty()) return;
  const int tw = tileset->tileWidth, th = tileset->tileHeight;
  const int rows = static_cast<int>((tiles.size() + width - 1) / width);
  baked_.width = width * tw;
  baked_.height = rows * th;
  baked_.pixels.assign(static_cast<std::size_t>(baked_.width) * baked_.height, 0);
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const int id = tiles[i];
    if (id < 0 || id >= static_cast<int>(tileset->tiles.size())) continue;
    const Tile& tile = tileset->tiles[id];
    const int column = static_cast<int>(i % width), y0 = static_cast<int>(i / width) * th;
    for (int y = 0; y < th; ++y)
      std::copy_n(tile.pixels.begin() + static_cast<std::ptrdiff_t>(y) * tw, tw,
                  baked_.pixels.begin() + static_cast<std::ptrdiff_t>(y0 + y) * baked_.width + column * tw);
  }
  auto kindOf = [](std::uint32_t p) {
    const std::uint32_t a = p & 0xffu;
    return a == 0 ? Run::Kind::Clear : a == 0xffu ? Run::Kind::Opaque : Run::Kind::Translucent;
  };
  for (int y = 0; y < baked_.height; ++y) {
    const std::uint32_t* row = baked_.pixels.data() + static_cast<std::size_t>(y) * baked_.width;
    for (int x = 0; x < baked_.width;) {
      const Run::Kind kind = kindOf(row[x]);
      int end = x + 1;
      while (end < baked_.width && kindOf(row[end]) == kind) ++end;
      runs_.push_back({x, end, kind});
      x = end;
    }
    rowStarts_.push_back(runs_.size());
  }
}

void drawTileLayer(Picture& picture, const TileLayer& layer, double left, double top, double pixelsPerUnit) {
  const Sprite& source = layer.picture();
  if (source.pixels.empty() || pixelsPerUnit <= 0) return;
  // Screen pixels whose centres fall on the layer.
  const int x0 = std::max(0, static_cast<int>(std::ceil(left - 0.5)));
  const int y0 = std::max(0, static_cast<int>(std::ceil(top - 0.5)));
  const int x1 = std::min(picture.width, static_cast<int>(std::ceil(left + source.width * pixelsPerUnit - 0.5)));
  const int y1 = std::min(picture.height, static_cast<int>(std::ceil(top + source.height * pixelsPerUnit - 0.5)));
  if (pixelsPerUnit == 1 && left == std::floor(left) && top == std::floor(top)) {
    // One texel per pixel: opaque runs copy straight across, clear ones are skipped.
    const int dx = static_cast<int>(left), dy = static_cast<int>(top);
    for (int y = y0; y < y1; ++y) {
      const std::uint32_t* from = source.pixels.data() + static_cast<std::size_t>(y - dy) * source.width;
      std::uint32_t* to = &picture.pixels[static_cast<std::size_t>(y) * picture.width];
      auto [run, last] = layer.runs(y - dy);
      run = std::upper_bound(run, last, x0 - dx, [](int column, const TileLayer::Run& r) { return column < r.end; });
      for (; run != last && run->start + dx < x1; ++run) {
        const int begin = std::max(x0, run->start + dx), end = std::min(x1, run->end + dx);
        switch (run->kind) {
          case TileLayer::Run::Kind::Clear: break;
          case TileLayer::Run::Kind::Opaque: std::copy(from + (begin - dx), from + (end - dx), to + begin); break;
          case TileLayer::Run::Kind::Translucent:
            for (int k = begin; k < end; ++k) to[k] = over(to[k], from[k - dx]);
            break;
        }
      }
    }
    return;
  }
  for (int y = y0; y < y1; ++y) {
    const int row = std::min(source.height - 1, static_cast<int>((y + 0.5 - top) / pixelsPerUnit));
    const std::uint32_t* from = &source.pixels[static_cast<std::size_t>(row) * source.width];
    std::uint32_t* to = &picture.pixels[static_cast<std::size_t>(y) * picture.width];
    for (int x = x0; x < x1; ++x)
      to[x] = over(to[x], from[std::min(source.width - 1, static_cast<int>((x + 0.5 - left) / pixelsPerUnit))]);
  }
}

}  // namespace engine
