// The debug overlay: colliders in play as outlines (solids and triggers in their colours),
// the lines component types add, drawn through the camera onto the picture.
#include "platform/drawing/debug_overlay.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/drawing/picture.h"
#include "player/collision_state.h"
#include "enemies/sight_line_walker.h"
#include "rooms/camera_follow.h"
#include "support/scene_json.h"
#include "support/test_world.h"

namespace {

using engine::Color;
using engine::DebugLines;
using testing_support::box;
using testing_support::TestWorld;

bool anyIn(const DebugLines& lines, Color color) {
  return std::any_of(lines.segments().begin(), lines.segments().end(), [&](auto& s) { return s.color == color; });
}

TEST(DebugOverlayTest, OutlinesCollidersInPlayByKindAndDrawsThemWhereTheCameraSeesThem) {
  TestWorld t;
  // No camera: the picture shows (0, 0) to (160, 144), one unit a pixel, its centre at (80, 72).
  t.loadScene("overlay", {{"objects",
                           {{{"name", "Floor"}, {"position", {80, 72}}, {"components", {box(false, 20)}}},
                            {{"name", "Zone"},
                             {"position", {120, 72}},
                             {"components", {{{"type", "CircleCollider2D"}, {"fields", {{"isTrigger", true}, {"radius", 5}}}}}}},
                            {{"name", "Away"}, {"active", false}, {"components", {box(false, 4)}}}}}});
  const DebugLines lines = engine::collectDebugLines(t.world());
  const auto& segments = lines.segments();
  EXPECT_EQ(std::count_if(segments.begin(), segments.end(), [](auto& s) { return s.color == engine::kDebugSolidColor; }), 4)
      << "one box of four sides; the inactive object shows nothing";
  EXPECT_TRUE(anyIn(lines, engine::kDebugTriggerColor));

  engine::Picture picture = engine::drawPicture(t.world());
  const engine::Picture plain = picture;
  engine::drawDebugOverlay(t.world(), picture);
  const std::uint32_t green = 0x33ff4dff;
  EXPECT_EQ(picture.at(80 - 10, 72), green) << "the box's left side, ten units left of the centre";
  EXPECT_EQ(picture.at(80, 72 - 10), green) << "its top";
  EXPECT_EQ(picture.at(80, 72), plain.at(80, 72)) << "the inside is left alone";
  EXPECT_NE(picture.at(80 + 45, 72), plain.at(80 + 45, 72)) << "the trigger circle's right edge";
}

// The shipped room: the hero's probes in its CollisionState's own colour, the walkers' sight
// lines and the camera's dead zone all reach the overlay through their field tables.
TEST(DebugOverlayTest, GameComponentsAddProbesSightLinesAndTheCameraDeadZone) {
  auto t = TestWorld::fromContent();
  std::string error;
  ASSERT_TRUE((*t)->loadSceneNow("scene_10", &error)) << error;
  t->frames(3);
  auto* hero = (*t)->find("Player");
  ASSERT_NE(hero, nullptr);
  auto* probes = hero->getComponent<game::CollisionState>();
  ASSERT_NE(probes, nullptr);
  probes->debugCollisionColor = {0.1f, 0.2f, 0.3f, 1};
  const DebugLines lines = engine::collectDebugLines(t->world());
  EXPECT_TRUE(anyIn(lines, probes->debugCollisionColor));
  EXPECT_TRUE(anyIn(lines, game::kSightLineColor)) << "scene_10 has a worm";
  EXPECT_TRUE(anyIn(lines, game::CameraFollow::kDeadZoneColor));
}

}  // namespace
