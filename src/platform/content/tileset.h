#pragma once
// Tilesets: square pictures drawn as palette grids like sprites, each tile with the properties
// that give a room its collision ("solid", "oneWay", "tag", "layer"). A tile's id is its place
// in the file, from 0; tile maps name a tileset by its name (the file's name).
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/fields.h"

namespace engine {

struct Tile {
  std::string name;
  std::vector<std::uint32_t> pixels;  // RGBA8, row 0 on top, tileWidth x tileHeight
  bool solid = false;
  bool oneWay = false;    // solid only for what comes down onto it from above
  std::string tag;        // the tag of the collider made for it, e.g. "Deadly"; empty: untagged
  std::string layer;      // the physics layer of its collider; empty: "Solid"
  // Tiles with equal collision properties merge into one collider.
  bool collides() const { return solid || oneWay || !tag.empty(); }
};

struct Tileset {
  std::string name;
  int tileWidth = 8, tileHeight = 8;
  int columns = 8;  // tiles per row of the exported picture
  std::vector<Tile> tiles;
};

template <>
struct AssetKind<Tileset> { static constexpr const char* name = "tileset"; };

// Reads a tileset file (throws ContentError naming the tile and key); `name` is the file's stem.
Tileset readTileset(const nlohmann::json& file, const std::string& name);

}  // namespace engine
