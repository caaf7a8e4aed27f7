// The hero as the game ships it (content/templates/Player.json, with the game state made at
// launch), in a small room of its own: what its abilities' lists do together.
#include <gtest/gtest.h>

#include "hero/hero_variables.h"
#include "platform/core/object.h"
#include "platform/physics/rigidbody2d.h"
#include "player/wall_jump.h"
#include "player/wall_slide.h"
#include "support/test_world.h"

namespace {

using nlohmann::json;
constexpr float kStep = 0.02f;  // one physics step per frame

json block(const char* name, engine::Vec2 at, engine::Vec2 size) {
  return {{"name", name},
          {"layer", "Solid"},
          {"position", {at.x, at.y}},
          {"components", {{{"type", "BoxCollider2D"}, {"fields", {{"size", {size.x, size.y}}}}}}}};
}

// High beside a tall wall, the hero with the wall ability slides down it; a jump press throws
// it off at (-50, 200), and it keeps that speed away from the wall through the pause instead
// of having walking switched back on (which stops it dead beside the wall).
TEST(ShippedHero, WallJumpsOffAWallAtItsPushOffSpeed) {
  auto t = testing_support::TestWorld::fromContent();
  const float wallFace = 107;  // the hero's flank at x 106, its side probe reaching 108
  t->loadScene("wall_room", {{"objects",
                              {block("Floor", {100, -4}, {400, 8}), block("Wall", {wallFace + 20, 100}, {40, 300}),
                               {{"template", "Player"}, {"position", {100, 120}}}}}});
  auto* state = t->world().find("HeroVariables");
  ASSERT_NE(state, nullptr) << "made at launch";
  state->getComponent<game::HeroVariables>()->wallSlide = true;
  engine::GameObject* hero = t->world().find("Player");
  auto* body = hero->getComponent<engine::Rigidbody2D>();
  auto* slide = hero->getComponent<game::WallSlide>();
  auto* jump = hero->getComponent<game::WallJump>();
  ASSERT_TRUE(t->until([&] { return slide->onWallDetected; }, 50, kStep));
  t->frames(5, kStep);
  ASSERT_GT(hero->position().y, 40) << "still in the air";

  t->press("space");
  ASSERT_TRUE(t->until([&] { return jump->jumpingOffWall; }, 5, kStep));
  t->release("space");
  EXPECT_FLOAT_EQ(body->velocity().x, -50);
  EXPECT_FLOAT_EQ(body->velocity().y, 200);
  const float leftAt = hero->position().x;

  t->frames(9, kStep);  // 0.18 s, inside the pause
  ASSERT_TRUE(jump->jumpingOffWall);
  EXPECT_FLOAT_EQ(body->velocity().x, -50);
  EXPECT_NEAR(hero->position().x, leftAt - 50 * 9 * kStep, 0.5f);
  EXPECT_GT(body->velocity().y, 0);
}

}  // namespace
