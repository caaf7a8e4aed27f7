#pragma once
// A tileset as the Tiled editor reads it: its tiles laid out in rows of `columns` in one
// picture, and a Tiled tileset (.tsj) that names the picture and carries the tiles' properties,
// so the editor shows which tiles are solid.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/tileset.h"
#include "platform/drawing/picture.h"

namespace engine {

// Transparent where a tile is, and where the last row has no tile.
Picture tilesetPicture(const Tileset& tileset);
// `image` is the picture's file name as the .tsj refers to it (beside it: "cave.png").
nlohmann::json tiledTileset(const Tileset& tileset, const std::string& image);

}  // namespace engine
