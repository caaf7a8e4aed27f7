/*
 * Builds a room from JSON objects for each case and checks falling rocks, rolling stones,
 * travelling and sliding spikes, and clouds that turn solid. The small helpers write the JSON for
 * bodies, colliders and whole traps, and TrapRoom adds the floor and loads the scene. The tests
 * mostly play the hero by setting its position between steps, so a contact follows from a move
 * plus a step. Results are read from the live objects: positions, body state, animator values and
 * what still exists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/block_spike_behavior.h"
#include "enemies/cloud_platform.h"
#include "enemies/rock_fall.h"
#include "enemies/spike_reveal.h"
#include "enemies/stone_fall.h"
#include "platform/core/object.h"
#include "platform/drawing/animator.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "support/scene_json.h"
#include "support/test_world.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using nlohmann::json;

constexpr float kStep = 0.02f;

// The type is passed as text: a "Kinematic" body stays where it is put, while a "Dynamic" one
// falls with the given gravity scale.
json body(const std::string& type, float gravityScale = 1) {
  return {{"type", "Rigidbody2D"}, {"fields", {{"bodyType", type}, {"gravityScale", gravityScale}}}};
}
json boxCollider(float w, float h, bool trigger = false) {
  return {{"type", "BoxCollider2D"}, {"fields", {{"size", {w, h}}, {"isTrigger", trigger}}}};
}
// Writes only x and y of the given place. The layer is a parameter because the rock bursts on
// "Solid" but comes to rest on other layers.
json solidBlock(const std::string& name, Vec3 at, float w, float h, const std::string& layer = "Solid") {
  return {{"name", name}, {"layer", layer}, {"position", {at.x, at.y}}, {"components", {boxCollider(w, h)}}};
}
// The hero as the traps see it: a kinematic box tagged "Player", moved by the test.
json heroAt(Vec3 at) {
  return {{"name", "Player"}, {"tag", "Player"}, {"position", {at.x, at.y}},
          {"components", {body("Kinematic"), boxCollider(12, 16)}}};
}

// A room with a floor (its top at y = 0), built per case from the objects given.
struct TrapRoom {
  testing_support::TestWorld t{[](engine::Settings& s) {
    s.layers[1] = "Solid";
    s.tags.push_back("Deadly");
    s.fixedStep = kStep;
  }};

  // The "Boom" template is registered before the scene is loaded, since the rock names it in its
  // explosion field. The objects are taken by value, so adding the floor does not change the
  // caller's list.
  explicit TrapRoom(json objects) {
    t.content().addTemplate("Boom", {{"name", "Boom"}});
    objects.push_back(solidBlock("Floor", {0, -4}, 600, 8));
    t.loadScene("room", {{"objects", objects}});
  }
  GameObject* find(const std::string& name) { return t->find(name); }
  int count(const std::string& name) {
    int n = 0;
    for (auto* o : t->objects()) n += o->name() == name;
    return n;
  }
  void step(int n = 1) { t.frames(n, kStep); }
};

// The rock hangs 40 units up in a zone reaching the floor; what lies under it varies.
json rockTrap() {
  // The zone is centred 20 below the trap and 40 tall, so it covers y from 0 to 40 and x from -10
  // to 10. The rock has no position of its own and so hangs at the trap's origin, as a trigger on
  // a kinematic body until the trap lets it go.
  return {{"name", "RockTrap"}, {"position", {0, 40}},
          {"components", {{{"type", "BoxCollider2D"}, {"fields", {{"isTrigger", true}, {"size", {20, 40}}, {"offset", {0, -20}}}}},
                          {{"type", "RockFall"}}}},
          {"children",
           {{{"name", "RockBlock"}, {"tag", "Deadly"},
             {"components", {body("Kinematic"), boxCollider(8, 8, true),
                             {{"type", "RockBlock"}, {"fields", {{"explosion", "Boom"}}}}}}}}}};
}

// A small hero that can stand in the zone beside the rock's path (x -4..4).
json heroBeside(Vec3 at) {
  // Only 4 wide: at x = 8 it covers 6 to 10, which is inside the zone but clear of the rock.
  return {{"name", "Player"}, {"tag", "Player"}, {"position", {at.x, at.y}},
          {"components", {body("Kinematic"), boxCollider(4, 4)}}};
}

TEST(RockTrap, TheHeroWalkingInDropsTheRockOnce) {
  TrapRoom room({rockTrap(), heroBeside({30, 20})});
  room.step(3);
  GameObject* rock = room.find("RockBlock");
  auto* trap = room.find("RockTrap")->getComponent<game::RockFall>();
  EXPECT_TRUE(rock->getComponent<engine::Rigidbody2D>()->isKinematic());
  EXPECT_FLOAT_EQ(rock->position().y, 40) << "a hero beside the zone drops nothing";
  // From x = 30, outside the zone, to 8, inside it. One step is enough for the trap to notice,
  // clear `deploy`, and turn the rock into a falling, solid body.
  room.find("Player")->setPosition({8, 20});
  room.step(1);
  EXPECT_FALSE(trap->deploy);
  EXPECT_FALSE(rock->getComponent<engine::Rigidbody2D>()->isKinematic());
  EXPECT_FALSE(rock->getComponent<engine::BoxCollider2D>()->isTrigger());
  // The hero leaves first, so that the next visit is a new entry and not the same contact going
  // on.
  room.find("Player")->setPosition({30, 20});
  room.step(2);
  const float falling = rock->position().y;
  EXPECT_LT(falling, 40);
  rock->getComponent<engine::Rigidbody2D>()->setKinematic(true);  // as if it hung again
  room.find("Player")->setPosition({8, 20});  // a second visit before the burst
  room.step(2);
  EXPECT_TRUE(rock->getComponent<engine::Rigidbody2D>()->isKinematic()) << "the trap fires once only";
}

TEST(RockTrap, TheRockBurstsOnSolidGroundOrTheHeroAndRestsOnAnythingElse) {
  struct Case {
    const char* what;
    json under;  // placed under the rock, if anything
    bool bursts;
  };
  const std::vector<Case> cases = {
      {"the floor", json(), true},
      {"the hero", {{"name", "Hero"}, {"tag", "Player"}, {"position", {0, 10}}, {"components", {boxCollider(12, 16)}}}, true},
      {"a crate on another layer", solidBlock("Crate", {0, 5}, 16, 10, "Default"), false},
  };
  for (const Case& c : cases) {
    // This hero starts inside the zone, above its lower part and beside the rock, so the trap goes
    // off without any move by the test.
    json objects = {rockTrap(), heroBeside({8, 30})};
    if (!c.under.is_null()) objects.push_back(c.under);
    TrapRoom room(objects);
    // After a burst this pointer leads to a destroyed object, so it is read only in the branch
    // where the rock survives.
    GameObject* rock = room.find("RockBlock");
    room.step(60);
    EXPECT_EQ(room.count("Boom"), c.bursts ? 1 : 0) << c.what;
    EXPECT_EQ(room.find("RockTrap") == nullptr, c.bursts) << c.what << ": the whole trap goes";
    if (c.bursts) {
      EXPECT_EQ(room.find("RockBlock"), nullptr) << c.what;
    } else {
      // The crate's top is at y = 10 and the rock reaches 4 below its centre, so at rest the
      // centre is at 14.
      EXPECT_NEAR(rock->position().y, 14, 0.5f) << c.what << ": at rest on top";
    }
  }
}

// The stone hangs at x = 0, 30 units up; a wall stands 60 units to the right.
json stoneTrap() {
  // The zone covers y from 0 to 30 below the hanging stone. The stone's sight line runs from 5 to
  // 8 units ahead, starting at its rim, and Gap sits 6 below the centre, 1 unit under the rim of
  // radius 5. These points are children of the stone and turn with its scale.
  return {{"name", "StoneTrap"}, {"position", {0, 30}},
          {"components", {{{"type", "BoxCollider2D"}, {"fields", {{"isTrigger", true}, {"size", {20, 30}}, {"offset", {0, -15}}}}},
                          {{"type", "StoneFall"}}}},
          {"children",
           {{{"name", "Stone"}, {"tag", "Deadly"},
             {"components", {body("Kinematic"),
                             {{"type", "CircleCollider2D"}, {"fields", {{"isTrigger", true}, {"radius", 5}}}},
                             {{"type", "Animator"}},
                             {{"type", "RollingStoneBehaviour"},
                              {"fields", {{"sightStart", "StoneTrap/Stone/Start"}, {"sightEnd", "StoneTrap/Stone/End"},
                                          {"Gap", "StoneTrap/Stone/Gap"}}}}}},
             {"children", {{{"name", "Start"}, {"position", {5, 0}}}, {{"name", "End"}, {"position", {8, 0}}},
                           {{"name", "Gap"}, {"position", {0, -6}}}}}}}}};
}

TEST(StoneTrap, TheStoneDropsRollsTurnsAtAWallAndStopsBeingDrivenWithoutTheHero) {
  TrapRoom room({stoneTrap(), solidBlock("Wall", {66, 20}, 8, 40), heroAt({-60, 8})});
  room.step(5);
  GameObject* stone = room.find("Stone");
  auto* animator = stone->getComponent<engine::Animator>();
  EXPECT_EQ(stone->position().y, 30) << "hanging, it neither falls nor rolls";
  EXPECT_EQ(animator->getInteger("AnimState"), 0);

  room.find("Player")->setPosition({0, 8});
  room.step(1);
  EXPECT_FALSE(room.find("StoneTrap")->getComponent<game::StoneFall>()->deploy);
  EXPECT_EQ(animator->getInteger("AnimState"), 1);
  // The hero is taken away again at once; left at (0, 8) it would stand right under the falling
  // stone.
  room.find("Player")->setPosition({-60, 8});
  ASSERT_TRUE(room.t.until([&] { return stone->getComponent<engine::Rigidbody2D>()->velocity().x > 0; }, 100, kStep))
      << "on the ground it rolls the way it faces";
  EXPECT_NEAR(stone->getComponent<engine::Rigidbody2D>()->velocity().x, 40, 0.01f);
  // The wall's near face is at x = 62 and the sight line ends 8 ahead of the stone, so the turn
  // comes at about x = 54, which fits the lower bound of 45 below.
  ASSERT_TRUE(room.t.until([&] { return stone->localScale().x < 0; }, 200, kStep)) << "the wall turns it";
  EXPECT_GT(stone->position().x, 45);
  room.step(2);
  EXPECT_NEAR(stone->getComponent<engine::Rigidbody2D>()->velocity().x, -40, 0.01f);

  // Without the hero the stone is no longer driven. The test sets AnimState to 1 and the velocity
  // to 0 by hand: the first goes back to 0, while the second is left as it is.
  room.t->destroy(*room.find("Player"));
  room.step(2);
  animator->setInteger("AnimState", 1);
  room.step(1);
  EXPECT_EQ(animator->getInteger("AnimState"), 0) << "set back every step";
  stone->getComponent<engine::Rigidbody2D>()->setVelocity({0, 0});
  room.step(10);
  EXPECT_NEAR(stone->getComponent<engine::Rigidbody2D>()->velocity().x, 0, 0.01f) << "no longer driven";
}

// Returns two scene objects: the parent "Points" with its children P0, P1 and so on, and the
// block, which refers to them by path. The order of the references is the order of travel, and an
// empty list gives an empty patrol array.
json spikeBlock(const std::vector<Vec3>& points) {
  json loop = json::array(), refs = json::array();
  for (std::size_t i = 0; i < points.size(); ++i) {
    const std::string name = "P" + std::to_string(i);
    loop.push_back({{"name", name}, {"position", {points[i].x, points[i].y, points[i].z}}});
    refs.push_back("Points/" + name);
  }
  return {{{"name", "Points"}, {"children", loop}},
          {{"name", "Block"}, {"position", {0, 50}},
           {"components", {{{"type", "BlockSpikeBehavior"}, {"fields", {{"patrolArray", refs}}}}}}}};
}

TEST(SpikeBlock, TravelsItsLoopInOrderAtFiftyUnitsASecond) {
  TrapRoom room(spikeBlock({{10, 50, 0}, {10, 60, 0}, {0, 50, 0}}));
  GameObject* block = room.find("Block");
  // Holds the places where a step left the block unmoved, which are its pauses on the points. A
  // place equal to the last one recorded is not added again.
  std::vector<Vec3> reached;
  // At 1 unit a step the legs take 10, 10, 15, 10 and 10 steps, the slanting one being 14.1 units
  // long. With a pause at each point that is about 60 steps, so the limit of 200 is reached only
  // if the block gets stuck.
  for (int i = 0; i < 200 && reached.size() < 5; ++i) {
    const Vec3 before = block->position();
    room.step(1);
    const Vec3 after = block->position();
    EXPECT_LE((after - before).length(), 1.0f + 1e-4f) << "at most 50 x 0.02 a step";
    if (after == before && (reached.empty() || reached.back() != after)) reached.push_back(after);
  }
  // It pauses one step on each point, loops back to the first, and keeps going.
  EXPECT_EQ(reached, (std::vector<Vec3>{{10, 50, 0}, {10, 60, 0}, {0, 50, 0}, {10, 50, 0}, {10, 60, 0}}));
}

TEST(SpikeBlock, EdgeLoopsStayPut) {
  struct Case {
    const char* what;
    std::vector<Vec3> points;
    Vec3 finalPosition;
  };
  // Without points the block stays at its start. With the first point at z = 5 it goes to that
  // point's x and y but keeps z = 0, and never sets off for the second point.
  for (const Case& c : {Case{"no points", {}, {0, 50, 0}}, Case{"one point", {{20, 50, 0}}, {20, 50, 0}},
                        Case{"a point at another depth", {{20, 50, 5}, {0, 50, 0}}, {20, 50, 0}}}) {
    TrapRoom room(spikeBlock(c.points));
    // 100 steps allow 100 units of travel, five times the 20 units needed here, so the position
    // read next is a final one.
    room.step(100);
    EXPECT_EQ(room.find("Block")->position(), c.finalPosition) << c.what;
    room.step(20);
    EXPECT_EQ(room.find("Block")->position(), c.finalPosition) << c.what << ", and stays";
  }
}

TEST(SlidingSpikes, SlideOutWhileTheHeroIsInsideAndStraightBackWhenItLeaves) {
  // The sensor is 40 by 30 around the origin, so the hero is outside at x = 100 and inside at 0.
  // The spikes begin exactly on StartPosition and have 20 units to go to EndPosition.
  TrapRoom room({{{"name", "Trap"}, {"position", {0, 0}},
                  {"components", {boxCollider(40, 30, true), {{"type", "SpikeReveal"}}}},
                  {"children", {{{"name", "Spikes"}, {"position", {0, -8}}},
                                {{"name", "StartPosition"}, {"position", {0, -8}}},
                                {{"name", "EndPosition"}, {"position", {0, 12}}}}}},
                 heroAt({100, 8})});
  GameObject* spikes = room.find("Spikes");
  room.step(5);
  EXPECT_FLOAT_EQ(spikes->position().y, -8);
  room.find("Player")->setPosition({0, 8});
  room.step(1);  // the contact arrives after this step
  room.step(5);
  EXPECT_NEAR(spikes->position().y, -8 + 5 * 2, 0.01f) << "100 units a second";
  room.find("Player")->setPosition({100, 8});
  // The end of the contact also needs a step to arrive, so the turning height is read after it;
  // the 2 steps that follow bring the spikes back by 2 x 2 = 4 units.
  room.step(1);
  const float turned = spikes->position().y;
  room.step(2);
  EXPECT_NEAR(spikes->position().y, turned - 4, 0.01f) << "leaving halfway sends them back at once";
  // 20 steps would cover 40 units, more than the whole way, so the exact -8 shows that the spikes
  // stop at the start and do not overshoot.
  room.step(20);
  EXPECT_FLOAT_EQ(spikes->position().y, -8);
  room.find("Player")->setPosition({0, 8});
  // At 2 units a step the 20 units take 10 steps; the remaining steps would carry the spikes past
  // 12 if they were not held there.
  room.step(30);
  EXPECT_FLOAT_EQ(spikes->position().y, 12) << "never past the end";
}

// A cloud at y = 20 with its solid top 3 units above its origin.
json cloud() {
  // The solid part is a child that starts inactive. Its centre is 1 above the cloud and it is 4
  // tall, so its top is at 1 + 2 = 3, or y = 23 in the room.
  return {{"name", "Cloud"}, {"position", {0, 20}},
          {"components", {{{"type", "CloudPlatform"}}}},
          {"children", {{{"name", "Solid"}, {"layer", "Solid"}, {"active", false}, {"position", {0, 1}},
                         {"components", {boxCollider(30, 4)}}}}}};
}

TEST(CloudPlatform, IsSolidOnlyWithTheHeroWellAboveIt) {
  struct Case {
    float heroHeight;  // above the cloud's origin
    bool solidBefore, solidAfter;
  };
  // Two limits with a band between them: above 16 the cloud becomes solid, below 4 it stops being
  // solid, and from 4 to 16, both ends included, it keeps the state it had. That is why 16 and 4
  // each appear with both starting states.
  const std::vector<Case> cases = {{16.5f, false, true}, {16, false, false}, {16, true, true}, {10, true, true},
                                   {4, false, false},    {4, true, true},    {3.5f, true, false}, {-20, true, false}};
  for (const Case& c : cases) {
    // The hero is kinematic and stands at x = 100, off to the side, so it neither falls nor
    // touches the cloud and only its height counts.
    TrapRoom room({cloud(), heroAt({100, 20 + c.heroHeight})});
    room.step(1);
    GameObject* solid = room.find("Cloud")->findChild("Solid");
    // Set by hand after a first step, so that the next step decides from a known state and not
    // from what the cloud had already chosen.
    solid->setActive(c.solidBefore);
    room.step(1);
    EXPECT_EQ(solid->activeSelf(), c.solidAfter) << "hero " << c.heroHeight << " above, solid before " << c.solidBefore;
  }
}

TEST(CloudPlatform, TheHeroJumpsUpThroughItAndLandsOnIt) {
  TrapRoom room({cloud(), {{"name", "Player"}, {"tag", "Player"}, {"position", {0, 8}},
                           {"components", {body("Dynamic"), boxCollider(12, 16)}}}});
  room.step(2);
  GameObject* hero = room.find("Player");
  // A dynamic hero, thrown up from the floor with its centre at y = 8. The cloud is not solid
  // while the hero is below it, so nothing stops it on the way up.
  hero->getComponent<engine::Rigidbody2D>()->setVelocity({0, 260});
  float highest = 0;
  for (int i = 0; i < 80; ++i) {
    room.step(1);
    highest = std::max(highest, hero->position().y);
  }
  // Rising above 36, more than 16 over the cloud's origin, is also what makes the cloud solid for
  // the way down. Standing on it, the hero's centre is 11 above the origin, inside the band that
  // keeps the state, so the cloud stays solid under it.
  EXPECT_GT(highest, 20 + 16) << "it passed through from below";
  EXPECT_NEAR(hero->position().y, 20 + 3 + 8, 0.5f) << "and stands on its top";
  EXPECT_TRUE(room.find("Cloud")->findChild("Solid")->activeSelf());
}

}  // namespace
