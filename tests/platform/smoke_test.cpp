/*
 * Adds a counting component to an object and checks that three frames update it exactly three
 * times, the first frame included.
 */
#include <gtest/gtest.h>

#include "support/test_world.h"

namespace {
struct Counter : engine::Component {
  int updates = 0;
  static void describe(engine::Describe<Counter>&) {}
  void update() override { ++updates; }
};
}  // namespace

TEST(WorldSmoke, UpdatesRunAfterStart) {
  testing_support::TestWorld t;
  auto& o = t->createObject("a");
  auto& c = o.addComponent<Counter>();
  t.frames(3);
  EXPECT_EQ(c.updates, 3);
}
