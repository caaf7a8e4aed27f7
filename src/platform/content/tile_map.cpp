/*
 * Converts a Tiled map, given as JSON, into a scene's JSON: objects for the drawn tile layers,
 * then merged box colliders, then the placed objects. MapReader first settles size, tilesets and
 * origin, then collects object names so that properties can refer to objects further on, and then
 * walks the layers in order. Tile layers produce pictures and also write to one shared grid of
 * collision kinds, which becomes colliders after the last layer. Tiled's y runs down from the top
 * and the world's runs up, so heights are subtracted from the map's pixel height. Refused input
 * throws ContentError instead of giving a partial scene.
 */
#include "platform/content/tile_map.h"

#include <algorithm>
#include <filesystem>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/content/content.h"
#include "platform/content/content_files.h"
#include "platform/content/tile_rects.h"
#include "platform/content/tileset.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// The lower 28 bits hold the tile number: 0x80000005 is tile 5 mirrored. The flags must be tested
// before the number is looked up, or it would point far past the tilesets.
constexpr std::uint32_t kFlipBits = 0xF0000000u;  // Tiled's flip and rotation flags in a gid
constexpr int kBelowObjects = -1000;  // default sorting orders of tile layers under and over the objects
constexpr int kAboveObjects = 1000;
const char* const kDefaultCollisionLayer = "Solid";

// 4194304 cells, for example 2048 x 2048. It also caps each single side in whole(), so every value
// read there fits an int.
constexpr long long kMostCells = 1 << 22;  // 64 x 64 screens of 8-pixel tiles

// A missing key is reported as a found null. The upper limit is tested on the long long, before
// the conversion to int.
int whole(const Json& map, const char* key) {
  auto it = map.find(key);
  if (it == map.end() || !it->is_number_integer() || it->get<long long>() <= 0 || it->get<long long>() > kMostCells)
    refuse(key, "a whole number above 0", it == map.end() ? Json() : *it);
  return it->get<int>();
}

// A missing or non-numeric value counts as 0, the neutral value for offsets, rotation and sizes.
// Where the default is not 0, as with opacity, the caller has to check for the key first.
double number(const Json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<double>() : 0.0;
}

// The tilesets a map uses, by first gid.
struct MapTileset {
  std::uint32_t firstGid;
  // Borrowed from the content; nothing here frees it.
  const Tileset* set;
};

// Resolves each entry to a loaded tileset by name and returns the list sorted by first gid, which
// tileOf relies on. An empty array is accepted, but then a painted tile has no owner and is
// refused.
std::vector<MapTileset> readTilesets(const Json& map, const Content& content, int tileWidth, int tileHeight) {
  auto list = map.find("tilesets");
  if (list == map.end() || !list->is_array()) refuse("tilesets", "an array", list == map.end() ? Json() : *list);
  std::vector<MapTileset> out;
  for (auto& entry : *list) {
    if (!entry.is_object() || !entry.contains("firstgid") || !entry["firstgid"].is_number_integer() ||
        entry["firstgid"].get<long long>() <= 0)
      refuse("tilesets", "entries with a \"firstgid\"", entry);
    std::string name;
    std::string what = "tileset";
    // An external tileset is ours by its file's name: "../tilesets/cave.tsj" is tilesets/cave.json
    // (the .tsj is what scripts/export-tilesets.sh writes for the editor).
    if (auto source = entry.find("source"); source != entry.end()) {
      if (!source->is_string()) refuse("tileset source", "a file name", *source);
      what = "tileset \"" + source->get<std::string>() + "\"";
      const std::filesystem::path file(source->get<std::string>());
      if (file.extension() != ".tsj") throw ContentError(what + ": save tilesets as JSON (.tsj) beside our tileset files");
      name = file.stem().string();
    } else {
      // A tileset embedded in the map is looked up by name as well; the tile data beside the name
      // is not read.
      if (!entry.contains("name") || !entry["name"].is_string()) refuse("tileset", "a \"name\" or a \"source\"", entry);
      name = entry["name"].get<std::string>();
      what = "tileset \"" + name + "\"";
    }
    // The cast fits because the lookup asks for the asset kind of Tileset.
    auto* set = static_cast<const Tileset*>(content.findAsset(AssetKind<Tileset>::name, name));
    if (!set) throw ContentError(what + ": no tileset named \"" + name + "\" in tilesets/");
    // Pictures and colliders are both laid out on the map's single cell size, so a tileset with
    // other dimensions would not line up with the grid.
    if (set->tileWidth != tileWidth || set->tileHeight != tileHeight)
      throw ContentError(what + ": its tiles are " + std::to_string(set->tileWidth) + " x " +
                         std::to_string(set->tileHeight) + " pixels, the map's " + std::to_string(tileWidth) + " x " +
                         std::to_string(tileHeight));
    out.push_back({entry["firstgid"].get<std::uint32_t>(), set});
  }
  std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.firstGid < b.firstGid; });
  return out;
}

// A layer's custom properties by name (Tiled writes them as a list of name, type, value).
std::map<std::string, Json> propertiesOf(const Json& j, const std::string& what) {
  // Keeps the whole entry, since callers need its "type" as well as its "value". If a name occurs
  // twice, the later entry wins. The checks below guarantee that "value" exists, which matters
  // because reading a missing key from a const Json is undefined.
  std::map<std::string, Json> out;
  auto list = j.find("properties");
  if (list == j.end()) return out;
  if (!list->is_array()) refuse(what + " properties", "an array", *list);
  for (auto& p : *list) {
    if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value"))
      refuse(what + " properties", "entries with a \"name\" and a \"value\"", p);
    out[p["name"].get<std::string>()] = p;
  }
  return out;
}

// One cell of the map after all its tile layers: the kind of collider the topmost colliding
// tile asks for.
struct CollisionKind {
  bool solid, oneWay;
  std::string tag, layer;
  // Compares solid, oneWay, tag and layer in that order, with false before true, so triggers sort
  // before one-way platforms and those before solids. Equal cells share one collider object; a new
  // member here would split them further.
  auto operator<=>(const CollisionKind&) const = default;
};

// Meant for a single read(): the tile objects are moved out and the counters are not reset. Map
// and content are held by reference and must outlive the reader.
class MapReader {
 public:
  MapReader(const Json& map, const Content& content) : map_(map), content_(content) {}

  Json read() {
    if (!map_.is_object()) refuse("the map", "a JSON object", map_);
    // A map without a "type" passes, so the value shown in the refusal is one that exists.
    if (map_.value("type", "map") != "map") refuse("type", "\"map\"", map_["type"]);
    if (auto o = map_.value("orientation", ""); o != "orthogonal")
      throw ContentError("orientation \"" + o + "\" is not supported: rooms are orthogonal maps");
    if (map_.value("infinite", false))
      throw ContentError("infinite maps are not supported: give the map a fixed size (Map > Map Properties)");
    width_ = whole(map_, "width");
    height_ = whole(map_, "height");
    tileWidth_ = whole(map_, "tilewidth");
    tileHeight_ = whole(map_, "tileheight");
    // Each side may be as large as 4194304, so the product is formed in long long; as int it could
    // overflow.
    if (static_cast<long long>(width_) * height_ > kMostCells)
      throw ContentError("the map has " + std::to_string(static_cast<long long>(width_) * height_) +
                         " cells; a room holds at most " + std::to_string(kMostCells));
    tilesets_ = readTilesets(map_, content_, tileWidth_, tileHeight_);
    readMapProperties();
    // Sized before the layers are read, because readTileLayer compares the length of its data with
    // this grid.
    cells_.assign(static_cast<std::size_t>(width_) * height_, {});
    collecting_.assign(cells_.size(), false);

    auto layers = map_.find("layers");
    if (layers == map_.end() || !layers->is_array()) refuse("layers", "an array", layers == map_.end() ? Json() : *layers);
    // Has to come before readLayers: an object may refer to one in a later layer, and its name
    // must be known by then.
    collectObjectNames(*layers);
    readLayers(*layers);
    // The colliders are built after all layers have been read, since a later layer can still
    // change what a cell asks for.
    Json objects = std::move(tileObjects_);
    for (auto& c : colliderObjects()) objects.push_back(std::move(c));
    for (auto& o : placed_) objects.push_back(std::move(o));
    return Json{{"objects", std::move(objects)}};
  }

 private:
  // Multiplied as double because both factors can reach 4194304, which would overflow an int.
  double mapPixelHeight() const { return static_cast<double>(height_) * tileHeight_; }

  // "originX", "originY": where the map's bottom-left corner lies in the world, so a room may
  // reach left of or below 0 (rock around the walls that the camera shows).
  void readMapProperties() {
    for (auto& [key, p] : propertiesOf(map_, "the map")) {
      double* target = key == "originX" ? &originX_ : key == "originY" ? &originY_ : nullptr;
      if (!target)
        throw ContentError("the map: unknown property \"" + key + "\"" + didYouMean(key, {"originX", "originY"}));
      if (!p["value"].is_number()) refuse("the map property \"" + key + "\"", "a number", p["value"]);
      *target = p["value"].get<double>();
    }
  }

  // Object references are ids in Tiled; the scene names objects by path.
  void collectObjectNames(const Json& layers) {
    // Entries of an unexpected shape are skipped here without complaint; readLayers walks the same
    // tree afterwards and refuses bad layers with a proper message. Groups are followed down, so
    // ids are found at any depth.
    for (auto& layer : layers) {
      if (!layer.is_object()) continue;
      if (layer.value("type", "") == "group" && layer.contains("layers")) collectObjectNames(layer["layers"]);
      if (layer.value("type", "") != "objectgroup" || !layer.contains("objects") || !layer["objects"].is_array()) continue;
      for (auto& o : layer["objects"])
        if (o.is_object() && o.contains("id") && o["id"].is_number_integer()) names_[o["id"].get<long long>()] = sceneName(o);
    }
  }

  static std::string typeOf(const Json& o) {
    // Tiled has written an object's class under either key, depending on its version. An empty
    // text does not count: "type" "" with "class" "Door" gives "Door".
    for (const char* key : {"type", "class"})
      if (auto it = o.find(key); it != o.end() && it->is_string() && !it->get<std::string>().empty()) return *it;
    return {};
  }

  // What the scene calls an object: its name, else its template's.
  static std::string sceneName(const Json& o) {
    std::string name = o.value("name", "");
    return name.empty() ? typeOf(o) : name;
  }

  // Goes through the layers in file order, which Tiled draws back to front. The order matters
  // twice: a later tile replaces the collision of an earlier one, and tile layers after an object
  // layer are drawn over the objects. Groups are read in place, as if their layers stood in the
  // list.
  void readLayers(const Json& layers) {
    for (auto& layer : layers) {
      if (!layer.is_object() || !layer.contains("type") || !layer["type"].is_string()) refuse("layers", "Tiled layers", layer);
      const std::string type = layer["type"];
      const std::string what = "layer \"" + layer.value("name", "") + "\"";
      // The key is checked first because number() returns 0 for a missing one, while a missing
      // opacity means fully opaque.
      if (layer.contains("opacity") && number(layer, "opacity") != 1.0)
        throw ContentError(what + ": layer opacity is not supported (draw the tiles lighter instead)");
      if (number(layer, "offsetx") != 0 || number(layer, "offsety") != 0)
        throw ContentError(what + ": layer offsets are not supported");
      if (type == "tilelayer")
        readTileLayer(layer, what);
      else if (type == "objectgroup")
        readObjectLayer(layer, what);
      else if (type == "group")
        readLayers(layer.value("layers", Json::array()));
      else
        throw ContentError(what + ": " + type + " layers are not supported (draw pictures as tile layers)");
    }
  }

  // Does two jobs for each painted cell: records the collision in the shared grid, and copies the
  // tile into the picture of its tileset. A layer marked "collision" does just the first.
  void readTileLayer(const Json& layer, const std::string& what) {
    if (layer.contains("chunks")) throw ContentError(what + ": infinite maps are not supported");
    if (auto c = layer.value("compression", ""); !c.empty())
      throw ContentError(what + ": " + c + " compressed layer data is not supported; save tile layers as CSV");
    if (auto e = layer.value("encoding", "csv"); e != "csv")
      throw ContentError(what + ": " + e + " layer data is not supported; save tile layers as CSV (Map > Map Properties)");
    // Static because data below is a reference and needs something that outlives the expression
    // when the key is missing.
    static const Json none;
    const Json& data = layer.contains("data") ? layer["data"] : none;
    // Cells run row by row from the top left: on a map 20 wide, index 45 is row 2, column 5. The
    // equal length lets one index serve both the data and the collision grid.
    if (!data.is_array() || data.size() != cells_.size())
      throw ContentError(what + ": \"data\" needs " + std::to_string(cells_.size()) + " tile numbers, one per cell");
    auto properties = propertiesOf(layer, what);
    for (auto& [key, p] : properties)
      if (key != "sortingLayer" && key != "sortingOrder" && key != "collision")
        throw ContentError(what + ": unknown property \"" + key + "\"" +
                           didYouMean(key, {"sortingLayer", "sortingOrder", "collision"}));
    const bool collisionOnly = propertyBool(properties, "collision", what);

    // One TileLayer per tileset the layer uses, in the order they first appear.
    std::vector<const Tileset*> used;
    // Ordered by address, which can differ from run to run; that is why the output follows the
    // vector above instead of this map.
    std::map<const Tileset*, Json> tiles;
    for (std::size_t i = 0; i < data.size(); ++i) {
      if (!data[i].is_number_integer() || data[i].get<long long>() < 0)
        refuse(what + ", cell " + std::to_string(i), "a tile number", data[i]);
      const auto gid = data[i].get<std::uint64_t>();
      // Tiled's empty cell. It leaves whatever collision a lower layer has set there.
      if (gid == 0) continue;
      if (gid & kFlipBits)
        throw ContentError(what + ", cell " + std::to_string(i) + ": flipped or rotated tiles are not supported");
      auto [set, id] = tileOf(static_cast<std::uint32_t>(gid), what + ", cell " + std::to_string(i));
      const Tile& tile = set->tiles[id];
      // A tile that does not collide changes nothing in the grid, so decoration painted over a
      // wall keeps the wall solid.
      if (collisionOnly || tile.collides()) {
        // Replaces the cell's earlier kind entirely, without merging. In a collision layer every
        // painted tile is solid and untagged whatever its own settings, though its collision layer
        // is still used.
        cells_[i] = {collisionOnly || tile.solid, !collisionOnly && tile.oneWay, collisionOnly ? "" : tile.tag,
                     tile.layer.empty() ? kDefaultCollisionLayer : tile.layer};
        // Cells never marked keep group 0 in colliderObjects and get no collider.
        collecting_[i] = true;
      }
      if (collisionOnly) continue;
      if (!tiles.count(set)) {
        used.push_back(set);
        tiles[set] = Json::array();
        // Each tileset's picture spans the whole map, so the components line up. Cells that are
        // empty or belong to another tileset stay -1, because 0 is a valid tile id.
        for (std::size_t k = 0; k < data.size(); ++k) tiles[set].push_back(-1);
      }
      tiles[set][i] = id;
    }
    // The collision is already recorded at this point, so a hidden layer still blocks. Returning
    // here also means it takes no number in the sorting order.
    if (collisionOnly || !layer.value("visible", true) || used.empty()) return;

    std::string sortingLayer = "Default";
    if (auto p = properties.find("sortingLayer"); p != properties.end()) {
      if (!p->second["value"].is_string()) refuse(what + " property \"sortingLayer\"", "a string", p->second["value"]);
      sortingLayer = p->second["value"];
    }
    // Two tile layers, an object layer and a third tile layer get -1000, -999 and 1002: the count
    // goes on across the object layer, so later layers lie above earlier ones.
    int sortingOrder = (seenObjectLayer_ ? kAboveObjects : kBelowObjects) + tileLayerCount_;
    // An explicit order replaces the computed one, but the layer is still counted, so its
    // neighbours keep their numbers.
    if (auto p = properties.find("sortingOrder"); p != properties.end()) {
      if (p->second.value("type", "") != "int") refuse(what + " property \"sortingOrder\"", "an int property", p->second);
      sortingOrder = p->second["value"];
    }
    ++tileLayerCount_;
    Json components = Json::array();
    for (auto* set : used)
      components.push_back({{"type", "TileLayer"},
                            {"fields",
                             {{"tileset", set->name},
                              {"width", width_},
                              {"tiles", std::move(tiles[set])},
                              {"sortingLayer", sortingLayer},
                              {"sortingOrder", sortingOrder}}}});
    // The picture hangs from the map's top-left corner, whereas the colliders are placed from the
    // bottom left. A map 144 pixels high with originY -16 puts this object at y 128.
    tileObjects_.push_back({{"name", layer.value("name", "Tiles")},
                            {"position", {originX_, originY_ + mapPixelHeight()}},
                            {"components", std::move(components)}});
  }

  bool propertyBool(const std::map<std::string, Json>& properties, const char* key, const std::string& what) {
    auto p = properties.find(key);
    if (p == properties.end()) return false;
    // A text such as "true" is refused, not converted.
    if (!p->second["value"].is_boolean()) refuse(what + " property \"" + key + "\"", "a bool", p->second["value"]);
    return p->second["value"].get<bool>();
  }

  // Finds the last tileset whose first gid is not above the number. With first gids 1 and 65, tile
  // 70 belongs to the second and has id 5 there. This works because the list is sorted.
  std::pair<const Tileset*, int> tileOf(std::uint32_t gid, const std::string& what) const {
    const MapTileset* owner = nullptr;
    for (auto& t : tilesets_)
      if (t.firstGid <= gid) owner = &t;
    if (!owner) throw ContentError(what + ": tile " + std::to_string(gid) + " belongs to no tileset of the map");
    const std::uint32_t id = gid - owner->firstGid;
    // Catches numbers in a gap between two tilesets or after the last one. Callers index the tiles
    // with the returned id and do no check of their own.
    if (id >= owner->set->tiles.size())
      throw ContentError(what + ": tile " + std::to_string(gid) + " lies past the last tile of tileset \"" +
                         owner->set->name + "\" (" + std::to_string(owner->set->tiles.size()) + " tiles)");
    return {owner->set, static_cast<int>(id)};
  }

  // One object per kind of collider, its rectangles as box colliders around the map's origin.
  std::vector<Json> colliderObjects() const {
    std::vector<CollisionKind> kinds;  // sorted: a stable order of objects, whatever the painting order
    // Collects each distinct kind once, inserting at its sorted place so that the binary searches
    // here and below remain valid.
    for (std::size_t i = 0; i < cells_.size(); ++i)
      if (collecting_[i] && !std::binary_search(kinds.begin(), kinds.end(), cells_[i]))
        kinds.insert(std::upper_bound(kinds.begin(), kinds.end(), cells_[i]), cells_[i]);
    // Groups are numbered from 1, as 0 stands for a cell without a collider; kind k is therefore
    // group k + 1 below.
    std::vector<int> groups(cells_.size(), 0);
    for (std::size_t i = 0; i < cells_.size(); ++i)
      if (collecting_[i])
        groups[i] = static_cast<int>(std::lower_bound(kinds.begin(), kinds.end(), cells_[i]) - kinds.begin()) + 1;
    const auto rects = mergeTileRects(groups, width_);
    std::vector<Json> out;
    for (std::size_t k = 0; k < kinds.size(); ++k) {
      const CollisionKind& kind = kinds[k];
      // One-way wins if a tile is marked both ways. The tag and a collision layer other than the
      // default are appended, so a solid kind tagged Ice is called "Tiles.Solid.Ice".
      std::string name = std::string("Tiles.") + (kind.oneWay ? "OneWay" : kind.solid ? "Solid" : "Trigger");
      if (!kind.tag.empty()) name += "." + kind.tag;
      if (kind.layer != kDefaultCollisionLayer) name += "." + kind.layer;
      Json components = Json::array();
      if (kind.oneWay) components.push_back({{"type", "OneWayPlatform"}});
      for (auto& r : rects) {
        if (r.group != static_cast<int>(k) + 1) continue;
        const double w = static_cast<double>(r.columns) * tileWidth_, h = static_cast<double>(r.rows) * tileHeight_;
        const double left = static_cast<double>(r.column) * tileWidth_;
        // Rows count down from the top, so the upper edge is taken from the map's height. On a map
        // 144 high with 8-pixel tiles, three columns from column 2 in row 16 give left 16 and top
        // 16, hence offset (28, 12) and size (24, 8).
        const double top = mapPixelHeight() - static_cast<double>(r.row) * tileHeight_;
        Json fields = {{"offset", {left + w / 2, top - h / 2}}, {"size", {w, h}}};
        // What neither blocks nor carries from one side just reports contact.
        if (!kind.solid && !kind.oneWay) fields["isTrigger"] = true;
        components.push_back({{"type", "BoxCollider2D"}, {"fields", std::move(fields)}});
      }
      Json object = {{"name", name}, {"layer", kind.layer}, {"position", {originX_, originY_}},
                     {"components", std::move(components)}};
      if (!kind.tag.empty()) object["tag"] = kind.tag;
      out.push_back(std::move(object));
    }
    return out;
  }

  void readObjectLayer(const Json& layer, const std::string& what) {
    // Set even if the layer holds no objects, so an empty object layer can serve as the divider
    // between tiles under and over the objects.
    seenObjectLayer_ = true;
    if (!layer.contains("objects") || !layer["objects"].is_array())
      refuse(what + " objects", "an array", layer.value("objects", Json()));
    for (auto& o : layer["objects"]) placed_.push_back(readObject(o, what));
  }

  // An object with a class becomes an instance of that template, with its dotted properties as
  // field overrides. One without a class is built from scratch, and the same properties create its
  // components.
  Json readObject(const Json& o, const std::string& layerWhat) {
    if (!o.is_object()) refuse(layerWhat, "Tiled objects", o);
    const std::string type = typeOf(o);
    const std::string name = o.value("name", "");
    const std::string what = "object \"" + sceneName(o) + "\" (id " + std::to_string(o.value("id", 0)) + ")";
    if (o.contains("template"))
      throw ContentError(what + ": Tiled object templates are not supported; set its class to one of ours");
    if (number(o, "rotation") != 0) throw ContentError(what + ": rotated objects are not supported");
    // Ellipses are not in this list: they pass and are placed like rectangles.
    for (const char* shape : {"polygon", "polyline", "text", "gid"})
      if (o.contains(shape))
        throw ContentError(what + ": " + (std::string(shape) == "gid" ? "tile" : shape) +
                           " objects are not supported; place points or rectangles");
    if (type.empty() && name.empty()) throw ContentError(what + ": an object without a class needs a name");

    // Points sit where they are drawn; rectangles and ellipses place their centre.
    const bool point = o.value("point", false);
    const double x = originX_ + number(o, "x") + (point ? 0 : number(o, "width") / 2);
    // Measured down from the map's top edge: on a map 144 high with originY 0, a rectangle at y 40
    // with height 16 has its centre at 144 - 48 = 96.
    const double y = originY_ + mapPixelHeight() - (number(o, "y") + (point ? 0 : number(o, "height") / 2));
    Json out = Json::object();
    if (!type.empty()) out["template"] = type;
    if (!name.empty()) out["name"] = name;
    Json position = {x, y};
    Json fields = Json::object();
    Json components = Json::array();
    for (auto& [key, p] : propertiesOf(o, what)) {
      const std::string pwhat = what + ", property \"" + key + "\"";
      Json value = valueOf(p, pwhat);
      if (key == "tag" || key == "layer") {
        if (!value.is_string()) refuse(pwhat, "a string", value);
        out[key] = value;
      } else if (key == "active" || key == "persistent") {
        if (!value.is_boolean()) refuse(pwhat, "a bool", value);
        out[key] = value;
      } else if (key == "scale") {
        if (!value.is_array()) refuse(pwhat, "a vector written [x, y]", value);
        out[key] = value;
      } else if (key == "z") {
        if (!value.is_number()) refuse(pwhat, "a number", value);
        // Becomes the third coordinate. Property names are unique by now, so this happens at most
        // once.
        position.push_back(value);
      } else if (auto dot = key.rfind('.'); dot != std::string::npos && dot > 0 && dot + 1 < key.size()) {
        // Split at the last dot, so the target may contain dots itself: "a.b.c" sets field c on
        // "a.b". Names that begin or end with their last dot do not get here and count as unknown.
        const std::string target = key.substr(0, dot), field = key.substr(dot + 1);
        if (!type.empty()) {
          fields[target][field] = std::move(value);
          continue;
        }
        // These characters address a child of a template, and without a class there is no template
        // to hold one.
        if (target.find_first_of(":/") != std::string::npos)
          throw ContentError(pwhat + ": an object without a class has no children to set fields on");
        // Properties for the same component share one entry: "BoxCollider2D.size" finds the
        // component that "BoxCollider2D.offset" has created.
        auto c = std::find_if(components.begin(), components.end(), [&](const Json& j) { return j["type"] == target; });
        if (c == components.end()) c = components.insert(components.end(), Json{{"type", target}, {"fields", Json::object()}});
        (*c)["fields"][field] = std::move(value);
      } else {
        throw ContentError(pwhat + ": unknown property (component fields are named \"Component.field\"; "
                                   "others are tag, layer, active, persistent, scale, z)");
      }
    }
    // Written after the loop because a "z" property may have lengthened it. Empty fields and
    // components are left out altogether.
    out["position"] = std::move(position);
    if (!fields.empty()) out["fields"] = std::move(fields);
    if (!components.empty()) out["components"] = std::move(components);
    return out;
  }

  // A property's value as content writes it, typed as Tiled types it.
  Json valueOf(const Json& p, const std::string& what) const {
    // A property without a type counts as a string.
    const std::string type = p.value("type", "string");
    const Json& value = p["value"];
    if (type == "int" || type == "bool" || type == "file") return value;
    // Turns a whole number into a floating-point one, so 3 is passed on as 3.0. A value that is no
    // number goes through unchanged.
    if (type == "float") return value.is_number() ? Json(value.get<double>()) : value;
    if (type == "object") {
      if (!value.is_number_integer()) refuse(what, "an object id", value);
      // Id 0 is how Tiled writes a reference to no object.
      if (value.get<long long>() == 0) return nullptr;
      auto it = names_.find(value.get<long long>());
      if (it == names_.end())
        throw ContentError(what + ": refers to object id " + std::to_string(value.get<long long>()) +
                           ", which the map does not hold");
      return it->second;
    }
    if (type == "color") {
      // "#aarrggbb" (Tiled's order), or empty for none
      std::string text = value.is_string() ? value.get<std::string>() : "";
      if (text.empty()) return nullptr;
      // Nine characters are the # and four pairs of hex digits. Checking the digits here means
      // that stoi below cannot fail.
      if (text.size() != 9 || text[0] != '#' || text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        refuse(what, "a colour \"#aarrggbb\"", value);
      auto byte = [&](int at) { return std::stoi(text.substr(at, 2), nullptr, 16) / 255.0; };
      // Moves alpha from first to last and scales to 0..1: "#80ff0000" becomes [1, 0, 0, 0.502].
      return Json::array({byte(3), byte(5), byte(7), byte(1)});
    }
    if (type == "class") return value;
    if (type != "string") throw ContentError(what + ": Tiled properties of type " + type + " are not supported");
    // Vectors, arrays and records are written as JSON text: [0, -8], ["Solid", "Pushable"].
    const std::string text = value.is_string() ? value.get<std::string>() : "";
    // The first character alone decides, so a text that starts with a bracket has to be valid JSON
    // and cannot be kept as plain text.
    if (!text.empty() && (text[0] == '[' || text[0] == '{')) {
      try {
        return parseContentJson(text);
      } catch (const Json::parse_error&) {
        throw ContentError(what + ": \"" + text + "\" starts like JSON but is not (vectors are written [x, y])");
      }
    }
    return value;
  }

  const Json& map_;
  const Content& content_;
  int width_ = 0, height_ = 0, tileWidth_ = 0, tileHeight_ = 0;
  double originX_ = 0, originY_ = 0;
  std::vector<MapTileset> tilesets_;
  // One entry per cell, row by row from the top; it has meaning just where collecting_ is true.
  std::vector<CollisionKind> cells_;
  std::vector<bool> collecting_;
  // Tiled object id to the name the scene uses, which for an unnamed object is its class.
  std::map<long long, std::string> names_;
  Json tileObjects_ = Json::array();
  std::vector<Json> placed_;
  bool seenObjectLayer_ = false;
  // Counts the tile layers that are drawn; hidden, empty and collision layers are left out.
  int tileLayerCount_ = 0;
};

}  // namespace

// The readers throw ContentError themselves, and that passes through untouched. The catch is for
// JSON type errors from conversions, such as a "visible" that is a text, so callers have one error
// type to handle.
Json sceneFromTileMap(const Json& map, const Content& content) {
  try {
    return MapReader(map, content).read();
  } catch (const Json::exception& e) {  // a value of a type Tiled never writes
    throw ContentError(std::string("not a map Tiled writes: ") + e.what());
  }
}

}  // namespace engine
