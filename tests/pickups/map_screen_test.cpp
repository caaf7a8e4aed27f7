/*
 * Plays small JSON scenes in a TestWorld to check the map key, the statistics page and the map's
 * room marker. The two parameterised tests share one shape: a case row fills the scene or the
 * store, a few frames run, and the row's expected values are compared with what the components
 * hold afterwards. For the map key those are the map component, its picture and the hero's Walk,
 * which have to agree. For the statistics the store is filled before the scene loads, because the
 * labels are written once. The marker test samples the image's alpha over game time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pickups/map_room_marker.h"
#include "pickups/map_script_behavior.h"
#include "platform/core/object.h"
#include "platform/ui/ui_widgets.h"
#include "player/walk.h"
#include "support/test_world.h"

namespace {

using nlohmann::json;
using testing_support::TestWorld;

// The first four flags set the scene up and openAfter is the one expectation.
struct MapCase {
  const char* what;
  bool mapFound;
  bool boss;
  bool atTerminal;
  bool openBefore;
  bool openAfter;
};

class MapKey : public ::testing::TestWithParam<MapCase> {};

TEST_P(MapKey, OpensOnlyOutsideFightsAndTerminalsAndAlwaysCloses) {
  const MapCase c = GetParam();
  TestWorld t;
  // openBefore goes into both the component's active field and the Picture child's own state, so a
  // case that starts open starts with the two in step.
  json objects = {
      {{"name", "HeroVariables"}, {"components", {{{"type", "HeroVariables"}, {"fields", {{"gameMap", c.mapFound}}}}}}},
      {{"name", "Player"}, {"tag", "Player"}, {"components", {{{"type", "Walk"}}}}},
      {{"name", "mapGUI"},
       {"components",
        {{{"type", "mapScriptBehavior"}, {"fields", {{"showMap", "mapGUI/Picture"}, {"active", c.openBefore}}}}}},
       {"children", {{{"name", "Picture"}, {"active", c.openBefore}}}}},
      {{"name", "SaveTerminal"},
       {"components", {{{"type", "SaveGameBehavior"}, {"fields", {{"cantShoot", c.atTerminal}}}}}}}};
  // The boss is an object with a name and no components, so its presence in the scene is the sole
  // difference from the case without it.
  if (c.boss) objects.push_back({{"name", "Boss"}});
  t.loadScene("scene_20", {{"objects", objects}});
  t.frames(1);
  t.press("m");
  t.frames(2);  // the frame of the press, then a physics step for the walk to read it

  auto* gui = t->find("mapGUI");
  EXPECT_EQ(gui->getComponent<game::MapScriptBehavior>()->active, c.openAfter);
  EXPECT_EQ(gui->findChild("Picture")->activeSelf(), c.openAfter);
  EXPECT_EQ(t->find("Player")->getComponent<game::Walk>()->mapActive, c.openAfter) << "walking reads the map";
}

// Opening and closing are paired: near a boss or at a terminal a closed map stays closed, yet an
// open one still closes, so the two conditions guard opening alone.
INSTANTIATE_TEST_SUITE_P(Map, MapKey,
                         ::testing::Values(MapCase{"NotFound", false, false, false, false, false},
                                           MapCase{"Opens", true, false, false, false, true},
                                           MapCase{"Closes", true, false, false, true, false},
                                           MapCase{"NotInABossFight", true, true, false, false, false},
                                           MapCase{"ClosesInABossFight", true, true, false, true, false},
                                           MapCase{"NotAtATerminal", true, false, true, false, false},
                                           MapCase{"ClosesAtATerminal", true, false, true, true, false}),
                         [](const auto& info) { return std::string(info.param.what); });

struct StatsCase {
  const char* what;
  bool withGameState;
  int kills, deaths, hours, minutes;
  const char* killsText;
  const char* deathsText;
  const char* timeText;
};

class Statistics : public ::testing::TestWithParam<StatsCase> {};

TEST_P(Statistics, ShowTheRecordOnce) {
  const StatsCase c = GetParam();
  TestWorld t;
  t.store().setInt("killCount", c.kills);
  t.store().setInt("deathCount", c.deaths);
  t.store().setInt("hours", c.hours);
  t.store().setInt("minutes", c.minutes);
  // Labels start as "-", so a value of 0 written by the component can be told from a label that
  // was not touched.
  auto label = [](const std::string& name) {
    return json{{"name", name}, {"components", {{{"type", "Text"}, {"fields", {{"text", "-"}}}}}}};
  };
  json objects = {label("Kills"),
                  label("Deaths"),
                  label("Time"),
                  {{"name", "Stats"},
                   {"components",
                    {{{"type", "CountExplored"},
                      {"fields", {{"killsVal", "Kills"}, {"deathVal", "Deaths"}, {"timeVal", "Time"}}}}}}}};
  if (c.withGameState) objects.push_back({{"name", "HeroVariables"}, {"components", {{{"type", "HeroVariables"}}}}});
  t.loadScene("scene_stats", {{"objects", objects}});
  t.frames(1);
  // A later change is not shown (computed wide: the huge case sits at the top of int).
  t.store().setInt("killCount", static_cast<int>(static_cast<long long>(c.kills) - 1));
  t.frames(1);

  auto text = [&](const char* name) { return t->find(name)->getComponent<engine::Text>()->text; };
  EXPECT_EQ(text("Kills"), c.killsText);
  EXPECT_EQ(text("Deaths"), c.deathsText);
  EXPECT_EQ(text("Time"), c.timeText);
}

// The kills shown are the stored count plus 3: 0 gives "3" and 12 gives "15". 2147483647 must give
// "2147483650", which is past the top of a 32-bit int, so the sum has to be made in a wider type.
// Minutes are not padded: 0 and 0 read "0:0".
INSTANTIATE_TEST_SUITE_P(Screen, Statistics,
                         ::testing::Values(StatsCase{"Fresh", true, 0, 0, 0, 0, "3", "0", "0:0"},
                                           StatsCase{"NoLeadingZeros", true, 12, 4, 12, 7, "15", "4", "12:7"},
                                           StatsCase{"HugeCount", true, 2147483647, 1, 1, 5, "2147483650", "1", "1:5"},
                                           StatsCase{"NoGameState", false, 5, 5, 5, 5, "-", "-", "-"}),
                         [](const auto& info) { return std::string(info.param.what); });

// The "you are here" frame sits on the current room's place and blinks; a room that is not on
// the map shows none.
TEST(MapRoomMarker, MarksTheCurrentRoomAndBlinks) {
  struct Case {
    const char* what;
    std::vector<std::string> rooms;
    bool shown;
  };
  // rooms and places pair up by index: scene_20 is entry 1, so its place is (35, 40). In the
  // second case rooms lacks scene_20, so there is no index to use.
  for (const Case& c : {Case{"on the map", {"scene_19", "scene_20"}, true}, Case{"off the map", {"scene_19"}, false}}) {
    SCOPED_TRACE(c.what);
    TestWorld t;
    t.loadScene("scene_20",
                {{"objects",
                  {{{"name", "LevelDetails"},
                    {"components", {{{"type", "LevelDetails"}, {"fields", {{"currentSceneName", "scene_20"}}}}}}},
                   {{"name", "Here"},
                    {"components",
                     {{{"type", "UiRect"}},
                      {{"type", "Image"}},
                      {{"type", "MapRoomMarker"},
                       {"fields", {{"rooms", c.rooms}, {"places", {{20, 13}, {35, 40}}}, {"blinkPeriod", 0.5}}}}}}}}}});
    auto* here = t->find("Here");
    // With a blinkPeriod of 0.5 the samples fall at about 0.25 s and 0.75 s, inside the shown and
    // the hidden half, away from the switch at 0.5 s where a frame's rounding could tip the
    // result.
    t.seconds(0.25);
    EXPECT_EQ(here->getComponent<engine::Image>()->color.a, c.shown ? 1.0f : 0.0f);
    if (c.shown) {
      EXPECT_EQ(here->getComponent<engine::UiRect>()->position.x, 35);
      EXPECT_EQ(here->getComponent<engine::UiRect>()->position.y, 40);
    }
    t.seconds(0.5);
    EXPECT_EQ(here->getComponent<engine::Image>()->color.a, 0.0f) << "the off half of the blink";
  }
}

}  // namespace
