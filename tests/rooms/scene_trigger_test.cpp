/*
 * Loads "scene_56" with a `SceneTrigger` and runs one frame to see whether the game moves on to
 * "scene_57". It does when `firstTriggerActive` is false and the content left `variables` unset;
 * setting either one keeps the room.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/test_world.h"

namespace {

using nlohmann::json;
using testing_support::TestWorld;

struct TriggerCase {
  bool firstTriggerActive;
  bool variablesSet;  // the content already points `variables` at the object
  std::string sceneAfter;
};

class RoomSceneTrigger : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(RoomSceneTrigger, SendsToScene57UntilTheFirstTerminalIsUsed) {
  const TriggerCase c = GetParam();
  TestWorld t;
  t.content().addScene("scene_57", {{"objects", json::array()}});
  json trigger = {{"type", "SceneTrigger"}};
  // The field is added only on request; otherwise the trigger starts with `variables` unset.
  if (c.variablesSet) trigger["fields"] = {{"variables", "HeroVariables"}};
  t.loadScene("scene_56", {{"objects",
                            {{{"name", "HeroVariables"},
                              {"components",
                               {{{"type", "HeroVariables"}, {"fields", {{"firstTriggerActive", c.firstTriggerActive}}}}}}},
                             {{"name", "Trigger"}, {"components", {trigger}}}}}});
  t.frames(1);
  EXPECT_EQ(t->sceneName(), c.sceneAfter);
}

// The last row differs from the first only in `variables`, and that alone keeps "scene_56".
INSTANTIATE_TEST_SUITE_P(Room, RoomSceneTrigger,
                         ::testing::Values(TriggerCase{false, false, "scene_57"}, TriggerCase{true, false, "scene_56"},
                                           TriggerCase{false, true, "scene_56"}));

}  // namespace
