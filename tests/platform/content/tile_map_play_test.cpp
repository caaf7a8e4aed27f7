// The hero on rooms made of tiles: floors of single tiles carry him without a bump at the
// seams, one-way tiles let him jump up through them and land on top.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/content/tile_map.h"
#include "platform/physics/rigidbody2d.h"
#include "support/test_world.h"

namespace engine {
namespace {

using Json = nlohmann::json;
constexpr int kWidth = 60, kHeight = 8;  // tiles of 8 pixels
// gids: ground_top of the ground tileset (from 1), plank of the platforms tileset (from 101)
constexpr int kGround = 2, kPlatform = 102;

// A floor of ground tiles along the bottom row, `row` (from the top) of platform tiles over
// columns [from, to), and the hero standing on the floor at x = 24.
Json room(int platformRow = -1, int from = 0, int to = 0) {
  Json data = Json::array();
  for (int row = 0; row < kHeight; ++row)
    for (int col = 0; col < kWidth; ++col)
      data.push_back(row == kHeight - 1 ? kGround : row == platformRow && col >= from && col < to ? kPlatform : 0);
  Json hero = {{"id", 1}, {"name", ""}, {"type", "Player"}, {"point", true}, {"x", 24}, {"y", kHeight * 8 - 16}};
  return {{"type", "map"}, {"orientation", "orthogonal"}, {"infinite", false}, {"width", kWidth}, {"height", kHeight},
          {"tilewidth", 8}, {"tileheight", 8}, {"tilesets", Json::array({{{"firstgid", 1}, {"source", "../tilesets/ground.tsj"}},
                                    {{"firstgid", 101}, {"source", "../tilesets/platforms.tsj"}}})},
          {"layers", Json::array({{{"name", "Ground"}, {"type", "tilelayer"}, {"width", kWidth}, {"height", kHeight}, {"data", data}},
                                  {{"name", "Objects"}, {"type", "objectgroup"}, {"objects", Json::array({hero})}}})}};
}

std::unique_ptr<testing_support::TestWorld> play(const Json& map) {
  auto t = testing_support::TestWorld::fromContent();
  t->loadScene("tiles", sceneFromTileMap(map, t->content()));
  t->frames(30);  // settles on the floor
  return t;
}

TEST(TileFloor, TheHeroWalksAcrossEverySeamAtFullSpeed) {
  auto t = play(room());
  GameObject* hero = (*t)->find("Player");
  ASSERT_NE(hero, nullptr);
  auto* body = hero->getComponent<Rigidbody2D>();
  const float standing = hero->position().y;
  t->press("right");
  t->frames(30);  // up to speed
  const float speed = body->velocity().x;
  ASSERT_GT(speed, 0);
  float slowest = speed, lowest = standing, highest = standing;
  // Across forty tile seams.
  while (hero->position().x < 24 + 40 * 8) {
    t->frames(1);
    slowest = std::min(slowest, body->velocity().x);
    lowest = std::min(lowest, hero->position().y);
    highest = std::max(highest, hero->position().y);
  }
  EXPECT_FLOAT_EQ(slowest, speed);
  EXPECT_NEAR(lowest, standing, 0.05);
  EXPECT_NEAR(highest, standing, 0.05);
}

TEST(TileFloor, OneWayTilesCarryTheHeroOnceHeJumpsUpThroughThem) {
  // Platform tiles at y 24..32, just over the head of the hero standing on the floor (top 8).
  auto t = play(room(kHeight - 1 - 3, 0, 12));
  GameObject* hero = (*t)->find("Player");
  ASSERT_NE(hero, nullptr);
  const float standing = hero->position().y;
  t->press("z");
  t->frames(10);
  t->release("z");
  t->frames(90);
  EXPECT_NEAR(hero->position().y, standing + 24, 0.5) << "stands on the platform row";
  // And walks off its end back down to the floor.
  t->press("right");
  ASSERT_TRUE(t->until([&] { return hero->position().x > 12 * 8 + 16; }, 600));
  t->release("right");
  t->frames(60);
  EXPECT_NEAR(hero->position().y, standing, 0.5);
}

}  // namespace
}  // namespace engine
