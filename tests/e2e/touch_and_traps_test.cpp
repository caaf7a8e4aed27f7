// The touch buttons played from a pointer script, and the traps room walked through, each run
// through the runner as `driftblade --headless` runs it and judged by the dump.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "e2e/headless_play.h"
#include "support/test_world.h"

namespace {

using e2e::component;
using e2e::named;
using e2e::object;
using e2e::play;
using nlohmann::json;

float x(const json& o) { return o["position"][0].get<float>(); }
float y(const json& o) { return o["position"][1].get<float>(); }

// The script is read as text first, so that what the hero does below can be put down to the
// pointer alone. Searching for " key " with its spaces finds the command word of a line such as "0
// key right down".
TEST(TouchPlay, APointerScriptAloneWalksJumpsOntoACloudAndThrows) {
  std::ifstream file(testing_support::TestWorld::defaultContentDir() + "/scripts/touch_climb.txt");
  std::stringstream text;
  text << file.rdbuf();
  ASSERT_EQ(text.str().find(" key "), std::string::npos) << "the script presses no keys";

  const json dump = play("scene_clouds", "touch_climb.txt", 2.5, ":memory:", "on");
  const json* hero = object(dump, "Player");
  ASSERT_NE(hero, nullptr);
  EXPECT_GT(x(*hero), 50) << "walked right from 24";
  // The sum is 41, so the hero has to be between 40.5 and 41.5 when the run ends; one still in
  // mid-jump or back on the ground fails.
  EXPECT_NEAR(y(*hero), 30 + 3 + 8, 0.5) << "jumped up through the first cloud and stands on it";
  EXPECT_EQ(named(dump, "Knife").size(), 1u) << "threw";
  e2e::expectNoWarnings(dump);
}

// Plays the same script for the same 2.5 seconds as the test above but leaves out the final "on",
// so the different outcome comes from that setting.
TEST(TouchPlay, OnADesktopTheButtonsStayHiddenAndTakeNoPress) {
  const json dump = play("scene_clouds", "touch_climb.txt", 2.5);
  const json* hero = object(dump, "Player");
  ASSERT_NE(hero, nullptr);
  EXPECT_NEAR(x(*hero), 24, 0.01);
  EXPECT_EQ(named(dump, "Knife").size(), 0u);
  const json* group = component(*object(dump, "Player/MobileGUI"), "CanvasGroup");
  EXPECT_EQ((*group)["fields"]["alpha"], 0.0);
}

// A dump holds only the state at the end of its run, so a change is shown by playing the same
// script from the start twice and stopping at different seconds.
TEST(TrapsRoom, EachTrapDoesItsPartAsTheHeroWalksThrough) {
  {
    SCOPED_TRACE("the rock");
    const json before = play("scene_traps", "walk_through_traps.txt", 0.6);
    ASSERT_NE(object(before, "RockTrap/RockBlock"), nullptr) << "hanging until the hero comes";
    const json after = play("scene_traps", "walk_through_traps.txt", 1.6);
    EXPECT_EQ(object(after, "RockTrap"), nullptr) << "burst, taking its trap with it";
    const json* state = component(*object(after, "HeroVariables"), "HeroVariables");
    // The two extra lives at the door are taken first.
    EXPECT_EQ((*state)["fields"]["max_lives"], 3);
    EXPECT_EQ((*state)["fields"]["lives"], 2) << "it struck the hero";
  }
  {
    SCOPED_TRACE("the stone");
    const json dump = play("scene_traps", "walk_through_traps.txt", 4);
    const json* stone = object(dump, "StoneTrap/Stone");
    ASSERT_NE(stone, nullptr);
    EXPECT_NEAR(y(*stone), 13.5, 1) << "down on the floor";
    EXPECT_GT(x(*stone), 130) << "rolling after the hero";
    // The parameter is picked by its place in the list, not by name, so reordering the
    // controller's parameters breaks this check.
    EXPECT_EQ((*component(*stone, "Animator"))["fields"]["parameters"][0]["value"], 1);
    EXPECT_FALSE((*component(*object(dump, "StoneTrap"), "StoneFall"))["fields"]["deploy"].get<bool>());
  }
  {
    SCOPED_TRACE("the spike block and the sliding spikes");
    const json early = play("scene_traps", "walk_through_traps.txt", 1);
    const json late = play("scene_traps", "walk_through_traps.txt", 6);
    // Whole positions are compared, so movement along any axis counts.
    EXPECT_NE(object(early, "SpikeBlock")->at("position"), object(late, "SpikeBlock")->at("position"));
    EXPECT_FLOAT_EQ(y(*object(early, "SlidingSpikes/Spikes")), 0) << "hidden in the floor";
    // The near-exact match needs the spikes fully out by second 6, not still on their way.
    EXPECT_FLOAT_EQ(y(*object(late, "SlidingSpikes/Spikes")), 12) << "out while the hero stands by the far wall";
  }
}

}  // namespace
