/*
 * Checks what a save does to the store, the hero and the room around them. The tests load rooms
 * described in JSON into a TestWorld, trigger a save with the Up key, with the operation
 * "saveGame" or just by starting the room, and then run frames to see what follows. The Terminal
 * fixture holds one full room and the helpers to act in it; the later tests build their own world
 * because they need other scene names or a store filled before the load. A save shows as "scene"
 * and "savedGame" in the store and as lives refilled to max_lives.
 */
#include <gtest/gtest.h>

#include <string>

#include "hero/hero_variables.h"
#include "hero/save_game_behavior.h"
#include "platform/store/key_value_store.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "platform/drawing/sprite_renderer.h"
#include "player/jump.h"
#include "player/walk.h"
#include "support/scene_json.h"
#include "support/test_world.h"

namespace {

using game::HeroVariables;
using nlohmann::json;
using testing_support::TestWorld;
using testing_support::box;
using testing_support::child;
using testing_support::kinematic;

// The terminal is given no position and the tests meet it at the origin, so 200 units to the side
// keeps the hero clear of its box of 16.
constexpr engine::Vec3 kAway{200, 0, 0};
// Differs from kAway in x and y, so a hero found here must have been placed by the continue and
// not by the room's own data.
constexpr engine::Vec3 kSavedSpot{64, 12, 0};

// The room's identity and the scene name given to both save components are separate, so that a
// test can leave the second one empty. The hero starts with 1 life of 3 and with gameMap set,
// which makes the refill and the stored "foundMap" visible. "HeroVariables" must stay the first
// entry: the continue test drops it by index.
json terminalRoom(const std::string& room, const std::string& sceneName) {
  return json::array({
      {{"name", "HeroVariables"},
       {"components", {{{"type", "HeroVariables"}, {"fields", {{"gameMap", true}, {"lives", 1}, {"max_lives", 3}}}}}}},
      {{"name", "LevelDetails"}, {"components", {{{"type", "LevelDetails"}, {"fields", {{"currentSceneName", room}}}}}}},
      {{"name", "Player"},
       {"tag", "Player"},
       {"position", {kAway.x, kAway.y}},
       {"components", {kinematic(), box(false, 8), {{"type", "Walk"}}, {{"type", "Jump"}}}}},
      {{"name", "Knife"}, {"position", {kAway.x, 40}}, {"components", {kinematic(), box(false, 4)}}},
      {{"name", "Info"},
       {"components", {{{"type", "Desapear"}, {"fields", {{"savebar", "Info/Savebar"}}}}}},
       {"children", {child("Savebar")}}},
      {{"name", "SaveTerminal"},
       {"components",
        {box(true, 16),
         {{"type", "SaveGameBehavior"},
          {"fields",
           {{"Arrow", "SaveTerminal/Arrow"}, {"saveBeam", "SaveTerminal/Beam"}, {"sceneName", sceneName},
            {"info", "Info"}}}}}},
       {"children", {child("Arrow"), child("Beam")}}},
      {{"name", "MobileGUI"},
       {"components",
        {{{"type", "MobileSaving"},
          {"fields", {{"sceneName", sceneName}, {"saveBtn", "MobileGUI/Save"}, {"saveBeam", "SaveTerminal/Beam"}, {"info", "Info"}}}}}},
       {"children", {child("Save", true)}}},
  });
}

// Loads the full room with matching names and runs one frame, so each test begins with the
// components started and the hero still away from the terminal. The helpers look objects up anew
// at every call, so they hold no pointers across a scene load.
struct Terminal : ::testing::Test {
  TestWorld t;
  void SetUp() override {
    t.loadScene("scene_07", {{"objects", terminalRoom("scene_07", "scene_07")}});
    t.frames(1);
  }
  HeroVariables& hero() { return *t->find("HeroVariables")->getComponent<HeroVariables>(); }
  game::SaveGameBehavior& terminal() { return *t->find("SaveTerminal")->getComponent<game::SaveGameBehavior>(); }
  // "Root/Child": the child's own active flag.
  bool shown(const std::string& path) {
    // Splits at the first slash: "Info/Savebar" gives the root "Info" and the child "Savebar". A
    // path without a slash does not work here, and both objects must exist because the results are
    // dereferenced unchecked.
    const auto slash = path.find('/');
    return t->find(path.substr(0, slash))->findChild(path.substr(slash + 1))->activeSelf();
  }
  // True when walking and jumping are both blocked; one of them alone does not count as held.
  bool held() {
    auto* player = t->find("Player");
    return player->getComponent<game::Walk>()->holdOn && player->getComponent<game::Jump>()->holdOn;
  }
  // Puts the hero there directly, without any walking, and runs two frames so that entering or
  // leaving the area has taken effect before the caller looks.
  void walkTo(engine::Vec3 at) {
    t->find("Player")->setPosition(at);
    t.frames(2);
  }
  // Up is down for exactly one frame. The release comes after it without a further frame, so the
  // next frames the caller runs see the key up.
  void pressUp() {
    t.press("up");
    t.frames(1);
    t.release("up");
  }
  // The 3 is max_lives from terminalRoom, where the hero starts with 1, so the last check proves
  // the refill and not just an unchanged value.
  void expectSavedAt(const std::string& scene) {
    EXPECT_EQ(t.store().getString("scene"), scene);
    EXPECT_EQ(t.store().getInt("savedGame"), 1);
    EXPECT_EQ(t.store().getInt("foundMap"), 1) << "the finds made so far are stored";
    EXPECT_EQ(hero().lives, 3);
  }
};

// The two waits bracket the one second: at 0.95 s the hero is still held and the save bar hidden,
// at 1.05 s he is free, the beam is gone and the bar shows.
TEST_F(Terminal, UpInTheAreaSavesRefillsAndHoldsTheHeroForOneSecond) {
  pressUp();
  EXPECT_EQ(t.store().getInt("savedGame"), 0) << "away from the terminal Up saves nothing";

  walkTo({0, 0, 0});
  EXPECT_TRUE(terminal().cantShoot);
  EXPECT_TRUE(shown("SaveTerminal/Arrow"));
  pressUp();
  expectSavedAt("scene_07");
  EXPECT_TRUE(terminal().hideInterface);
  EXPECT_TRUE(held());
  EXPECT_TRUE(shown("SaveTerminal/Beam"));

  t.seconds(0.95);
  EXPECT_TRUE(held());
  EXPECT_FALSE(shown("Info/Savebar"));
  t.seconds(0.1);
  EXPECT_FALSE(held());
  EXPECT_FALSE(terminal().hideInterface);
  EXPECT_FALSE(shown("SaveTerminal/Beam"));
  EXPECT_TRUE(shown("Info/Savebar"));
  EXPECT_TRUE(terminal().towardSign) << "the hero still stands there";
}

// The hero stays at the origin while the knife passes through the area. Its leaving alone clears
// the prompt, and Up then saves nothing although the hero is still inside.
TEST_F(Terminal, AnythingLeavingTheAreaEndsThePromptUntilTheHeroComesBack) {
  walkTo({0, 0, 0});
  auto* knife = t->find("Knife");
  knife->setPosition({3, 3, 0});
  t.frames(2);
  knife->setPosition({kAway.x, 40, 0});
  t.frames(2);
  EXPECT_FALSE(terminal().towardSign);
  EXPECT_FALSE(terminal().cantShoot);
  EXPECT_FALSE(shown("SaveTerminal/Arrow"));
  pressUp();
  EXPECT_EQ(t.store().getInt("savedGame"), 0);

  // Standing inside is not enough to bring the prompt back; the hero has to leave and enter again.
  walkTo(kAway);
  walkTo({0, 0, 0});
  EXPECT_TRUE(terminal().towardSign);
  EXPECT_TRUE(shown("SaveTerminal/Arrow"));
}

// The hero is never walked to the terminal here, so the touch save works from afar. MobileSaving
// is the one component of "MobileGUI", which is why front() finds it.
TEST_F(Terminal, TheTouchSaveButtonRunsTheSameShow) {
  auto& touch = *t->find("MobileGUI")->components().front();
  ASSERT_TRUE(engine::callOperation(touch, "saveGame"));
  expectSavedAt("scene_07");
  EXPECT_TRUE(terminal().hideInterface);
  EXPECT_TRUE(held());
  EXPECT_FALSE(shown("MobileGUI/Save"));
  EXPECT_TRUE(shown("SaveTerminal/Beam"));
  t.seconds(1.05);
  EXPECT_FALSE(terminal().hideInterface);
  EXPECT_FALSE(held());
  EXPECT_TRUE(shown("MobileGUI/Save"));
  EXPECT_FALSE(shown("SaveTerminal/Beam"));
  EXPECT_TRUE(shown("Info/Savebar"));
}

TEST_F(Terminal, TheTouchSaveStoresEvenWithoutATerminal) {
  // The extra frame lets the removal take effect before the save, whose beam field pointed at a
  // child of the destroyed terminal.
  t->destroy(*t->find("SaveTerminal"));
  t.frames(1);
  ASSERT_TRUE(engine::callOperation(*t->find("MobileGUI")->components().front(), "saveGame"));
  expectSavedAt("scene_07");
}

TEST_F(Terminal, ContinueAfterASavePlacesTheHeroAtTheSavedMarker) {
  walkTo({0, 0, 0});
  pressUp();
  t.seconds(1.1);

  // Continue comes before the load, so the room starts with the game already set to continue and
  // DeployBehaviour can place the hero as it starts.
  hero().ContinueGame();
  json room = terminalRoom("scene_07", "scene_07");
  room.erase(0);  // the game state carries on
  room.push_back({{"name", "Deploy_saved"}, {"position", {kSavedSpot.x, kSavedSpot.y}}});
  // The shared room leaves DeployBehaviour out, since the other tests need the hero to remain at
  // kAway.
  for (auto& object : room)
    if (object["name"] == "Player") object["components"].push_back({{"type", "DeployBehaviour"}});
  t.loadScene("scene_07", {{"objects", room}});
  t.frames(1);
  EXPECT_EQ(t->find("Player")->position(), kSavedSpot);
  EXPECT_TRUE(hero().gameMap) << "the saved find comes back";
}

// A terminal the content left without a scene name would store a save point nothing loads,
// in place of the last good one; it saves under its own room instead and says so.
TEST(TerminalContent, AMissingSceneNameSavesUnderTheRoom) {
  TestWorld t;
  t.loadScene("scene_31", {{"objects", terminalRoom("scene_31", "")}});
  t.frames(1);
  ASSERT_TRUE(engine::callOperation(*t->find("MobileGUI")->components().front(), "saveGame"));
  EXPECT_EQ(t.store().getString("scene"), "scene_31");
  bool warned = false;
  // Any warning in the log is enough; the wording is left open.
  for (const auto& line : t.log().lines()) warned = warned || line.level == engine::LogLevel::Warning;
  EXPECT_TRUE(warned);
}

// Nothing is pressed or called: one frame is the whole trigger. With a name the lives go from 1 to
// 2 and the scene is stored; without one the store and the lives stay as they were.
TEST(InstantSave, SavesAsTheRoomStartsUnlessItNamesNoScene) {
  for (const std::string name : {"", "scene_40"}) {
    TestWorld t;
    t.loadScene("scene_40", {{"objects",
                              {{{"name", "HeroVariables"},
                                {"components", {{{"type", "HeroVariables"}, {"fields", {{"lives", 1}, {"max_lives", 2}}}}}}},
                               {{"name", "Saver"}, {"components", {{{"type", "InstantSaveBehavior"}, {"fields", {{"sceneName", name}}}}}}}}}});
    t.frames(1);
    EXPECT_EQ(t.store().getString("scene"), name);
    EXPECT_EQ(t.store().getInt("savedGame"), name.empty() ? 0 : 1);
    EXPECT_EQ(t->find("HeroVariables")->getComponent<HeroVariables>()->lives, name.empty() ? 1 : 2);
  }
}

// The sign belongs to scene_12. With scene_12 stored it wears "terminal_saved", with scene_13
// stored "terminal_plain".
TEST(SignTerminal, WearsTheSavePointLookInTheSavedRoom) {
  for (const std::string stored : {"scene_12", "scene_13"}) {
    TestWorld t;
    t.content().addSpriteSet("Sprites/Terminal", {{"terminal_plain", 4, 4, {}, {}}, {"terminal_saved", 4, 4, {}, {}}});
    // Has to be stored before the load, because the sign has picked its look by the end of the
    // first frame.
    t.store().setString("scene", stored);
    t.loadScene("scene_12",
                {{"objects",
                  {{{"name", "LevelDetails"}, {"components", {{{"type", "LevelDetails"}, {"fields", {{"currentSceneName", "scene_12"}}}}}}},
                   {{"name", "Sign"},
                    {"position", {5, 6}},
                    {"components",
                     {{{"type", "SpriteRenderer"}},
                      {{"type", "SaveGame"}, {"fields", {{"resourceName", "Sprites/Terminal"}, {"sceneName", "scene_12"}}}}}}}}}});
    t.frames(1);
    const auto* look = t->find("Sign")->getComponent<engine::SpriteRenderer>()->sprite;
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->name, stored == "scene_12" ? "terminal_saved" : "terminal_plain");
  }
}

}  // namespace
