/*
 * Lays a tileset out as one picture and describes that picture in Tiled's JSON form. Tile i sits
 * in column i % columns of row i / columns, the order in which Tiled numbers the tiles of an
 * image, so the ids written here pick the right pixels. Both functions take the row count from
 * rowsOf, which keeps the stated image size equal to the drawn one, and both need columns to be at
 * least 1.
 */
#include "platform/content/tileset_export.h"

#include <algorithm>

namespace engine {

namespace {
// Rounds up so that a partly filled last row counts: 10 tiles in 8 columns give (10 + 7) / 8 = 2
// rows.
int rowsOf(const Tileset& t) { return static_cast<int>((t.tiles.size() + t.columns - 1) / t.columns); }
}  // namespace

Picture tilesetPicture(const Tileset& tileset) {
  Picture picture;
  picture.width = tileset.columns * tileset.tileWidth;
  picture.height = rowsOf(tileset) * tileset.tileHeight;
  picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height, 0);
  for (std::size_t i = 0; i < tileset.tiles.size(); ++i) {
    // With 8 columns of 8 x 8 tiles, tile 10 starts at x 16, y 8.
    const int x0 = static_cast<int>(i % tileset.columns) * tileset.tileWidth;
    const int y0 = static_cast<int>(i / tileset.columns) * tileset.tileHeight;
    // A tile's rows are contiguous in its own pixels but a whole picture width apart in the
    // target, hence one copy per row.
    for (int y = 0; y < tileset.tileHeight; ++y)
      std::copy_n(tileset.tiles[i].pixels.begin() + static_cast<std::ptrdiff_t>(y) * tileset.tileWidth, tileset.tileWidth,
                  picture.pixels.begin() + static_cast<std::ptrdiff_t>(y0 + y) * picture.width + x0);
  }
  return picture;
}

nlohmann::json tiledTileset(const Tileset& tileset, const std::string& image) {
  using Json = nlohmann::json;
  Json tiles = Json::array();
  for (std::size_t i = 0; i < tileset.tiles.size(); ++i) {
    const Tile& tile = tileset.tiles[i];
    Json properties = Json::array({{{"name", "name"}, {"type", "string"}, {"value", tile.name}}});
    // False flags and empty texts are left out, so a plain tile carries just its name.
    if (tile.solid) properties.push_back({{"name", "solid"}, {"type", "bool"}, {"value", true}});
    if (tile.oneWay) properties.push_back({{"name", "oneWay"}, {"type", "bool"}, {"value", true}});
    if (!tile.tag.empty()) properties.push_back({{"name", "tag"}, {"type", "string"}, {"value", tile.tag}});
    if (!tile.layer.empty()) properties.push_back({{"name", "layer"}, {"type", "string"}, {"value", tile.layer}});
    tiles.push_back({{"id", i}, {"properties", std::move(properties)}});
  }
  return {{"type", "tileset"},
          {"version", "1.8"},
          {"tiledversion", "1.8.2"},
          {"name", tileset.name},
          {"image", image},
          {"imagewidth", tileset.columns * tileset.tileWidth},
          {"imageheight", rowsOf(tileset) * tileset.tileHeight},
          {"tilewidth", tileset.tileWidth},
          {"tileheight", tileset.tileHeight},
          {"columns", tileset.columns},
          {"tilecount", tileset.tiles.size()},
          {"margin", 0},
          {"spacing", 0},
          {"tiles", std::move(tiles)}};
}

}  // namespace engine
