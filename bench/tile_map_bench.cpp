// The frame cost of a room made of tiles: a large room (20 x 20 screens of 8-pixel tiles, a
// full background layer and a ledge or floor on every screen) next to an empty one, both seen
// by a camera and stepped like play (physics, calls, the picture). The tile layers are drawn
// once into their own pictures, so a frame should cost about the same in both.
#include <benchmark/benchmark.h>

#include "platform/content/tile_map.h"
#include "platform/drawing/picture.h"
#include "support/test_world.h"

namespace {

using Json = nlohmann::json;

constexpr int kScreens = 20;
constexpr int kWidth = kScreens * 160 / 8, kHeight = kScreens * 144 / 8;
// gids: the ground tileset from 1 (ground_top is its tile 1), the background set from 101.
constexpr int kGroundTop = 2, kGroundFill = 5, kBrick = 101;

Json room(bool empty) {
  Json back = Json::array(), ground = Json::array();
  for (int row = 0; row < kHeight; ++row)
    for (int col = 0; col < kWidth; ++col) {
      back.push_back(empty ? 0 : kBrick);
      const bool floor = row == kHeight - 1, ledge = row % 18 == 12 && col % 20 < 8;
      ground.push_back(empty ? 0 : floor ? kGroundFill : ledge ? kGroundTop : 0);
    }
  auto layer = [](const char* name, Json data) {
    return Json{{"name", name}, {"type", "tilelayer"}, {"width", kWidth}, {"height", kHeight}, {"data", std::move(data)}};
  };
  Json camera = {{"id", 1}, {"name", "Main Camera"}, {"type", ""}, {"point", true}, {"x", kWidth * 4}, {"y", kHeight * 4},
                 {"properties", Json::array({{{"name", "tag"}, {"type", "string"}, {"value", "MainCamera"}},
                                             {{"name", "Camera.orthographicSize"}, {"type", "float"}, {"value", 72}}})}};
  return {{"type", "map"}, {"orientation", "orthogonal"}, {"infinite", false}, {"width", kWidth}, {"height", kHeight},
          {"tilewidth", 8}, {"tileheight", 8},
          {"tilesets", Json::array({{{"firstgid", 1}, {"source", "../tilesets/ground.tsj"}},
                                    {{"firstgid", 101}, {"source", "../tilesets/background.tsj"}}})},
          {"layers", Json::array({layer("Background", back), layer("Ground", ground),
                                  {{"name", "Objects"}, {"type", "objectgroup"}, {"objects", Json::array({camera})}}})}};
}

void TileRoomFrame(benchmark::State& state) {
  auto t = testing_support::TestWorld::fromContent();
  t->loadScene("tiles", engine::sceneFromTileMap(room(state.range(0) == 0), t->content()));
  engine::Picture picture;
  engine::drawPicture(t->world(), picture);  // the layers' pictures are made on the first draw
  for (auto _ : state) {
    t->frames(1);
    engine::drawPicture(t->world(), picture);
    benchmark::DoNotOptimize(picture.pixels.data());
  }
  state.SetLabel(state.range(0) == 0 ? "empty room" : "20 x 20 screens of tiles");
}

}  // namespace

BENCHMARK(TileRoomFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
