#include "platform/drawing/tile_layer.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/content/tile_map.h"
#include "platform/drawing/picture.h"
#include "support/test_world.h"

namespace engine {
namespace {

using Json = nlohmann::json;

constexpr const char* kTileset = R"({"name": "blocks", "tileSize": [2, 2], "columns": 2,
  "palette": {".": [0, 0, 0, 0], "a": "#ff0000", "b": "#00ff00", "c": "#0000ff"},
  "tiles": [{"name": "block", "pixels": ["ab", "ba"], "properties": {"solid": true}},
            {"name": "cloud", "pixels": ["cc", ".."], "properties": {"oneWay": true}},
            {"name": "spikes", "pixels": [".a", "aa"], "properties": {"solid": true, "tag": "Deadly"}},
            {"name": "back", "pixels": ["cc", "cc"]}]})";

// 4 x 3 tiles of 2 pixels: a row of background, two clouds, a floor ending in spikes.
Json map() {
  return {{"type", "map"}, {"orientation", "orthogonal"}, {"infinite", false}, {"width", 4}, {"height", 3},
          {"tilewidth", 2}, {"tileheight", 2}, {"tilesets", Json::array({{{"firstgid", 1}, {"name", "blocks"}}})},
          {"layers", Json::array({{{"name", "Ground"}, {"type", "tilelayer"}, {"width", 4}, {"height", 3},
                                   {"data", {4, 4, 4, 4, 0, 2, 2, 0, 1, 1, 1, 3}}}})}};
}

const std::map<char, std::uint32_t> kColours = {
    {'a', 0xff0000ff}, {'b', 0x00ff00ff}, {'c', 0x0000ffff}, {'k', 0x000000ff}, {'w', 0xffffffff}};

std::vector<std::string> rowsOf(const Picture& p) {
  std::vector<std::string> rows;
  for (int y = 0; y < p.height; ++y) {
    std::string row;
    for (int x = 0; x < p.width; ++x) {
      char c = '?';
      for (auto& [name, colour] : kColours)
        if (colour == p.at(x, y)) c = name;
      row += c;
    }
    rows.push_back(row);
  }
  return rows;
}

class TileLayerPicture : public ::testing::Test {
 protected:
  TileLayerPicture()
      : t([](Settings& s) {
          s.nativeWidth = 8;
          s.nativeHeight = 6;
          s.layers[1] = "Solid";
          s.tags.push_back("Deadly");
          s.tags.push_back("MainCamera");
        }) {
    t.content().addTileset(readTileset(Json::parse(kTileset), "blocks"));
    t.content().addSprite({"dot", 1, 1, {0.5f, 0.5f}, {0xffffffff}});
    Json scene = sceneFromTileMap(map(), t.content());
    // The view is 8 x 6 units around the camera; a sprite at the default order lies over the tiles.
    scene["objects"].push_back({{"name", "Main Camera"}, {"tag", "MainCamera"}, {"position", {4, 3, -10}},
                                {"components", {{{"type", "Camera"}, {"fields", {{"orthographicSize", 3}}}}}}});
    scene["objects"].push_back({{"name", "Dot"}, {"position", {0.5, 5.5}},
                                {"components", {{{"type", "SpriteRenderer"}, {"fields", {{"sprite", "dot"}}}}}}});
    t.loadScene("room", scene);
  }
  void moveCamera(float x, float y) { t->find("Main Camera")->setPosition({x, y, -10}); }
  testing_support::TestWorld t;
};

TEST_F(TileLayerPicture, ShowsTheMapsTilesUnderTheObjects) {
  EXPECT_EQ(rowsOf(drawPicture(t.world())), (std::vector<std::string>{
                                                "wccccccc",  // the dot over the background row
                                                "cccccccc",
                                                "kkcccckk",  // clouds
                                                "kkkkkkkk",  // their lower half is see-through
                                                "abababka",  // blocks, then spikes
                                                "bababaaa",
                                            }));
}

TEST_F(TileLayerPicture, TheCameraScrollsItByWholePixels) {
  t->find("Dot")->setActive(false);
  const auto still = rowsOf(drawPicture(t.world()));
  for (auto [dx, dy] : {std::pair{1, 0}, std::pair{3, 0}, std::pair{0, -1}, std::pair{-2, 2}}) {
    SCOPED_TRACE(std::to_string(dx) + ", " + std::to_string(dy));
    moveCamera(4.0f + dx, 3.0f + dy);
    const auto moved = rowsOf(drawPicture(t.world()));
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 8; ++x) {
        const int fromX = x + dx, fromY = y - dy;  // world y points up, screen rows down
        const bool onMap = fromX >= 0 && fromX < 8 && fromY >= 0 && fromY < 6;
        EXPECT_EQ(moved[y][x], onMap ? still[fromY][fromX] : 'k') << "at " << x << ", " << y;
      }
  }
  moveCamera(4.4f, 2.6f);  // between pixels: the view keeps to the nearest whole one
  EXPECT_EQ(rowsOf(drawPicture(t.world())), still);
}

// A layer over another: opaque pixels cover, clear ones leave what lies under, translucent ones
// blend (white at alpha 128 over red gives 255, 128, 128).
TEST_F(TileLayerPicture, ALayerOverAnotherBlendsItsTranslucentPixels) {
  t->find("Dot")->setActive(false);
  Tile pane;
  pane.pixels = {0xffffff80u, 0x00000000u, 0x0000ffffu, 0xffffff80u};
  Tileset glass;
  glass.name = "glass";
  glass.tileWidth = glass.tileHeight = 2;
  glass.tiles = {pane};
  t.content().addTileset(glass);
  auto& over = t->createObject("Glass");
  over.setPosition({2, 2, 0});  // its top-left corner: screen pixel 2, 4
  auto& layer = over.addComponent<TileLayer>();
  layer.tileset = static_cast<const Tileset*>(t.content().findAsset("tileset", "glass"));
  layer.width = 1;
  layer.tiles = {0};
  layer.sortingOrder = 1;
  const Picture p = drawPicture(t.world());
  EXPECT_EQ(p.at(2, 4), 0xff8080ffu);  // over "a"
  EXPECT_EQ(p.at(3, 4), 0x00ff00ffu);  // "b" shows through
  EXPECT_EQ(p.at(2, 5), 0x0000ffffu);
  EXPECT_EQ(p.at(3, 5), 0xff8080ffu);
}

}  // namespace
}  // namespace engine
