/*
 * Plays the demo scene by pressing keys and checks the hero's components as it lands, walks,
 * turns, jumps and reaches a wall. The stages share one world and each starts from the state the
 * last one left, so their order matters.
 */
#include <gtest/gtest.h>

#include "platform/core/object.h"
#include "platform/physics/rigidbody2d.h"
#include "player/collision_state.h"
#include "player/input_state.h"
#include "player/walk.h"
#include "support/test_world.h"

namespace {

constexpr float kStep = 0.02f;

// The project's demo room, played through its own bindings.
TEST(DemoRoom, TheHeroLandsWalksTurnsJumpsAndStopsPushingAtTheWall) {
  auto t = testing_support::TestWorld::fromContent();
  std::string error;
  ASSERT_TRUE(t->world().loadSceneNow("scene_demo", &error)) << error;
  auto* hero = t->world().find("Player");
  ASSERT_NE(hero, nullptr);
  auto* probes = hero->getComponent<game::CollisionState>();
  auto* input = hero->getComponent<game::InputState>();
  auto* walk = hero->getComponent<game::Walk>();
  auto* body = hero->getComponent<engine::Rigidbody2D>();
  ASSERT_TRUE(t->until([&] { return probes->standing; }, 100, kStep));

  const float x0 = hero->position().x;
  t->press("right");
  t->frames(25, kStep);
  // 25 frames of 0.02 s are half a second, so 30 units mean a walking speed of about 60 units a
  // second.
  EXPECT_NEAR(hero->position().x, x0 + 30, 2);
  t->release("right");

  t->press("left");
  t->frames(2, kStep);
  EXPECT_EQ(input->direction, game::Directions::Left);
  EXPECT_EQ(hero->localScale().x, -1);

  t->press("space");
  t->frames(2, kStep);
  EXPECT_GT(body->velocity().y, 150);
  t->release("space");

  // Left is still held, so the hero keeps moving until it stands against the wall, where Walk gets
  // switched off.
  ASSERT_TRUE(t->until([&] { return probes->onWall && probes->standing; }, 200, kStep));
  t->frames(2, kStep);
  EXPECT_FALSE(walk->enabled());
  t->release("left");
  t->press("right");
  t->frames(3, kStep);
  EXPECT_TRUE(walk->enabled());
  EXPECT_GT(body->velocity().x, 0);
}

}  // namespace
