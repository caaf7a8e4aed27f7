#pragma once
// Rooms drawn in the Tiled map editor: a map saved as Tiled JSON (.tmj, orthogonal, CSV layer
// data, embedded or external .tsj tilesets) becomes a scene description, the same JSON a scene
// file holds, so the object builder checks and makes it like any scene:
//   - every tile layer becomes an object with a TileLayer per tileset it uses;
//   - colliding tiles of all layers merge into rectangles, one object per kind of tile
//     ("Tiles.Solid", "Tiles.OneWay", "Tiles.Solid.Deadly", ...);
//   - every object of the object layers becomes a placed template (its type or class names
//     the template) or a plain object, at its position in world units, with its custom
//     properties ("Component.field") as field values.
// World coordinates put the map's bottom-left corner at (0, 0), y up. The conventions are in
// docs/content-format.md.
#include <nlohmann/json.hpp>

namespace engine {

class Content;

// Throws ContentError saying what is wrong and where; the caller adds the file's name.
// `content` must hold the tilesets already.
nlohmann::json sceneFromTileMap(const nlohmann::json& map, const Content& content);

}  // namespace engine
