#include "platform/drawing/tile_layer.h"

#include <algorithm>
#include <cmath>

#include "platform/drawing/picture.h"

namespace engine {

namespace {

// Source over on an opaque picture, in whole 8-bit steps.
std::uint32_t over(std::uint32_t dst, std::uint32_t src) {
  const std::uint32_t a = src & 0xffu;
  if (a == 0xffu) return src;
  if (a == 0) return dst;
  std::uint32_t out = 0xffu;
  for (int shift = 8; shift <= 24; shift += 8) {
    const std::uint32_t s = (src >> shift) & 0xffu, d = (dst >> shift) & 0xffu;
    out |= ((s * a + d * (255 - a) + 127) / 255) << shift;
  }
  return out;
}

}  // namespace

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

const std::vector<TileLayer::Span>& TileLayer::spans() const {
  if (!isBaked_) bake();
  return spans_;
}

void TileLayer::bake() const {
  isBaked_ = true;
  baked_ = {};
  spans_.clear();
  if (!tileset || width <= 0 || tiles.empty()) return;
  const int tw = tileset->tileWidth, th = tileset->tileHeight;
  const int rows = static_cast<int>((tiles.size() + width - 1) / width);
  baked_.width = width * tw;
  baked_.height = rows * th;
  baked_.pixels.assign(static_cast<std::size_t>(baked_.width) * baked_.height, 0);
  spans_.assign(static_cast<std::size_t>(width) * baked_.height, Span::Clear);
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const int id = tiles[i];
    if (id < 0 || id >= static_cast<int>(tileset->tiles.size())) continue;
    const Tile& tile = tileset->tiles[id];
    const int column = static_cast<int>(i % width), y0 = static_cast<int>(i / width) * th;
    for (int y = 0; y < th; ++y) {
      auto from = tile.pixels.begin() + static_cast<std::ptrdiff_t>(y) * tw;
      std::copy_n(from, tw, baked_.pixels.begin() + static_cast<std::ptrdiff_t>(y0 + y) * baked_.width + column * tw);
      const auto opaque = std::count_if(from, from + tw, [](std::uint32_t p) { return (p & 0xffu) == 0xffu; });
      const auto clear = std::count_if(from, from + tw, [](std::uint32_t p) { return (p & 0xffu) == 0; });
      spans_[static_cast<std::size_t>(y0 + y) * width + column] =
          opaque == tw ? Span::Opaque : clear == tw ? Span::Clear : Span::Mixed;
    }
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
    // One texel per pixel: rows copy straight across, a tile-wide piece at a time.
    const int dx = static_cast<int>(left), dy = static_cast<int>(top);
    const int piece = layer.tileset->tileWidth, pieces = source.width / piece;
    const auto& spans = layer.spans();
    for (int y = y0; y < y1; ++y) {
      const std::uint32_t* from = source.pixels.data() + static_cast<std::size_t>(y - dy) * source.width;
      std::uint32_t* to = &picture.pixels[static_cast<std::size_t>(y) * picture.width];
      for (int x = x0; x < x1;) {
        const int at = (x - dx) / piece;
        const int end = std::min(x1, dx + (at + 1) * piece);
        switch (spans[static_cast<std::size_t>(y - dy) * pieces + at]) {
          case TileLayer::Span::Clear: break;
          case TileLayer::Span::Opaque: std::copy(from + (x - dx), from + (end - dx), to + x); break;
          case TileLayer::Span::Mixed:
            for (int k = x; k < end; ++k) to[k] = over(to[k], from[k - dx]);
            break;
        }
        x = end;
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
