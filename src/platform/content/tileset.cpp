/*
 * Turns the parsed JSON of a tileset into a Tileset. readTileset takes the tile size and palette
 * before it reaches the tiles, because readTile decodes each pixel grid through that palette and
 * measures it against that size. A tile joins the set after its own checks and a comparison with
 * the names already there, so the caller gets a whole tileset or an exception.
 */
#include "platform/content/tileset.h"

#include "platform/content/content_files.h"

namespace engine {

namespace {

// The range is tested as long long, before the narrowing to int, so a value such as 4294967297 is
// refused instead of wrapping to 1.
int positive(const Json& j, const std::string& what, int most) {
  if (!j.is_number_integer() || j.get<long long>() <= 0 || j.get<long long>() > most)
    refuse(what, "a whole number from 1 to " + std::to_string(most), j);
  return j.get<int>();
}

Tile readTile(const Json& j, const Palette& palette, const Tileset& set, std::size_t index) {
  std::string what = "tiles[" + std::to_string(index) + "]";
  if (!j.is_object()) refuse(what, "a tile object", j);
  Tile tile;
  if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
    refuse(what + ".name", "a name", j.value("name", Json()));
  tile.name = j["name"].get<std::string>();
  // From here messages name the tile; until the name was read they could give only its index, as
  // in tiles[3].
  what = "tile \"" + tile.name + "\"";
  rejectUnknownKeys(j, {"name", "pixels", "properties"}, what);
  if (!j.contains("pixels")) throw ContentError(what + ": needs \"pixels\"");
  int width = 0, height = 0;
  tile.pixels = readPixelRows(j["pixels"], palette, what, width, height);
  // tilesetPicture copies exactly tileWidth x tileHeight pixels from each tile, so a grid of
  // another size must not get through.
  if (width != set.tileWidth || height != set.tileHeight)
    throw ContentError(what + ".pixels: " + std::to_string(width) + " x " + std::to_string(height) +
                       " pixels, the tileset's tiles are " + std::to_string(set.tileWidth) + " x " +
                       std::to_string(set.tileHeight));
  if (!j.contains("properties")) return tile;
  const Json& p = j["properties"];
  if (!p.is_object()) refuse(what + ".properties", "an object", p);
  rejectUnknownKeys(p, {"solid", "oneWay", "tag", "layer"}, what + ".properties");
  for (auto [key, flag] : {std::pair{"solid", &tile.solid}, std::pair{"oneWay", &tile.oneWay}})
    if (p.contains(key)) {
      if (!p[key].is_boolean()) refuse(what + ".properties." + key, "true or false", p[key]);
      *flag = p[key].get<bool>();
    }
  // An empty text is refused because an empty tag or layer in Tile already means that none was
  // given.
  for (auto [key, text] : {std::pair{"tag", &tile.tag}, std::pair{"layer", &tile.layer}})
    if (p.contains(key)) {
      if (!p[key].is_string() || p[key].get<std::string>().empty()) refuse(what + ".properties." + key, "a name", p[key]);
      *text = p[key].get<std::string>();
    }
  if (tile.solid && tile.oneWay) throw ContentError(what + ".properties: a tile is either \"solid\" or \"oneWay\"");
  return tile;
}

}  // namespace

Tileset readTileset(const Json& file, const std::string& name) {
  if (!file.is_object()) refuse("the file", "a JSON object", file);
  rejectUnknownKeys(file, {"name", "tileSize", "columns", "palette", "tiles"}, "the file");
  Tileset set;
  set.name = name;
  // The key may be left out; when present it must equal the name the caller passed, which is the
  // one stored.
  if (file.contains("name") && file["name"] != name)
    refuse("name", "the file's own name \"" + name + "\"", file["name"]);
  if (file.contains("tileSize")) {
    const Json& size = file["tileSize"];
    if (!size.is_array() || size.size() != 2) refuse("tileSize", "[width, height] in pixels", size);
    set.tileWidth = positive(size[0], "tileSize", 256);
    set.tileHeight = positive(size[1], "tileSize", 256);
  }
  if (file.contains("columns")) set.columns = positive(file["columns"], "columns", 1024);
  const Palette palette = readPalette(file);
  if (!file.contains("tiles") || !file["tiles"].is_array() || file["tiles"].empty())
    refuse("tiles", "an array of tiles", file.value("tiles", Json()));
  for (std::size_t i = 0; i < file["tiles"].size(); ++i) {
    Tile tile = readTile(file["tiles"][i], palette, set, i);
    for (auto& other : set.tiles)
      if (other.name == tile.name) throw ContentError("tile \"" + tile.name + "\" is defined twice");
    set.tiles.push_back(std::move(tile));
  }
  return set;
}

}  // namespace engine
