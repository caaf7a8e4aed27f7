#include <gtest/gtest.h>

#include <string>

#include "pickups/sign_script.h"
#include "platform/core/object.h"
#include "support/scene_json.h"
#include "support/test_world.h"

namespace {

using nlohmann::json;
using testing_support::box;
using testing_support::child;
using testing_support::kinematic;
using testing_support::TestWorld;

constexpr engine::Vec3 kAtSign{0, 0, 0};
constexpr engine::Vec3 kAway{100, 0, 0};

// A sign with its prompt and message, a hero with the sign sound (effects on), a knife, and a screen tap
// forwarder for the sign.
struct SignRoom {
  TestWorld t;

  SignRoom() {
    engine::AudioClip sign;
    sign.name = "sign";
    sign.length = 0.3f;
    t.content().addClip(sign);
    json hero = {{"name", "Player"},
                 {"tag", "Player"},
                 {"position", {kAway.x, kAway.y}},
                 {"components",
                  {kinematic(), box(false, 8), {{"type", "AudioSource"}, {"fields", {{"playOnAwake", false}}}},
                   {{"type", "PlayerSounds"}, {"fields", {{"sign", "sign"}}}}}}};
    json knife = {{"name", "Knife"}, {"position", {kAway.x, 40}}, {"components", {kinematic(), box(false, 4)}}};
    json sign_ = {{"name", "Sign"},
                  {"components", {box(true, 16), {{"type", "SignScript"}, {"fields", {{"Arrow", "Sign/Arrow"}, {"Sign", "Sign/Message"}}}}}},
                  {"children", {child("Arrow"), child("Message")}}};
    json taps = {{"name", "Taps"}, {"components", {{{"type", "MobileSignTrigger"}, {"fields", {{"sign", "Sign"}}}}}}};
    json variables = {{"name", "HeroVariables"}, {"components", {{{"type", "HeroVariables"}}}}};
    t.loadScene("scene_05", {{"objects", {variables, hero, knife, sign_, taps}}});
    t.frames(2);
  }
  void move(const std::string& name, engine::Vec3 to) {
    t->find(name)->setPosition(to);
    t.frames(2);
  }
  void up() {
    t.press("up");
    t.frames(1);
    t.release("up");
  }
  void tap() {
    t->input().pointerEvent(true, {80, 72});
    t.frames(1);
    t->input().pointerEvent(false, {80, 72});
    t.frames(1);
  }
  bool prompt() { return t->find("Sign")->findChild("Arrow")->activeSelf(); }
  bool message() { return t->find("Sign")->findChild("Message")->activeSelf(); }
  int signSounds() {
    int plays = 0;
    for (int id = 1; id <= 4; ++id)
      if (auto* v = t.devices().headlessAudio().voice(id); v && v->clip && v->clip->name == "sign") plays += v->plays;
    return plays;
  }
};

// Up at the sign shows the message with the sign sound for just over hideDelay seconds; Up
// again restarts the time; Up away from the sign shows nothing.
TEST(Signs, UpAtTheSignShowsItsMessageForAWhile) {
  SignRoom r;
  r.up();
  EXPECT_FALSE(r.message()) << "away from the sign";
  r.move("Player", kAtSign);
  EXPECT_TRUE(r.prompt());
  r.up();
  EXPECT_TRUE(r.message());
  EXPECT_EQ(r.signSounds(), 1);
  r.t.seconds(3);
  r.up();
  r.t.seconds(3.9);
  EXPECT_TRUE(r.message()) << "a second press restarted the time";
  r.t.seconds(0.2);
  EXPECT_FALSE(r.message());
  EXPECT_TRUE(r.prompt()) << "the prompt stays while the hero does";
}

// Walking away hides prompt and message; anything leaving the area clears the prompt, even
// while the hero still stands there.
TEST(Signs, LeavingTheAreaEndsPromptAndMessage) {
  SignRoom r;
  r.move("Player", kAtSign);
  r.up();
  r.move("Player", kAway);
  EXPECT_FALSE(r.prompt());
  EXPECT_FALSE(r.message());

  r.move("Player", kAtSign);
  r.move("Knife", kAtSign);
  r.move("Knife", kAway);
  EXPECT_FALSE(r.prompt()) << "a knife passing through";
  EXPECT_FALSE(r.t->find("Sign")->getComponent<game::SignScript>()->towardSign);
}

// A tap anywhere reads the sign while the hero stands at it, and does nothing otherwise.
TEST(Signs, ATapAnywhereReadsTheSignFromItsSpot) {
  SignRoom r;
  r.tap();
  EXPECT_FALSE(r.message());
  r.move("Player", kAtSign);
  r.tap();
  EXPECT_TRUE(r.message());
  EXPECT_EQ(r.signSounds(), 1);
}

}  // namespace
