/*
 * Runs explosions, bursts, a jumping blast and the enemy spawner in a bare world stepped 1/64 s at
 * a time. The fixture registers the clips and templates, and the clips' events call the
 * components' operations, so a test knows from the frame count when something must happen. Where
 * the result is random, a test seeds the world's generator and a second one alike, then repeats
 * the draws in the same order to get the expected values. That works only if nothing else draws
 * between the seeding and the checked event.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "enemies/explode.h"
#include "enemies/fake_explosion.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/physics/rigidbody2d.h"
#include "support/test_world.h"

namespace {

using engine::GameObject;
using nlohmann::json;

// Frames of one physics step; the clips run at 8 pictures a second, 8 frames each.
constexpr float kDt = 1.0f / 64;

// Gravity is off so that a part's velocity comes from its push alone, and the physics step equals
// the frame time so that each frame runs one step.
struct ExplosionRoom : ::testing::Test {
  testing_support::TestWorld t{[](engine::Settings& s) {
    s.gravity = {0, 0};
    s.fixedStep = kDt;
  }};

  ExplosionRoom() {
    std::vector<const engine::Sprite*> pictures;
    for (int i = 0; i < 4; ++i) {
      engine::Sprite s;
      s.name = "boom" + std::to_string(i);
      t.content().addSprite(s);
      // The clips keep pointers, so they take the stored sprite, looked up by name; the local one
      // ends with each pass of the loop.
      pictures.push_back(static_cast<const engine::Sprite*>(t.content().findAsset("sprite", s.name)));
    }
    // Calls OnExplode at its last picture, 3/8 s in.
    t.content().addAnimation({"boom", 8, false, pictures, {{3, "OnExplode", ""}}});
    // The event sits on the first picture, so it fires as soon as the clip starts.
    t.content().addAnimation({"flicker", 8, true, {pictures[0], pictures[1]}, {{0, "FindNewPos", ""}}});
    auto animated = [](const char* component, const char* clip, json fields = json::object()) {
      return json{{"components",
                   {{{"type", "SpriteRenderer"}},
                    {{"type", component}, {"fields", fields}},
                    {{"type", "Animator"}, {"fields", {{"clip", clip}}}}}}};
    };
    t.content().addTemplate("Blast", animated("Explosion", "boom"));
    t.content().addTemplate("Burst", animated("Explode", "boom", {{"bodyParts", "Part"}}));
    t.content().addTemplate("Fake", animated("FakeExplosion", "flicker"));
    t.content().addTemplate("Part", {{"components",
                                      {{{"type", "SpriteRenderer"}}, {{"type", "Rigidbody2D"}}, {{"type", "BodyParts"}}}}});
    // The enemies are empty objects, since the spawner tests look only at their names and
    // positions.
    for (const char* enemy : {"Frog", "Bat", "Worm"}) t.content().addTemplate(enemy, json::object());
    t.loadScene("scene_20", {{"objects", json::array()}});
  }

  GameObject& copy(const std::string& name, engine::Vec3 at) {
    return *t->instantiate(*t.content().findTemplate(name), at);
  }
  // Leaves out empty slots and objects already marked for removal, so the counts tell what is
  // really left in the room.
  std::vector<GameObject*> named(const std::string& name) {
    std::vector<GameObject*> out;
    for (auto* o : t->objects())
      if (o && o->name() == name && !o->removalPending()) out.push_back(o);
    return out;
  }
  // Loads a fresh scene on each call, which clears what an earlier spawner left; the test that
  // loops over seeds relies on this to count one enemy a pass.
  GameObject& spawner(std::vector<std::string> enemies, engine::Vec3 at) {
    t.loadScene("scene_21", {{"objects",
                              {{{"name", "Spawner"},
                                {"position", {at.x, at.y, at.z}},
                                {"components", {{{"type", "DeployRandomEnemy"}, {"fields", {{"enemyArray", enemies}}}}}}}}}});
    return *t->find("Spawner");
  }
};

TEST_F(ExplosionRoom, ExplosionsRemoveThemselvesWhenTheirAnimationSaysSo) {
  struct Case {
    const char* tmpl;
    int totalParts;
  } cases[] = {{"Blast", 0}, {"Burst", 0}, {"Burst", 3}};
  for (const auto& c : cases) {
    auto& boom = copy(c.tmpl, {30, 40, 2});
    // Only Burst carries this component; for Blast the lookup gives null and no parts are
    // expected.
    if (auto* burst = boom.getComponent<game::Explode>()) burst->totalParts = c.totalParts;
    auto stays = boom.weak_from_this();
    // Three pictures of 8 frames make 24, so the last picture and its event come on frame 25. The
    // blast must outlive the first 24 frames and be freed by the end of the next.
    t.frames(24, kDt);
    ASSERT_FALSE(stays.expired()) << c.tmpl;
    EXPECT_TRUE(named("Part").empty());
    t.frames(1, kDt);
    EXPECT_TRUE(stays.expired()) << c.tmpl;
    EXPECT_EQ(named("Part").size(), static_cast<std::size_t>(c.totalParts)) << c.tmpl;
    // Clears the parts so that the next case counts from none; the extra frame carries out the
    // removal.
    for (auto* part : named("Part")) t->destroy(*part);
    t.frames(1, kDt);
  }
}

TEST_F(ExplosionRoom, BurstThrowsItsPartsFromItsSpotMostlyRightAndAllUp) {
  auto& boom = copy("Burst", {30, 40, 2});
  boom.getComponent<game::Explode>()->totalParts = 40;
  t.frames(24, kDt);
  // Seeded just before the frame that throws the parts, so the first draws after it are theirs.
  t->random().seed(11);
  engine::Random draws(11);
  t.frames(1, kDt);
  const auto parts = named("Part");
  ASSERT_EQ(parts.size(), 40u);
  for (auto* part : parts) EXPECT_EQ(part->position(), (engine::Vec3{30, 40, 2}));
  t.frames(1, kDt);  // the pushes act over the next step, once
  int right = 0;
  for (auto* part : parts) {
    // Repeats the burst's draws part by part, sideways before upward; swapping the two lines would
    // break the match. A push acts for one step, so a sideways draw of 640 gives a speed of 640 /
    // 64 = 10.
    const float sideways = static_cast<float>(draws.range(-500, 2000));
    const float upward = static_cast<float>(draws.range(1000, 10000));
    const engine::Vec2 v = part->getComponent<engine::Rigidbody2D>()->velocity();
    EXPECT_NEAR(v.x, sideways * kDt, 1e-3);
    EXPECT_NEAR(v.y, upward * kDt, 1e-3);
    right += v.x > 0;
  }
  // About four fifths of the range from -500 to 2000 is positive, so some 32 of the 40 parts
  // should go right; 20 leaves room for chance.
  EXPECT_GT(right, 20);
}

TEST_F(ExplosionRoom, JumpingExplosionMovesToARandomPointAtDepthZero) {
  std::vector<engine::Ref<GameObject>> points;
  const engine::Vec3 spots[] = {{5, 6, 7}, {-3, 4, 1}, {8, -2, 0}};
  for (const auto& spot : spots) {
    auto& p = t->createObject("Point");
    p.setPosition(spot);
    points.emplace_back(&p);
  }
  auto& fake = copy("Fake", {1, 1, 3});
  auto& jumper = *fake.getComponent<game::FakeExplosion>();
  jumper.position = points;
  t.frames(1, kDt);  // its animation calls at its first picture
  EXPECT_EQ(fake.position().z, 0);

  // Seeded after the jump the clip made on its first frame, so that jump's draw does not shift the
  // sequence.
  t->random().seed(5);
  engine::Random draws(5);
  for (int i = 0; i < 12; ++i) {
    ASSERT_TRUE(engine::callOperation(jumper, "FindNewPos"));
    // The upper bound is left out, giving an index of 0 to 2. The point's own depth is dropped: 5,
    // 6, 7 becomes 5, 6, 0.
    const engine::Vec3 spot = spots[draws.range(0, 3)];
    EXPECT_EQ(fake.position(), (engine::Vec3{spot.x, spot.y, 0})) << "jump " << i;
  }

  // With no points it stays where it is.
  auto& still = copy("Fake", {1, 1, 3});
  t.frames(20, kDt);
  EXPECT_EQ(still.position(), (engine::Vec3{1, 1, 3}));
}

TEST_F(ExplosionRoom, SpawnerTurnsIntoItsEnemyAfterTwoSecondsAtItsExactSpot) {
  auto stays = spawner({"Frog"}, {12, 34, 5}).weak_from_this();
  // The checks at 1.9 s and 2.1 s bracket the two seconds, and the later wait shows that no second
  // enemy follows.
  t.seconds(1.9, kDt);
  EXPECT_TRUE(named("Frog").empty());
  t.seconds(0.2, kDt);
  ASSERT_EQ(named("Frog").size(), 1u);
  EXPECT_EQ(named("Frog")[0]->position(), (engine::Vec3{12, 34, 5}));
  EXPECT_TRUE(stays.expired());
  t.seconds(3, kDt);
  EXPECT_EQ(named("Frog").size(), 1u);
}

TEST_F(ExplosionRoom, SpawnerPicksUniformlyFromItsList) {
  const std::vector<std::string> enemies{"Frog", "Bat", "Worm"};
  for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    spawner(enemies, {0, 0, 0});
    // Comes after the load, so the spawner's pick is the first draw from this seed, the same one
    // the next line makes.
    t->random().seed(seed);
    const std::string expected = enemies[static_cast<std::size_t>(engine::Random(seed).range(0, 3))];
    t.seconds(2.1, kDt);
    EXPECT_EQ(named(expected).size(), 1u) << "seed " << seed;
    EXPECT_EQ(named("Frog").size() + named("Bat").size() + named("Worm").size(), 1u) << "seed " << seed;
  }
}

TEST_F(ExplosionRoom, SpawnerWithNothingToSpawnOrLeftEarlySpawnsNothing) {
  auto stays = spawner({}, {0, 0, 0}).weak_from_this();
  // With an empty list the spawner also stays in the room, well past its two seconds.
  t.seconds(3, kDt);
  EXPECT_FALSE(stays.expired());

  spawner({"Frog"}, {0, 0, 0});
  // Leaves halfway through the wait; the three seconds in the next room would be enough for a
  // surviving timer to bring the frog.
  t.seconds(1, kDt);
  t.loadScene("scene_22", {{"objects", json::array()}});
  t.seconds(3, kDt);
  EXPECT_TRUE(named("Frog").empty());
}

}  // namespace
