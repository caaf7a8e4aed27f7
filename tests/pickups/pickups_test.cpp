/*
 * Drives chests, stations and the info bars through a Room, which loads one JSON scene and offers
 * short helpers to move the hero, press Up and read what shows. A chest needs two steps, standing
 * in its area and then pressing Up, and shows its own sign; a station is taken by touch and
 * reports through a bar of the Info object. Both set one flag in HeroVariables, and the case table
 * names that flag, so one test body covers the whole table. The remaining tests take the prompt
 * and the bar timers apart.
 */
#include <gtest/gtest.h>

#include <string>

#include "hero/hero_variables.h"
#include "pickups/disappear.h"
#include "platform/sound/audio_source.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "support/scene_json.h"
#include "support/test_world.h"

namespace {

using game::HeroVariables;
using nlohmann::json;
using testing_support::TestWorld;
using testing_support::box;
using testing_support::child;
using testing_support::kinematic;

// 200 units lie far outside a pickup's box, so a walk between the two places enters or leaves its
// area cleanly.
constexpr engine::Vec3 kAway{200, 0, 0};
constexpr engine::Vec3 kAtPickup{0, 0, 0};

// The hero plays the ability sound on its own source and the power-up sound on "Player/Fx2".
json heroObject(engine::Vec3 at) {
  return {{"name", "Player"},
          {"tag", "Player"},
          {"position", {at.x, at.y}},
          {"components",
           {kinematic(), box(false, 8),
            {{"type", "AudioSource"}, {"fields", {{"playOnAwake", false}}}},
            {{"type", "PlayerSounds"},
             {"fields", {{"audio2", "Player/Fx2"}, {"ability", "ability"}, {"powerup", "powerup"}}}}}},
          {"children", {{{"name", "Fx2"}, {"components", {{{"type", "AudioSource"}, {"fields", {{"playOnAwake", false}}}}}}}}}};
}

json heroVariables(const json& fields) {
  return {{"name", "HeroVariables"}, {"components", {{{"type", "HeroVariables"}, {"fields", fields}}}}};
}

json infoBar() {
  return {{"name", "Info"},
          {"components",
           {{{"type", "Desapear"},
             {"fields", {{"infobar", "Info/Infobar"}, {"medkitbar", "Info/Medkitbar"}, {"savebar", "Info/Savebar"}}}}}},
          {"children", {child("Infobar"), child("Medkitbar"), child("Savebar")}}};
}

// A chest points at its own three children, while a station is given the Info object whose bars it
// shows. extra is merged last, so its keys replace the defaults.
json pickupObject(const std::string& type, bool chest, const json& extra = json::object()) {
  json fields = chest ? json{{"chest", "Pickup/Picture"}, {"Arrow", "Pickup/Arrow"}, {"Sign", "Pickup/Sign"}}
                      : json{{"info", "Info"}};
  fields.update(extra);
  json object = {{"name", "Pickup"}, {"components", {box(true, 16), {{"type", type}, {"fields", fields}}}}};
  if (chest) object["children"] = {child("Picture", true), child("Arrow"), child("Sign")};
  return object;
}

struct Room {
  TestWorld t;
  Room(const json& objects) {
    t.content().addClip({"ability", 0.5f, false, {}});
    t.content().addClip({"powerup", 0.5f, false, {}});
    t.loadScene("scene_10", {{"objects", objects}});
  }
  // Looked up again at each call and dereferenced unchecked, so it needs a room built with
  // heroVariables(); the one in BarsFixture has none.
  HeroVariables& hero() { return *t->find("HeroVariables")->getComponent<HeroVariables>(); }
  engine::GameObject* part(const std::string& path) { return t->find("Pickup")->findChild(path); }
  bool shown(const std::string& path) { return part(path)->activeSelf(); }
  bool bar(const std::string& name) { return t->find("Info")->findChild(name)->activeSelf(); }
  const engine::AudioSource& abilitySource() { return *t->find("Player")->getComponent<engine::AudioSource>(); }
  const engine::AudioSource& powerupSource() {
    return *t->find("Player")->findChild("Fx2")->getComponent<engine::AudioSource>();
  }
  void walkTo(engine::Vec3 at) {
    t->find("Player")->setPosition(at);
    t.frames(2);  // a physics step, then the frame that sees it
  }
  // Up is held for one frame and then let go, so a later call counts as a new press.
  void pressUp() {
    t.press("up");
    t.frames(1);
    t.release("up");
  }
};

struct PickupCase {
  const char* type;
  bool chest;
  // A pointer to a member of HeroVariables: hero().*flag reads whichever ability the row is about.
  bool HeroVariables::*flag;
  int maxLivesAfter;
  const char* bar;  // stations: the info bar that shows
};

// The extra life rows expect 2 maximum lives and the ability rows leave it at 1. The type strings
// have to match the registered names letter for letter, odd spellings included.
const PickupCase kPickups[] = {
    {"FoundDoubleJump", true, &HeroVariables::doubleJump, 1, ""},
    {"FoundKnife", true, &HeroVariables::knifeShoot, 1, ""},
    {"FoundMap", true, &HeroVariables::gameMap, 1, ""},
    {"FoundWallSlide", true, &HeroVariables::wallSlide, 1, ""},
    {"FoundFirstExtraLive", true, &HeroVariables::firstExtraLife, 2, ""},
    {"FoundSecondExtraLive", true, &HeroVariables::secondExtraLife, 2, ""},
    {"FoundDoublwJumpStation", false, &HeroVariables::doubleJump, 1, "Infobar"},
    {"FoundWeapon", false, &HeroVariables::knifeShoot, 1, "Infobar"},
    {"FoundMapStation", false, &HeroVariables::gameMap, 1, "Infobar"},
    {"FoundWallStickStation", false, &HeroVariables::wallSlide, 1, "Infobar"},
    {"FoundFirstExtraLifeStation", false, &HeroVariables::firstExtraLife, 2, "Medkitbar"},
    {"FoundSecondExtraLifeStation", false, &HeroVariables::secondExtraLife, 2, "Medkitbar"},
};

class Pickup : public ::testing::TestWithParam<PickupCase> {};

TEST_P(Pickup, IsFoundOnceWithItsSoundAndMessage) {
  const PickupCase c = GetParam();
  Room r(json::array({heroVariables(json::object()), infoBar(), heroObject(kAway), pickupObject(c.type, c.chest)}));
  r.t.frames(2);
  EXPECT_FALSE(r.hero().*c.flag);

  if (c.chest) {
    EXPECT_TRUE(r.shown("Picture"));
    r.walkTo(kAtPickup);
    EXPECT_TRUE(r.shown("Arrow"));
    r.pressUp();
    EXPECT_TRUE(r.hero().*c.flag);
    EXPECT_EQ(r.abilitySource().clip()->name, "ability");
    EXPECT_TRUE(r.abilitySource().isPlaying());
    EXPECT_TRUE(r.shown("Sign"));
    r.t.frames(1);
    EXPECT_FALSE(r.shown("Picture")) << "the chest shows open from the frame after the find";
    EXPECT_TRUE(r.shown("Arrow")) << "the arrow stays until the hero leaves";

    r.t.seconds(1);
    // About 1 s after the first press, this one must neither grant a second life nor restart the
    // sign's time. The next check comes at about 3.9 s and the one after at 4.1 s, either side of
    // the four seconds counted from the first press.
    r.pressUp();  // the chest is open now
    EXPECT_EQ(r.hero().maxLives, c.maxLivesAfter);
    r.t.seconds(2.9);
    EXPECT_TRUE(r.shown("Sign")) << "the message outlasts a second press on an open chest";
    r.t.seconds(0.2);
    EXPECT_FALSE(r.shown("Sign")) << "hidden a little after its four seconds";
  } else {
    r.walkTo(kAtPickup);
    EXPECT_TRUE(r.hero().*c.flag);
    EXPECT_EQ(r.powerupSource().clip()->name, "powerup");
    EXPECT_TRUE(r.powerupSource().isPlaying());
    EXPECT_TRUE(r.bar(c.bar));
    EXPECT_EQ(r.t->find("Pickup"), nullptr) << "a taken station is gone";
    // A bar hides three seconds after it was shown; the extra 0.05 s leaves room for the frame
    // that acts on it.
    r.t.seconds(3.05);
    EXPECT_FALSE(r.bar(c.bar));
  }
  EXPECT_EQ(r.hero().maxLives, c.maxLivesAfter);
  // An extra life must raise the current lives along with the maximum.
  EXPECT_EQ(r.hero().lives, c.maxLivesAfter);
}

// The hero starts inside the area of a pickup whose find is already made, with physics running
// in the very first frame and Up held from the start: nothing is offered or granted again.
TEST_P(Pickup, AFindAlreadyMadeIsNotOfferedAgain) {
  const PickupCase c = GetParam();
  Room r(json::array({heroVariables({{"max_lives", c.maxLivesAfter}, {"lives", c.maxLivesAfter}}), infoBar(),
                      heroObject(kAtPickup), pickupObject(c.type, c.chest)}));
  // Set after loading but before the first frame, so the pickup meets a finished find from its
  // first update on.
  r.hero().*c.flag = true;
  r.t.press("up");
  r.t.frames(3, r.t->settings().fixedStep);

  EXPECT_EQ(r.hero().maxLives, c.maxLivesAfter);
  if (c.chest) {
    EXPECT_FALSE(r.shown("Picture"));
    r.walkTo(kAway);
    r.walkTo(kAtPickup);
    EXPECT_FALSE(r.shown("Arrow"));
  } else {
    // Walks the object list by name so that a switched-off station is considered too: here it must
    // exist and be inactive.
    const engine::GameObject* station = nullptr;
    for (auto* object : r.t->objects())
      if (object->name() == "Pickup") station = object;
    ASSERT_NE(station, nullptr);
    EXPECT_FALSE(station->activeSelf());
    EXPECT_FALSE(r.bar(c.bar));
  }
}

INSTANTIATE_TEST_SUITE_P(Members, Pickup, ::testing::ValuesIn(kPickups),
                         [](const auto& info) { return std::string(info.param.type); });

}  // namespace

namespace {

json chestRoom() {
  return json::array({heroVariables(json::object()), infoBar(), heroObject(kAway),
                      pickupObject("FoundKnife", true),
                      {{"name", "Knife"}, {"position", {kAway.x, 40}}, {"components", {kinematic(), box(false, 4)}}}});
}

TEST(Chest, LeavingTheAreaHidesTheMessageAtOnce) {
  Room r(chestRoom());
  r.walkTo(kAtPickup);
  r.pressUp();
  ASSERT_TRUE(r.shown("Sign"));
  r.walkTo(kAway);
  EXPECT_FALSE(r.shown("Sign"));
  EXPECT_FALSE(r.shown("Arrow"));
}

TEST(Chest, AnythingLeavingTheAreaEndsThePromptWhileTheHeroStays) {
  Room r(chestRoom());
  r.walkTo(kAtPickup);
  auto* knife = r.t->find("Knife");
  // (2, 2) lies inside the pickup's area, so the knife enters it and leaves again while the hero
  // has not moved.
  knife->setPosition({2, 2, 0});
  r.t.frames(2);
  knife->setPosition({kAway.x, 40, 0});
  r.t.frames(2);
  EXPECT_FALSE(r.shown("Arrow"));
  r.pressUp();
  EXPECT_FALSE(r.hero().knifeShoot) << "Up does nothing without the prompt";
  EXPECT_FALSE(r.shown("Sign"));
}

struct BarsFixture : ::testing::Test {
  Room r{json::array({infoBar()})};
  game::Disappear& bars() { return *r.t->find("Info")->getComponent<game::Disappear>(); }
};

TEST_F(BarsFixture, EachShowHidesItsBarThreeSecondsLaterWhateverCameAfter) {
  bars().show();
  r.t.seconds(2);
  bars().show();
  // At about 3.05 s the first call's hide is due, though the second call came at 2 s and would by
  // itself keep the bar up until 5 s.
  r.t.seconds(1.05);
  EXPECT_FALSE(r.bar("Infobar")) << "the first call's hide comes at its own time";
  bars().showMedkit();
  bars().show();
  EXPECT_TRUE(r.bar("Infobar"));
  EXPECT_FALSE(r.bar("Medkitbar")) << "a new message replaces the one up";
}

TEST_F(BarsFixture, TheSaveBarLeavesTheExtraLifeBarShowing) {
  bars().showMedkit();
  r.t.seconds(1);
  bars().saveGame();
  EXPECT_TRUE(r.bar("Medkitbar"));
  EXPECT_TRUE(r.bar("Savebar"));
  // Now at about 3.05 s: the medkit bar, shown at 0, is past its three seconds, while the save
  // bar, shown at 1 s, lasts until 4 s.
  r.t.seconds(2.05);
  EXPECT_FALSE(r.bar("Medkitbar"));
  EXPECT_TRUE(r.bar("Savebar"));
  r.t.seconds(1);
  EXPECT_FALSE(r.bar("Savebar"));
}

TEST_F(BarsFixture, ButtonsReachTheBarsByName) {
  auto& info = *r.t->find("Info")->getComponent<game::Disappear>();
  // callOperation takes the operation's name as text, and true here means that the name was found.
  EXPECT_TRUE(engine::callOperation(info, "showMedkit"));
  EXPECT_TRUE(r.bar("Medkitbar"));
}

}  // namespace
