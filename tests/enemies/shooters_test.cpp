/*
 * Loads scenes written as JSON and checks the timing, flight and end of arrows, plasma shots and
 * lasers. ShooterRoom switches gravity off and registers the clip and templates first, because the
 * scenes refer to them by name. Each case then loads its objects, runs a set time in small frames,
 * and counts what has appeared, what has gone and how often the thud was played. The laser case
 * instead records when each beam changes and compares the gaps with the delay that laser drew.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "enemies/laser_behavior.h"
#include "platform/core/object.h"
#include "platform/core/random.h"
#include "platform/physics/rigidbody2d.h"
#include "support/test_world.h"

namespace {

using engine::GameObject;
using nlohmann::json;
using testing_support::TestWorld;

constexpr float kDt = 0.02f;  // one physics step per frame

// Layers as the rooms name them, no gravity, and clips for the hero's thud.
struct ShooterRoom {
  // With zero gravity the shots fly level, so their y stays at 40 and only x has to be worked out.
  TestWorld t{[](engine::Settings& s) {
    s.gravity = {0, 0};
    s.layers[8] = "Solid";
    s.layers[9] = "Pushable";
    s.tags.insert(s.tags.end(), {"Weapon", "Deadly"});
  }};

  ShooterRoom() {
    engine::AudioClip thud;
    thud.name = "thud";
    thud.length = 0.1f;
    t.content().addClip(thud);
    // An arrow that stays where it appears, so the test can count and place it.
    t.content().addTemplate("StillArrow", {{"name", "Arrow"}, {"components", {{{"type", "ArrowLeft"}, {"fields", {{"speed", 0}}}}}}});
    // Both templates make objects that carry the template's own name, so named("Flash") and
    // named("Puff") find what was spawned.
    t.content().addTemplate("Flash", {{"name", "Flash"}});
    t.content().addTemplate("Puff", {{"name", "Puff"}});
  }

  // References are written as text: "Player/Voice" is the path to the child that holds the audio
  // source, and "thud" is the clip registered above. Renaming the child means changing the path
  // too.
  static json hero() {
    return {{"name", "Player"},
            {"tag", "Player"},
            {"components", {{{"type", "PlayerSounds"}, {"fields", {{"audio2", "Player/Voice"}, {"thud", "thud"}}}}}},
            {"children", {{{"name", "Voice"}, {"components", {{{"type", "AudioSource"}}}}}}}};
  }
  static json heroVariables() { return {{"name", "HeroVariables"}, {"components", {{{"type", "HeroVariables"}}}}}; }

  // Leaves out empty entries and objects already waiting for removal, so the result holds only
  // those still in play.
  std::vector<GameObject*> named(const std::string& name) {
    std::vector<GameObject*> out;
    for (auto* o : t->objects())
      if (o && o->name() == name && !o->removalPending()) out.push_back(o);
    return out;
  }
  // Adds up the play counts of voices 1 to 31 that hold the clip. Counting plays and not voices
  // means that a thud repeated on the same voice is still counted each time.
  int thuds() {
    int plays = 0;
    for (engine::AudioDevice::Voice v = 1; v < 32; ++v)
      if (auto* voice = t.devices().headlessAudio().voice(v); voice && voice->clip && voice->clip->name == "thud")
        plays += voice->plays;
    return plays;
  }
};

// One shooter and its expected result. The shooters stand at x = 100, so 84 is 16 to the left and
// 116 is 16 to the right.
struct ShooterCase {
  const char* name;
  float arrowX;  // where its arrows appear; 0: it fires none
  bool withHero;
};

class ArrowShooter : public ::testing::TestWithParam<ShooterCase> {};

// Every 3 s from the room's start: a flash and an arrow 16 units to the named side, and a
// thud for each shot (none without a hero, arrows still).
TEST_P(ArrowShooter, FiresEveryThreeSecondsOnTheSideItsNameGives) {
  const auto c = GetParam();
  ShooterRoom room;
  // The shooter sits at z = 5, while the arrow and flash are expected at z = 0, so its depth must
  // not carry over to them.
  json objects = {ShooterRoom::heroVariables(),
                  {{"name", c.name},
                   {"position", {100, 40, 5}},
                   {"components", {{{"type", "ArrowShoot"}, {"fields", {{"arrow", "StillArrow"}, {"explosion", "Flash"}}}}}}}};
  if (c.withHero) objects.push_back(ShooterRoom::hero());
  room.t.loadScene("scene_30", {{"objects", objects}});
  const bool fires = c.arrowX != 0;
  // Stops 0.1 s short of the first shot; the 0.12 s that follow lead just past it, to 3.02 s.
  room.t.seconds(2.9, kDt);
  EXPECT_TRUE(room.named("Arrow").empty());
  EXPECT_EQ(room.thuds(), 0);
  room.t.seconds(0.12, kDt);
  ASSERT_EQ(room.named("Arrow").size(), fires ? 1u : 0u);
  EXPECT_EQ(room.named("Flash").size(), fires ? 1u : 0u);
  if (fires) {
    EXPECT_EQ(room.named("Arrow")[0]->position(), (engine::Vec3{c.arrowX, 40, 0}));
    EXPECT_EQ(room.named("Flash")[0]->position(), (engine::Vec3{c.arrowX, 40, 0}));
  }
  // Depends on the hero alone: a shooter named plain "Dragon" makes no arrow but its thud is still
  // heard.
  EXPECT_EQ(room.thuds(), c.withHero ? 1 : 0);
  // Brings the clock to 9.02 s, just after the third shot, so the total is 3 for arrows and thuds
  // alike.
  room.t.seconds(6.0, kDt);
  EXPECT_EQ(room.named("Arrow").size(), fires ? 3u : 0u);
  EXPECT_EQ(room.thuds(), c.withHero ? 3 : 0);
}

INSTANTIATE_TEST_SUITE_P(Shooters, ArrowShooter,
                         ::testing::Values(ShooterCase{"DragonLeft", 84, true}, ShooterCase{"DragonRight", 116, true},
                                           ShooterCase{"Dragon", 0, true}, ShooterCase{"DragonLeft", 84, false}));

// Flies left at its speed and goes at the first collider it meets, whatever that is.
TEST(Arrow, FliesAtItsSpeedAndGoesAtTheFirstContact) {
  // The result must be the same for all three tags, since the arrow does not choose what it ends
  // on.
  for (const char* tag : {"Player", "Untagged", "Deadly"}) {
    ShooterRoom room;
    room.t.loadScene("scene_30",
                     {{"objects",
                       {{{"name", "Arrow"},
                         {"position", {100, 40}},
                         {"components",
                          {{{"type", "Rigidbody2D"}},
                           {{"type", "BoxCollider2D"}, {"fields", {{"isTrigger", true}, {"size", {8, 2}}}}},
                           {{"type", "ArrowLeft"}}}}},
                        {{"name", "Thing"},
                         {"tag", tag},
                         {"position", {40, 40}},
                         {"components", {{{"type", "BoxCollider2D"}, {"fields", {{"size", {4, 20}}}}}}}}}}});
    GameObject* arrow = room.t->find("Arrow");
    // At 4 units a step the arrow is at x = 60 after 10 steps. Its front edge starts at 96 and the
    // thing's near face is at 42, so the 54 units between them take 14 steps: it still flies here
    // and is gone after 25.
    room.t.frames(10, kDt);
    ASSERT_NE(room.t->find("Arrow"), nullptr) << tag;
    // The allowance of 4.5 is a little more than one step of 4 units, so being one step early or
    // late passes.
    EXPECT_NEAR(arrow->position().x, 100 - 200 * 10 * kDt, 4.5f) << tag;
    room.t.frames(15, kDt);
    EXPECT_EQ(room.t->find("Arrow"), nullptr) << tag;
    EXPECT_NE(room.t->find("Thing"), nullptr) << tag;
  }
}

// A shot starting at x = 100 with a given life in seconds. The obstacle cases pass 10 s, far more
// than the 0.4 s they run, so there a burst can come only from the obstacle.
json plasmaShot(float lifeCycle) {
  return {{"name", "Plasma"},
          {"position", {100, 40}},
          {"components",
           {{{"type", "Rigidbody2D"}},
            {{"type", "BoxCollider2D"}, {"fields", {{"size", {4, 4}}}}},
            {{"type", "PlasmaBehavior"}, {"fields", {{"dustPrefab", "Puff"}, {"lifeCicle", lifeCycle}}}}}}};
}

// Touching nothing, it bursts into one puff on the first step after 0.3 s, about 60 units on;
// also when that step falls in the middle of a long frame.
TEST(Plasma, BurstsIntoDustAfterItsLife) {
  // The second pass uses frames of 0.1 s, each covering five physics steps of 0.02 s.
  for (float frameTime : {kDt, 5 * kDt}) {
    ShooterRoom room;
    room.t.loadScene("scene_30", {{"objects", {plasmaShot(0.3f)}}});
    room.t.seconds(0.28, frameTime);
    EXPECT_NE(room.t->find("Plasma"), nullptr);
    room.t.seconds(0.1, frameTime);
    EXPECT_EQ(room.t->find("Plasma"), nullptr);
    auto puffs = room.named("Puff");
    ASSERT_EQ(puffs.size(), 1u) << frameTime;
    // The first step after 0.3 s is the sixteenth, at 0.32 s, which gives 100 + 200 x 0.32 = 164.
    // The position has to fit that step even when the frame runs on beyond it.
    EXPECT_NEAR(puffs[0]->position().x, 100 + 200 * 0.32f, 4.5f);
    EXPECT_FLOAT_EQ(puffs[0]->position().y, 40);
  }
}

// Layer and tag are set separately, so a row shows which of the two makes the shot burst.
struct ObstacleCase {
  const char* layer;
  const char* tag;
  bool bursts;
};

class PlasmaObstacle : public ::testing::TestWithParam<ObstacleCase> {};

TEST_P(PlasmaObstacle, BurstsOnWallsBlocksAndDeadlyThingsOnly) {
  const auto c = GetParam();
  ShooterRoom room;
  room.t.loadScene("scene_30", {{"objects",
                                 {plasmaShot(10.0f),
                                  {{"name", "Obstacle"},
                                   {"layer", c.layer},
                                   {"tag", c.tag},
                                   {"position", {120, 40}},
                                   {"components", {{{"type", "BoxCollider2D"}, {"fields", {{"size", {8, 40}}}}}}}}}}});
  // The shot's front is at 102 and the obstacle's face at 116, so at 4 units a step they meet on
  // the fourth step, well inside these 20.
  room.t.frames(20, kDt);
  EXPECT_EQ(room.t->find("Plasma") == nullptr, c.bursts);
  EXPECT_EQ(room.named("Puff").size(), c.bursts ? 1u : 0u);
}

// The first two rows burst because of the layer and the third because of the tag. The last two
// share the "Default" layer and show that neither an untagged thing nor the hero makes it burst.
INSTANTIATE_TEST_SUITE_P(Plasma, PlasmaObstacle,
                         ::testing::Values(ObstacleCase{"Solid", "Untagged", true}, ObstacleCase{"Pushable", "Untagged", true},
                                           ObstacleCase{"Default", "Deadly", true}, ObstacleCase{"Default", "Untagged", false},
                                           ObstacleCase{"Default", "Player", false}));

// Reads the field through the registry's table by name and turns it into a number by way of JSON.
// Neither lookup is checked, so both names must match what is registered.
float drawnDelay(const TestWorld& t, const game::LaserBehavior& laser) {
  return t.registry().find("LaserBehavior")->table.findField("startTime")->dump(&laser).get<float>();
}

// Each laser waits twice its drawn delay (counting, then the wait), beams for 3 s, and starts
// counting again from 0: on 3 s of every 5 with a delay of 1, of every 9 with 3.
TEST(Laser, CyclesWithItsOwnDrawnDelay) {
  ShooterRoom room;
  // Seeded before the scene is loaded, so the lasers draw the same delays on every run.
  room.t->random().seed(7);
  json objects = json::array();
  constexpr int kLasers = 12;
  for (int i = 0; i < kLasers; ++i) {
    const std::string beam = "Beam" + std::to_string(i);
    // The beam starts inactive, which matches the `false` that `was` begins with; otherwise the
    // first frame would record a change that did not happen.
    objects.push_back({{"name", beam}, {"active", false}});
    objects.push_back({{"name", "Laser" + std::to_string(i)}, {"components", {{{"type", "LaserBehavior"}, {"fields", {{"beam", beam}}}}}}});
  }
  room.t.loadScene("scene_30", {{"objects", objects}});
  // Collected in the order in which the world lists its objects. The same index is used for
  // `switches` and `was`, so the order does not have to follow the numbers in the names.
  std::vector<game::LaserBehavior*> lasers;
  for (auto* o : room.t->objects())
    if (auto* l = o->getComponent<game::LaserBehavior>()) lasers.push_back(l);
  ASSERT_EQ(lasers.size(), static_cast<std::size_t>(kLasers));

  std::vector<std::vector<float>> switches(kLasers);  // times the beam changed
  std::vector<bool> was(kLasers, false);
  // 1500 frames make 30 s. With the longest accepted delay, 4, the beam goes on at 8, off at 11,
  // on at 19 and off at 22, so even that laser gives the four changes needed below.
  for (int frame = 1; frame <= 1500; ++frame) {
    room.t.frames(1, kDt);
    for (int i = 0; i < kLasers; ++i) {
      const bool on = lasers[i]->beam->activeSelf();
      if (on != was[i]) switches[i].push_back(frame * kDt);
      was[i] = on;
    }
  }
  std::set<float> delays;
  for (int i = 0; i < kLasers; ++i) {
    const float delay = drawnDelay(room.t, *lasers[i]);
    delays.insert(delay);
    ASSERT_GE(switches[i].size(), 4u) << "laser " << i;
    // With a delay of 1 the beam is on from 2 to 5 and again from 7, a cycle of 5 s. The delay is
    // read after the run, so this also relies on it staying the same from cycle to cycle.
    const float cycle = 2 * delay + 3;
    EXPECT_NEAR(switches[i][0], 2 * delay, 2.5f * kDt) << "laser " << i;  // first on
    EXPECT_NEAR(switches[i][1] - switches[i][0], 3, 1.5f * kDt);           // 3 s of beam
    EXPECT_NEAR(switches[i][2] - switches[i][0], cycle, 2.5f * kDt);       // next on
    EXPECT_NEAR(switches[i][3] - switches[i][2], 3, 1.5f * kDt);
  }
  EXPECT_TRUE(delays.count(1.0f) && delays.count(3.0f)) << "the seed should draw both ends";
  for (float d : delays) EXPECT_TRUE(d == 1 || d == 2 || d == 3 || d == 4);
}

}  // namespace
