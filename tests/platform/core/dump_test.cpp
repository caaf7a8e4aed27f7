/*
 * Builds a small scene, runs it for a few frames and compares the world's JSON dump with what was
 * set up. The scene mixes a disabled component, an inactive child and a component type the
 * registry does not know, so the dump has to show objects and components that are not running. The
 * expected clock values follow from the number and length of the frames.
 */
#include "platform/core/dump.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace engine {
namespace {

using testing_support::TestWorld;

// Declares two loadable fields and one piece of state; the dump writes all three. Counting updates
// makes it visible whether the component ran.
struct Gauge : Component {
  float level = 2.5f;
  Ref<GameObject> owner;
  int ticks = 0;
  static void describe(Describe<Gauge>& d) { d.field("level", &Gauge::level).field("owner", &Gauge::owner).state("ticks", &Gauge::ticks); }
  void update() override { ++ticks; }
};

// Never registered, so the dump has no name or fields for it and writes the type as "?".
struct Unlisted : Component {};

TEST(DumpWorld, WritesClockObjectsStoreAndLog) {
  TestWorld t([](Settings& s) { s.layers[3] = "Player"; }, [](Registry& r) { r.add<Gauge>("Gauge"); });
  t.loadScene("scene_demo", nlohmann::json::parse(R"({"objects": [
      {"name": "Hero", "layer": "Player", "position": [4, 5], "scale": [-1, 1],
       "components": [{"type": "Gauge", "enabled": false, "fields": {"owner": "Hero/Arm"}}],
       "children": [{"name": "Arm", "active": false, "position": [1, 0], "components": [{"type": "Gauge"}]}]}]})"));
  t->find("Hero")->addComponent<Unlisted>();
  t.store().setInt("lives", 3);
  t.store().setString("savedScene", "scene_15");
  // Three frames of 0.25 give the time 0.75 checked below.
  t.frames(3, 0.25f);
  t.log().warning("fell", "Hero");
  t->quit();

  Json dump = dumpWorld(t.world());
  EXPECT_EQ(dump["frameCount"], 3);
  EXPECT_DOUBLE_EQ(dump["time"].get<double>(), 0.75);
  EXPECT_EQ(dump["scene"], "scene_demo");
  EXPECT_EQ(dump["quitRequested"], true);
  EXPECT_EQ(dump["store"], (Json{{"lives", 3}, {"savedScene", "scene_15"}}));

  ASSERT_EQ(dump["objects"].size(), 2u);
  const Json& hero = dump["objects"][0];
  EXPECT_EQ(hero["path"], "Hero");
  EXPECT_EQ(hero["layer"], "Player");
  EXPECT_EQ(hero["tag"], "Untagged");
  EXPECT_EQ(hero["inPlay"], true);
  EXPECT_EQ(hero["parent"], nullptr);
  // The scene gave two coordinates; the dump writes three, with z at 0 for a position and 1 for a
  // scale.
  EXPECT_EQ(hero["position"], Json::array({4, 5, 0}));
  EXPECT_EQ(hero["localScale"], Json::array({-1, 1, 1}));
  ASSERT_EQ(hero["components"].size(), 2u);
  // The ticks are still 0 after three frames because the component is disabled.
  EXPECT_EQ(hero["components"][0],
            (Json{{"type", "Gauge"}, {"enabled", false}, {"fields", {{"level", 2.5}, {"owner", "Hero/Arm"}, {"ticks", 0}}}}));
  EXPECT_EQ(hero["components"][1], (Json{{"type", "?"}, {"enabled", true}}));

  const Json& arm = dump["objects"][1];
  EXPECT_EQ(arm["path"], "Hero/Arm");
  EXPECT_EQ(arm["parent"], "Hero");
  EXPECT_EQ(arm["active"], false);
  EXPECT_EQ(arm["inPlay"], false);
  // The parent's x scale of -1 turns the offset: 4 - 1 = 3.
  EXPECT_EQ(arm["position"], Json::array({3, 5, 0}));  // mirrored by the parent

  const Json& line = dump["log"].back();
  // The line carries the clock of the last frame run, number 2 at 2 x 0.25 = 0.5, while the
  // world's own count has already moved on to 3.
  EXPECT_EQ(line, (Json{{"level", "warning"}, {"text", "fell"}, {"object", "Hero"}, {"frame", 2}, {"time", 0.5}}));
}

}  // namespace
}  // namespace engine
