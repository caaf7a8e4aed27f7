// Scene objects: transforms through parents, reparenting, paths.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "support/test_world.h"

using engine::GameObject;
using engine::Vec3;
using testing_support::TestWorld;

namespace {
// Compares each axis within 1e-4, since scaling and unscaling positions rounds, and names the axis
// that is off.
void expectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4) << "x";
  EXPECT_NEAR(actual.y, expected.y, 1e-4) << "y";
  EXPECT_NEAR(actual.z, expected.z, 1e-4) << "z";
}
}  // namespace

TEST(Transform, LocalPositionAndScaleComposeThroughParents) {
  struct Case {
    const char* name;
    Vec3 parentPosition, parentScale, childLocal, childScale, grandchildLocal;
    Vec3 childWorld, grandchildWorld, grandchildScale;
  };
  // A world position is the parent's position plus the local one times the parent's world scale.
  // Mirrored once, the child is at 10 - 3 = 7 and the grandchild at 7 - 1 = 6. Mirrored twice, the
  // scale is -1 x -1 = 1, so the grandchild is at 7 + 1 = 8. In the last case the grandchild is at
  // (2 + 4 x 1, 3 + 1 x 6) = (6, 9).
  const Case cases[] = {
      {"plain offsets", {10, 20}, {1, 1, 1}, {3, 2}, {1, 1, 1}, {1, 1}, {13, 22}, {14, 23}, {1, 1, 1}},
      {"a mirrored parent mirrors its children's offsets", {10, 20}, {-1, 1, 1}, {3, 2}, {1, 1, 1}, {1, 1},
       {7, 22}, {6, 23}, {-1, 1, 1}},
      {"mirrored twice is not mirrored", {10, 20}, {-1, 1, 1}, {3, 2}, {-1, 1, 1}, {1, 1}, {7, 22}, {8, 23},
       {1, 1, 1}},
      {"scales multiply", {0, 0}, {2, 3, 1}, {1, 1}, {0.5f, 2, 1}, {4, 1}, {2, 3}, {6, 9}, {1, 6, 1}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld t;
    auto& parent = t->createObject("parent");
    auto& child = t->createObject("child", &parent);
    auto& grandchild = t->createObject("grandchild", &child);
    parent.setPosition(c.parentPosition);
    parent.setLocalScale(c.parentScale);
    child.setLocalPosition(c.childLocal);
    child.setLocalScale(c.childScale);
    grandchild.setLocalPosition(c.grandchildLocal);
    expectNear(child.position(), c.childWorld);
    expectNear(grandchild.position(), c.grandchildWorld);
    expectNear(grandchild.worldScale(), c.grandchildScale);

    // Setting a world position under such parents lands there, and the local value follows.
    grandchild.setPosition({50, -5});
    expectNear(grandchild.position(), {50, -5});
    child.setLocalPosition(c.childLocal + Vec3{1, 0});
    // Moving the child by 1 in its parent's space shifts the grandchild by the parent's x scale,
    // -1 under a mirrored parent. This shows that setPosition stored a local value and did not pin
    // the object in the world.
    expectNear(grandchild.position() - Vec3{50, -5}, {c.parentScale.x, 0});
  }
}

TEST(Transform, ReparentingKeepsTheWorldPositionUnlessAskedNotTo) {
  TestWorld t;
  auto& a = t->createObject("a");
  auto& b = t->createObject("b");
  auto& item = t->createObject("item", &a);
  a.setPosition({10, 0});
  b.setPosition({0, 100});
  b.setLocalScale({-1, 1, 1});
  item.setLocalPosition({5, 5});

  item.setParent(&b);
  // The item was at (10 + 5, 0 + 5) and stays there. Under b, mirrored in x and placed at (0,
  // 100), that is 15 / -1 = -15 and 5 - 100 = -95 locally.
  expectNear(item.position(), {15, 5});
  expectNear(item.localPosition(), {-15, -95});
  // With false the local value is kept instead, so the item jumps to (10 - 15, 0 - 95) = (-5,
  // -95).
  item.setParent(&a, false);
  expectNear(item.position(), {-5, -95});
  item.setParent(nullptr);
  expectNear(item.position(), {-5, -95});
  // The detached item counts as a root beside a and b.
  EXPECT_EQ(t->roots().size(), 3u);

  a.setParent(&item);
  item.setParent(&a);  // would make a loop: refused
  // The refusal leaves both links as they were: item stays a root and a stays its child.
  EXPECT_EQ(item.parent(), nullptr);
  EXPECT_EQ(a.parent(), &item);
}

// Physics moves a body when the stamp of its object changed: every change must show.
TEST(Transform, EveryTransformChangeShowsInTheStamp) {
  TestWorld t;
  auto& busy = t->createObject("busy");
  auto& quiet = t->createObject("quiet");
  auto& item = t->createObject("item", &busy);
  // The unequal counts set a trap. A stamp that only added up changes could repeat on moving from
  // busy to quiet: 5 moves against 4 plus the reparenting.
  for (int i = 0; i < 5; ++i) busy.setPosition({float(i), 0});
  for (int i = 0; i < 4; ++i) quiet.setPosition({float(i), 1});

  // Starts with the item's first stamp. A later stamp must differ from all those seen, not just
  // from the last one, so going back to an earlier parent may not bring an old stamp back.
  std::set<std::uint64_t> seen{item.transformStamp()};
  const std::function<void()> changes[] = {
      [&] { item.setParent(&quiet, false); },  // to a parent moved once less than the last one
      [&] { item.setParent(&busy, false); },
      [&] { busy.setLocalScale({-1, 1, 1}); },
      [&] { item.setLocalPosition({2, 2}); },
      [&] { item.setParent(nullptr); },
      [&] { quiet.setPosition({3, 3}), item.setParent(&quiet); },
  };
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    changes[i]();
    EXPECT_TRUE(seen.insert(item.transformStamp()).second) << "change " << i << " kept an old stamp";
  }
}

TEST(Objects, PathsNameEveryObjectUniquely) {
  TestWorld t;
  auto& room = t->createObject("Room");
  auto& first = t->createObject("Door", &room);
  auto& second = t->createObject("Door", &room);
  auto& knob = t->createObject("Knob", &second);
  EXPECT_EQ(room.path(), "Room");
  // An index is added only where siblings share a name, counted in sibling order; "Room" and
  // "Knob" stay bare.
  EXPECT_EQ(first.path(), "Room/Door[0]");
  EXPECT_EQ(knob.path(), "Room/Door[1]/Knob");
  EXPECT_EQ(knob.root(), &room);
}

TEST(Objects, MarkingPersistentMakesTheObjectARoot) {
  TestWorld t;
  auto& room = t->createObject("Room");
  auto& hero = t->createObject("Hero", &room);
  auto& sword = t->createObject("Sword", &hero);
  room.setPosition({10, 10});
  hero.setLocalPosition({5, 0});
  // A persistent object cannot stay under a parent that is not, so it is detached, with its world
  // position kept: 10 + 5 = 15.
  hero.markPersistent();
  EXPECT_EQ(hero.parent(), nullptr);
  EXPECT_TRUE(hero.persistent());
  EXPECT_TRUE(sword.persistent());  // with its children
  EXPECT_FALSE(room.persistent());
  expectNear(hero.position(), {15, 10});
}
