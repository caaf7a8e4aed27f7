/*
 * Checks that PushBehaviour switches a list of components off or on from the probe flags, on each
 * step. The flags are written by hand with the probe component off, one step runs, and the two
 * listed components are read back.
 */
#include <gtest/gtest.h>

#include "player/hero_rig.h"
#include "player/push_behaviour.h"

namespace {

using player_test::kStep;

// Does nothing itself; only its enabled state is read.
struct Switched : engine::Component {
  static void describe(engine::Describe<Switched>&) {}
};

TEST(PushBehaviour, ListIsOffAgainstTheFacedWallOrAirborneAgainstABlock) {
  testing_support::TestWorld t{[](engine::Settings& s) { player_test::stage(s, 0); }};
  auto& hero = t->createObject("Player");
  auto& probes = hero.addComponent<game::CollisionState>();
  probes.setEnabled(false);  // the test sets the flags itself
  auto& first = hero.addComponent<Switched>();
  auto& second = hero.addComponent<Switched>();
  auto& push = hero.addComponent<game::PushBehaviour>();
  // The empty entry sits in the middle, so the second component shows that it is skipped without
  // ending the pass.
  push.disableScripts = {&first, nullptr, &second};

  struct Case {
    bool onWall, onBlock, standing, listOn;
  };
  // A wall switches the list off even when standing, a block only in the air; with both while
  // standing, the wall decides.
  for (const Case& c : {Case{true, false, true, false}, Case{false, false, false, true},
                        Case{true, false, false, false}, Case{false, true, false, false},
                        Case{false, true, true, true}, Case{true, true, true, false}}) {
    probes.onWall = c.onWall;
    probes.onBlock = c.onBlock;
    probes.standing = c.standing;
    t.frames(1, kStep);
    EXPECT_EQ(first.enabled(), c.listOn) << c.onWall << c.onBlock << c.standing;
    EXPECT_EQ(second.enabled(), c.listOn) << c.onWall << c.onBlock << c.standing;
  }
  // Set on every step, not only on a change.
  first.setEnabled(true);
  t.frames(1, kStep);
  EXPECT_FALSE(first.enabled());
}

}  // namespace
