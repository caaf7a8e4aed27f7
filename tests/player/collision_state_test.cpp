/*
 * Checks which flags the hero's three probes set for blocks of different layers and places. The
 * fixture makes a hero without a body or gravity, so only the blocks and the faced direction
 * change what the probes meet. Flags are refreshed by a physics step, so each test places its
 * blocks, steps the world and then calls expectFlags().
 */
#include <gtest/gtest.h>

#include "player/hero_rig.h"

namespace {

using game::Directions;
using player_test::kStep;

// Probes only: an object with the table and the probes (radius 2 at (0,-8), (6,0), (-6,0)),
// no body, held still while static blocks are placed around it.
struct CollisionProbes : ::testing::Test {
  testing_support::TestWorld t{[](engine::Settings& s) { player_test::stage(s, 0); }};
  engine::GameObject& hero = t->createObject("Player");
  game::InputState& input = hero.addComponent<game::InputState>();
  game::CollisionState& probes = [this]() -> game::CollisionState& {
    auto& p = hero.addComponent<game::CollisionState>();
    p.collisionLayer = t.settings().layerMask({"Solid"});
    p.stickableLayer = t.settings().layerMask({"Stickable"});
    p.bottomPosition = {0, -8};
    p.rightPosition = {6, 0};
    p.leftPosition = {-6, 0};
    p.collisionRadius = 2;
    return p;
  }();

  void expectFlags(bool standing, bool onWall, bool onBlock) {
    EXPECT_EQ(probes.standing, standing);
    EXPECT_EQ(probes.onWall, onWall);
    EXPECT_EQ(probes.onBlock, onBlock);
  }
};

TEST_F(CollisionProbes, GroundOfEitherLayerCountsAsStanding) {
  t.frames(1, kStep);
  expectFlags(false, false, false);
  // The block's top is at y -7 and the ground probe spans y -10 to -6, so they overlap. A
  // Stickable block underfoot gives standing but not onBlock, which belongs to the sides.
  auto& block = player_test::addBlock(t, "Stickable", {0, -11}, {16, 8});
  t.frames(1, kStep);
  expectFlags(true, false, false);
  t->destroy(block);
  player_test::addBlock(t, "Solid", {0, -11}, {16, 8});
  t.frames(2, kStep);
  expectFlags(true, false, false);
}

TEST_F(CollisionProbes, OnlyTheFacedSideCountsFromTheNextStep) {
  player_test::addBlock(t, "Solid", {-9, 0}, {4, 16});  // behind a hero facing right
  t.frames(1, kStep);
  expectFlags(false, false, false);
  input.direction = Directions::Left;
  t.frames(1, kStep);
  expectFlags(false, true, false);
  input.direction = Directions::Right;
  t.frames(1, kStep);
  expectFlags(false, false, false);
}

TEST_F(CollisionProbes, ASideTouchingBothLayersSetsBoth) {
  // The two blocks meet at y 0, the height of the right probe's centre, so its circle overlaps
  // both.
  player_test::addBlock(t, "Solid", {9, 4}, {4, 8});
  player_test::addBlock(t, "Stickable", {9, -4}, {4, 8});
  t.frames(1, kStep);
  expectFlags(false, true, true);
}

TEST_F(CollisionProbes, OtherLayersAreNotProbed) {
  // These blocks lie where Solid ones would set standing and onWall; only their layers keep them
  // out of the probes' masks.
  player_test::addBlock(t, "Default", {0, -11}, {16, 8});
  player_test::addBlock(t, "Player", {9, 0}, {4, 16});
  t.frames(1, kStep);
  expectFlags(false, false, false);
}

}  // namespace
