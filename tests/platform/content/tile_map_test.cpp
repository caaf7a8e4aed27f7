/*
 * Checks how a tile map becomes a scene, mostly on one tiny 4 x 3 map built in memory as JSON.
 * Helpers put that map, a project, a tileset and a template into a content folder, and a test
 * world loads it with the probe component registered. The refusal tests spoil a copy of the map
 * and look for a piece of the load error. The others compare the loaded objects with a handwritten
 * scene, or check the colliders made from tiles. The last test runs the rectangle merge alone on
 * small grids of digits.
 */
#include "platform/content/tile_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "platform/content/content.h"
#include "platform/content/tile_rects.h"
#include "platform/content/tileset.h"
#include "platform/core/dump.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/one_way_platform.h"
#include "support/content_folder.h"
#include "support/test_world.h"

namespace engine {
namespace {

using testing_support::ContentFolder;
using testing_support::TestWorld;
using Json = nlohmann::json;

// Fields of the kinds a map sets: numbers of both sorts, text, a vector, a reference.
struct Probe : Component {
  // The defaults differ from the values the small map sets, so a property that failed to arrive
  // would show up in the comparison with the handwritten scene.
  float speed = 4;
  int shots = 3;
  bool armed = false;
  std::string label = "none";
  Vec2 aim{};
  Ref<GameObject> target;
  // The names given here are the ones map properties use after the dot, as in "Probe.speed", and
  // the ones error messages quote. Renaming one breaks the map, the scene text and the expected
  // messages together.
  static void describe(Describe<Probe>& d) {
    d.field("speed", &Probe::speed)
        .field("shots", &Probe::shots)
        .field("armed", &Probe::armed)
        .field("label", &Probe::label)
        .field("aim", &Probe::aim)
        .field("target", &Probe::target);
  }
};

const char* kProject = R"({"layers": ["Default", "Solid"], "tags": ["Deadly"]})";
// 2 x 2 tiles: a solid block, a one-way cloud, deadly spikes, a background tile.
const char* kTileset = R"({"name": "blocks", "tileSize": [2, 2], "columns": 2,
  "palette": {".": [0, 0, 0, 0], "a": "#ff0000", "b": "#00ff00", "c": "#0000ff"},
  "tiles": [{"name": "block", "pixels": ["ab", "ba"], "properties": {"solid": true}},
            {"name": "cloud", "pixels": ["cc", ".."], "properties": {"oneWay": true}},
            {"name": "spikes", "pixels": [".a", "aa"], "properties": {"solid": true, "tag": "Deadly"}},
            {"name": "back", "pixels": ["cc", "cc"]}]})";
// The child carries a Probe of its own, so that a property can be aimed past the root:
// "Tip:Probe.label" sets the child's label and leaves the root's alone.
const char* kMarker = R"({"object": {"name": "Marker", "components": [{"type": "Probe"}],
  "children": [{"name": "Tip", "components": [{"type": "Probe"}]}]}})";

Json property(const std::string& name, const std::string& type, Json value) {
  return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

// Coordinates are map pixels with y counted down from the top edge, unlike the world's y, which
// grows upwards.
Json point(int id, const std::string& name, const std::string& type, double x, double y, Json properties = Json::array()) {
  Json o = {{"id", id}, {"name", name}, {"type", type}, {"point", true}, {"x", x}, {"y", y},
            {"width", 0}, {"height", 0}, {"rotation", 0}, {"visible", true}};
  // Without properties the key is left out altogether, so the Start object also covers reading an
  // object that has no "properties" entry.
  if (!properties.empty()) o["properties"] = std::move(properties);
  return o;
}

// A 4 x 3 map of 2-pixel tiles: a floor row of blocks under a cloud, objects placed on it.
Json smallMap() {
  // Cells run row by row from the top, and 0 is an empty cell. With a first gid of 1, the numbers
  // 1 to 4 mean block, cloud, spikes and back. The rows are therefore four background tiles, then
  // two clouds in the middle columns, then three blocks and a spike.
  Json back = {{"id", 1}, {"name", "Back"}, {"type", "tilelayer"}, {"width", 4}, {"height", 3}, {"opacity", 1},
               {"visible", true}, {"x", 0}, {"y", 0}, {"data", {4, 4, 4, 4, 0, 2, 2, 0, 1, 1, 1, 3}}};
  // The order matters: the refusal cases reach into this array by index (0 speed, 1 shots, 2
  // armed, 5 target). Append new properties at the end. The vector travels as text, the reference
  // as the id of the Start object, and "z" has no component prefix because it sets the object's
  // own depth.
  Json markerProperties = {property("Probe.speed", "float", 2.5), property("Probe.shots", "int", 7),
                           property("Probe.armed", "bool", true), property("Probe.label", "string", "north"),
                           property("Probe.aim", "string", "[1, -2]"), property("Probe.target", "object", 1),
                           property("Tip:Probe.label", "string", "tip"), property("z", "float", -2)};
  // The map is 3 rows of 2 pixels, so 6 high, and world y is 6 minus map y. Start at map y 4 lands
  // on world y 2, and Marker at map y 2 on world y 4, as in the handwritten scene.
  Json objects = {{"id", 2}, {"name", "Objects"}, {"type", "objectgroup"}, {"opacity", 1}, {"visible", true},
                  {"x", 0}, {"y", 0},
                  {"objects", Json::array({point(1, "Start", "", 1, 4), point(2, "", "Marker", 3, 2, markerProperties)})}};
  return {{"type", "map"}, {"version", "1.8"}, {"orientation", "orthogonal"}, {"renderorder", "right-down"},
          {"infinite", false}, {"width", 4}, {"height", 3}, {"tilewidth", 2}, {"tileheight", 2},
          {"tilesets", Json::array({{{"firstgid", 1}, {"source", "../tilesets/blocks.tsj"}}})},
          {"layers", Json::array({back, objects})}};
}

// The same room written as a scene file (what the map's objects stand for).
const char* kSameRoomAsScene = R"({"objects": [
  {"name": "Start", "position": [1, 2]},
  {"template": "Marker", "position": [3, 4, -2], "fields": {
     "Probe": {"speed": 2.5, "shots": 7, "armed": true, "label": "north", "aim": [1, -2], "target": "Start"},
     "Tip:Probe": {"label": "tip"}}}]})";

// Returned by value so that a test can add or replace files before writing the folder. The map's
// file name gives the scene its name, "room".
std::map<std::string, std::string> folderWith(const Json& map) {
  return {{"project.json", kProject}, {"tilesets/blocks.json", kTileset}, {"templates/Marker.json", kMarker},
          {"scenes/room.tmj", map.dump()}};
}

// Handed to the test world's constructor, so the type is known before content that mentions
// "Probe" is loaded.
void registerProbe(Registry& registry) { registry.add<Probe>("Probe"); }

// An empty result means the load succeeded. Each call builds its own folder and world, so nothing
// loaded for one bad map can affect the next.
std::string loadError(const std::map<std::string, std::string>& files) {
  ContentFolder folder(files);
  TestWorld t({}, registerProbe);
  std::string error;
  return t.content().load(folder.path(), t.registry(), error) ? "" : error;
}

// One way to break the small map. The message need only occur somewhere in the error, so a case
// may leave out the file name or other leading text.
struct BadMap {
  const char* what;
  std::function<void(Json&)> spoil;
  std::string message;
};

// Returns a reference into the given map, so edits through it change that map. It counts on the
// objects layer being second and Marker being the second object in it.
Json& marker(Json& map) { return map["layers"][1]["objects"][1]; }

TEST(TileMapRefusal, EveryBadMapIsRefusedWithFileAndReason) {
  // Each case makes one kind of mistake in an otherwise valid map. Some are about declared types
  // rather than values: shots gets the whole number 7, yet is refused because its property says
  // "float". Others sit just past a limit: tile 5 is the first number beyond a four-tile set that
  // starts at 1, and removing one of 12 cells leaves 11.
  const std::vector<BadMap> cases = {
      {"unknown template", [](Json& m) { marker(m)["type"] = "Markr"; },
       "scenes/room.tmj: object \"Markr\": no template named \"Markr\""},
      {"unknown field", [](Json& m) { marker(m)["properties"][0]["name"] = "Probe.sped"; },
       "scenes/room.tmj: object \"Marker\", component Probe, field \"sped\": unknown field (did you mean \"speed\"?)"},
      {"unknown component", [](Json& m) { marker(m)["properties"][0]["name"] = "Prob.speed"; },
       "object \"Marker\", component Prob: template \"Marker\" has no such component"},
      {"int property for a bool field", [](Json& m) { marker(m)["properties"][2] = property("Probe.armed", "int", 1); },
       "component Probe, field \"armed\": expected a boolean"},
      {"float property for an int field", [](Json& m) { marker(m)["properties"][1] = property("Probe.shots", "float", 7); },
       "component Probe, field \"shots\": expected an integer"},
      {"unknown property", [](Json& m) { marker(m)["properties"].push_back(property("speed", "int", 1)); },
       "scenes/room.tmj: object \"Marker\" (id 2), property \"speed\": unknown property"},
      {"reference to a missing object", [](Json& m) { marker(m)["properties"][5]["value"] = 9; },
       "scenes/room.tmj: object \"Marker\" (id 2), property \"Probe.target\": refers to object id 9, which the map does not hold"},
      {"reference by path to a missing object",
       [](Json& m) { marker(m)["properties"][5] = property("Probe.target", "string", "Start/Nowhere"); },
       "component Probe, field \"target\": no object at \"Start/Nowhere\""},
      {"missing tileset", [](Json& m) { m["tilesets"][0]["source"] = "../tilesets/cave.tsj"; },
       "scenes/room.tmj: tileset \"../tilesets/cave.tsj\": no tileset named \"cave\" in tilesets/"},
      {"tile past the tileset", [](Json& m) { m["layers"][0]["data"][0] = 5; },
       "layer \"Back\", cell 0: tile 5 lies past the last tile of tileset \"blocks\" (4 tiles)"},
      {"infinite map", [](Json& m) { m["infinite"] = true; }, "scenes/room.tmj: infinite maps are not supported"},
      {"isometric map", [](Json& m) { m["orientation"] = "isometric"; },
       "scenes/room.tmj: orientation \"isometric\" is not supported: rooms are orthogonal maps"},
      {"base64 data",
       [](Json& m) {
         // The encoding and the text data change together, giving the form an encoded layer really
         // has instead of a text value in a layer that claims to hold a plain list.
         m["layers"][0]["encoding"] = "base64";
         m["layers"][0]["data"] = "AQAAAA==";
       },
       "layer \"Back\": base64 layer data is not supported; save tile layers as CSV"},
      {"compressed data", [](Json& m) { m["layers"][0]["compression"] = "zlib"; },
       "layer \"Back\": zlib compressed layer data is not supported"},
      {"flipped tile", [](Json& m) { m["layers"][0]["data"][0] = 0x80000001u; },
       "layer \"Back\", cell 0: flipped or rotated tiles are not supported"},
      {"short layer data", [](Json& m) { m["layers"][0]["data"].erase(0); },
       "layer \"Back\": \"data\" needs 12 tile numbers, one per cell"},
      {"rotated object", [](Json& m) { marker(m)["rotation"] = 90; }, "object \"Marker\" (id 2): rotated objects are not supported"},
      {"image layer", [](Json& m) { m["layers"].push_back({{"name", "Sky"}, {"type", "imagelayer"}}); },
       "layer \"Sky\": imagelayer layers are not supported"},
      {"a plain object without a name", [](Json& m) { m["layers"][1]["objects"][0]["name"] = ""; },
       "object \"\" (id 1): an object without a class needs a name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh map for each case, since the spoiling is done in place and would otherwise pile up
    // from case to case.
    Json map = smallMap();
    c.spoil(map);
    const std::string error = loadError(folderWith(map));
    // A map that loads after all gives an empty error, in which no message is found, so wrongly
    // accepting a map fails here too.
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(TileMapRefusal, AMapAndASceneFileOfOneNameAreRefused) {
  auto files = folderWith(smallMap());
  files["scenes/room.json"] = R"({"objects": []})";
  EXPECT_NE(loadError(files).find("scenes/room.tmj: scene \"room\" is also scenes/room.json"), std::string::npos);
}

// The dumped objects of a scene, without the ones a map makes of its tile layers.
Json placedObjects(TestWorld& t, const std::string& scene) {
  // Uses EXPECT rather than ASSERT because the fatal form can only be used in functions that
  // return void.
  std::string error;
  EXPECT_TRUE(t->loadSceneNow(scene, &error)) << error;
  Json out = Json::array();
  // The dump is kept in a named variable because the loop walks a reference into it; looping over
  // a member of the temporary could leave that reference dangling.
  const Json dump = dumpWorld(t.world());
  for (auto& o : dump["objects"]) {
    const std::string path = o["path"];
    // rfind with position 0 can only match at the start, so this is a prefix test. It drops the
    // collider objects and the drawn "Back" layer, which the handwritten scene does not have.
    if (path.rfind("Tiles.", 0) != 0 && path.rfind("Back", 0) != 0) out.push_back(o);
  }
  return out;
}

TEST(TileMap, ObjectsAndFieldsEqualThoseOfTheSameRoomAsSceneJson) {
  auto files = folderWith(smallMap());
  files["scenes/written.json"] = kSameRoomAsScene;
  ContentFolder folder(files);
  TestWorld t({}, registerProbe);
  std::string error;
  ASSERT_TRUE(t.content().load(folder.path(), t.registry(), error)) << error;
  const Json fromMap = placedObjects(t, "room");
  // Guards the comparison below, which two empty lists would also pass.
  ASSERT_EQ(fromMap.size(), 3u);  // Start, Marker and its Tip
  EXPECT_EQ(fromMap, placedObjects(t, "written"));
}

TEST(TileMap, CollidersPerKindOfTileInWorldUnits) {
  ContentFolder folder(folderWith(smallMap()));
  TestWorld t({}, registerProbe);
  std::string error;
  ASSERT_TRUE(t.content().load(folder.path(), t.registry(), error)) << error;
  ASSERT_TRUE(t->loadSceneNow("room", &error)) << error;
  // The tag belongs to the object, not to the collider, so deadly tiles need an object apart from
  // the other solid ones. The cloud shows the arithmetic: columns 1 and 2 span x 2..6 and the
  // middle row spans y 2..4, giving centre (4, 3) and size (4, 2).
  struct Expected {
    const char* object;
    const char* tag;
    bool oneWay;
    Vec2 centre, size;
  };
  // Map rows from the top; the bottom row is world y 0..2: blocks 0..6, spikes 6..8; the cloud row above.
  for (const Expected& e : {Expected{"Tiles.Solid", "Untagged", false, {3, 1}, {6, 2}},
                            Expected{"Tiles.Solid.Deadly", "Deadly", false, {7, 1}, {2, 2}},
                            Expected{"Tiles.OneWay", "Untagged", true, {4, 3}, {4, 2}}}) {
    SCOPED_TRACE(e.object);
    GameObject* o = t->find(e.object);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->tag(), e.tag);
    EXPECT_EQ(o->layer(), t.settings().layerIndex("Solid"));
    // Exactly one box: the three blocks side by side must have been merged, not given a collider
    // each.
    ASSERT_EQ(o->getComponents<BoxCollider2D>().size(), 1u);
    auto* box = o->getComponent<BoxCollider2D>();
    EXPECT_EQ(box->offset(), e.centre);
    EXPECT_EQ(box->size(), e.size);
    EXPECT_FALSE(box->isTrigger());
    EXPECT_EQ(o->getComponent<OneWayPlatform>() != nullptr, e.oneWay);
  }
}

TEST(TileMap, ACollisionLayerInAGroupCollidesUnseen) {
  Json map = smallMap();
  // Background tiles, which never collide, painted on a collision layer over the top row.
  Json collision = {{"name", "Walls"}, {"type", "tilelayer"}, {"width", 4}, {"height", 3},
                    {"properties", Json::array({property("collision", "bool", true)})},
                    {"data", {4, 4, 4, 4, 0, 0, 0, 0, 0, 0, 0, 0}}};
  map["layers"].push_back({{"name", "Hidden"}, {"type", "group"}, {"layers", Json::array({collision})}});
  TestWorld t({}, registerProbe);
  // The tileset and template are added straight to the content, without a folder, and before the
  // conversion, which looks both up by name.
  t.content().addTileset(readTileset(Json::parse(kTileset), "blocks"));
  t.content().addTemplate("Marker", Json::parse(kMarker)["object"]);
  const Json scene = sceneFromTileMap(map, t.content());
  std::vector<std::string> names;
  // The empty default covers scene objects without a "name", such as one that only refers to a
  // template.
  for (auto& o : scene["objects"]) names.push_back(o.value("name", ""));
  EXPECT_EQ(std::count(names.begin(), names.end(), "Walls"), 0) << "a collision layer is not drawn";
  const Json solid = *std::find_if(scene["objects"].begin(), scene["objects"].end(),
                                   [](const Json& o) { return o.value("name", "") == "Tiles.Solid"; });
  // A set, so the check does not depend on the order in which the boxes were made. Each entry
  // pairs an offset with a size.
  std::set<std::pair<std::vector<double>, std::vector<double>>> boxes;
  for (auto& c : solid["components"])
    boxes.insert({c["fields"]["offset"].get<std::vector<double>>(), c["fields"]["size"].get<std::vector<double>>()});
  // The top row (y 4..6) across the map, and the floor's blocks as before.
  EXPECT_EQ(boxes, (std::set<std::pair<std::vector<double>, std::vector<double>>>{{{4, 5}, {8, 2}}, {{3, 1}, {6, 2}}}));
}

// Grids of group numbers as rows of digits ('.' for none).
std::vector<int> grid(const std::vector<std::string>& rows) {
  // Rows are joined into one list, so the cell at (row, col) is at row * width + col. This needs
  // rows of equal length.
  std::vector<int> cells;
  for (auto& r : rows)
    for (char c : r) cells.push_back(c == '.' ? 0 : c - '0');
  return cells;
}

TEST(TileRects, MergedRectanglesCoverExactlyTheSolidTiles) {
  struct Case {
    std::vector<std::string> rows;
    // Runs are formed along a row first, then equal runs in neighbouring rows are joined. In the
    // L, the runs are 1 and 2 cells wide, so they stay apart and give 2. In the room, each wall
    // joins over two rows, while the floor, 4 wide, stays its own, giving 3.
    std::size_t rectangles;  // the fewest a rows-then-rectangles merge gives
  };
  const std::vector<Case> cases = {
      {{"1..1", "1..1", "1111"}, 3},     // a room: two walls and a floor
      {{"11111111"}, 1},                 // a long floor of single tiles
      {{"1.", "11"}, 2},                 // an L
      {{"1.1", ".1.", "1.1"}, 5},        // nothing touches
      {{"1122", "1122"}, 2},             // kinds never merge
      {{"111", "111", ".1."}, 2},        // a block on a post
      {{"...", "..."}, 0},
  };
  for (const auto& c : cases) {
    const int width = static_cast<int>(c.rows[0].size());
    const auto cells = grid(c.rows);
    const auto rects = mergeTileRects(cells, width);
    SCOPED_TRACE(c.rows[0]);
    EXPECT_EQ(rects.size(), c.rectangles);
    // The rectangles are painted back onto an empty grid, each with its group number. A cell that
    // is already non-zero when painted shows an overlap.
    std::vector<int> covered(cells.size(), 0);
    for (auto& r : rects)
      for (int row = r.row; row < r.row + r.rows; ++row)
        for (int col = r.column; col < r.column + r.columns; ++col) {
          auto& cell = covered[static_cast<std::size_t>(row) * width + col];
          EXPECT_EQ(cell, 0) << "overlap at " << col << ", " << row;
          cell = r.group;
        }
    // One comparison catches gaps, cells covered that should be empty, and cells given the wrong
    // group.
    EXPECT_EQ(covered, cells);
  }
}

}  // namespace
}  // namespace engine
