#include <gtest/gtest.h>

#include <string>

#include "platform/store/key_value_store.h"
#include "platform/core/object.h"
#include "platform/ui/ui_widgets.h"
#include "support/test_world.h"

namespace {

using nlohmann::json;
using testing_support::TestWorld;

constexpr float kDt = 0.02f;  // one physics step per frame

// A room with its input object, a cleared local fade, an exit at x 50 to "scene_next" with
// level number 7, and a walker tagged `tag` that the test moves into the exit.
struct ExitRoom {
  TestWorld t{[](engine::Settings& s) { s.tags.insert(s.tags.end(), {"Weapon", "Deadly"}); }};
  engine::GameObject* walker = nullptr;
  engine::GameObject* input = nullptr;
  engine::GameObject* panel = nullptr;

  explicit ExitRoom(const std::string& tag) {
    t.content().addScene("scene_next", {{"objects", json::array()}});
    t.store().setInt("roomID", 3);
    t.loadScene(
        "scene_room",
        {{"objects",
          {{{"name", "Input"}},
           {{"name", "LocalFadeCanvas"},
            {"components", {{{"type", "LocalFadeEffect"}, {"fields", {{"panel", "LocalFadeCanvas/Panel"}}}}}},
            {"children", {{{"name", "Panel"}, {"components", {{{"type", "CanvasGroup"}, {"fields", {{"alpha", 0}}}}}}}}}},
           {{"name", "Exit"},
            {"position", {50, 0}},
            {"components",
             {{{"type", "BoxCollider2D"}, {"fields", {{"isTrigger", true}, {"size", {10, 40}}}}},
              {{"type", "LevelChanger"},
               {"fields", {{"input", "Input"}, {"currentLevelNum", 7}, {"levelName", "scene_next"}}}}}}},
           {{"name", "Walker"},
            {"tag", tag},
            {"components",
             {{{"type", "Rigidbody2D"}, {"fields", {{"gravityScale", 0}}}},
              {{"type", "BoxCollider2D"}, {"fields", {{"size", {8, 16}}}}}}}}}}});
    t.frames(2, kDt);
    walker = t->find("Walker");
    input = t->find("Input");
    panel = t->find("LocalFadeCanvas")->findChild("Panel");
  }
  float alpha() const { return panel->getComponent<engine::CanvasGroup>()->alpha(); }
};

// The hero in the exit: controls off, "roomID" written, the local fade darkens, and the next
// scene loads a second later, when the screen is dark.
TEST(LevelChanger, HeroInTheExitLeavesForTheNextRoomOneSecondLater) {
  ExitRoom room("Player");
  ASSERT_FALSE(room.panel->activeSelf());
  room.walker->setPosition({50, 0, 0});
  int frames = 0;
  ASSERT_TRUE(room.t.until([&] { return room.t.store().getInt("roomID") == 7; }, 5, kDt));
  EXPECT_FALSE(room.input->activeSelf());
  EXPECT_TRUE(room.panel->activeSelf());
  float lastAlpha = room.alpha();
  while (room.t->sceneName() == "scene_room" && frames < 100) {
    lastAlpha = room.alpha();
    room.t.frames(1, kDt);
    ++frames;
  }
  EXPECT_EQ(room.t->sceneName(), "scene_next");
  EXPECT_NEAR(frames * kDt, 1.0f, 2 * kDt);
  EXPECT_GE(lastAlpha, 1.0f - 2 * kDt);  // dark, or all but
}

class LevelChangerOthers : public ::testing::TestWithParam<std::string> {};

TEST_P(LevelChangerOthers, AnythingButTheHeroChangesNothing) {
  ExitRoom room(GetParam());
  room.walker->setPosition({50, 0, 0});
  room.t.frames(80, kDt);
  EXPECT_EQ(room.t->sceneName(), "scene_room");
  EXPECT_EQ(room.t.store().getInt("roomID"), 3);
  EXPECT_TRUE(room.input->activeSelf());
  EXPECT_FALSE(room.panel->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Level, LevelChangerOthers, ::testing::Values("Untagged", "Weapon", "Deadly"));

}  // namespace
