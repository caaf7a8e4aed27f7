// The key zone: the keyboard's press of what a touch button does, answered only while the
// tagged object stands inside it (and, with a prompt, while the prompt shows).
#include <gtest/gtest.h>

#include <string>

#include "platform/input/key_zone.h"
#include "support/scene_json.h"
#include "support/test_world.h"

namespace {

using nlohmann::json;
using testing_support::box;
using testing_support::kinematic;

// Stands for the component a terminal's touch button calls.
struct Console : engine::Component {
  int opened = 0;
  static void describe(engine::Describe<Console>& d) { d.op("open", &Console::open); }
  void open() { ++opened; }
};

// Hides the prompt when the key goes down, as a terminal disarms itself on Up; placed before or
// after the zone, it runs earlier or later in the key's frame.
struct Disarm : engine::Component {
  engine::Ref<engine::GameObject> prompt;
  static void describe(engine::Describe<Disarm>& d) { d.field("prompt", &Disarm::prompt); }
  void update() override {
    if (world().input().getKeyDown("up") && prompt) prompt->setActive(false);
  }
};

constexpr float kInside = 0, kOutside = 200;

struct KeyZoneRoom {
  testing_support::TestWorld t{[](engine::Settings& s) { s.gravity = {0, 0}; },
                               [](engine::Registry& r) {
                                 r.add<Console>("Console");
                                 r.add<Disarm>("Disarm");
                               }};

  // `prompt`: the zone waits for the object "Prompt"; `disarmFirst`: the prompt's owner runs
  // before the zone in each frame.
  explicit KeyZoneRoom(bool prompt = false, bool disarmFirst = false) {
    json zone = {{"name", "Zone"},
                 {"components",
                  {box(true, 20),
                   {{"type", "KeyZone"},
                    {"fields", {{"prompt", prompt ? json("Prompt") : json(nullptr)},
                                {"onKeyDown", {{{"target", "Console:Console"}, {"operation", "open"}}}}}}}}}};
    json disarm = {{"name", "Terminal"}, {"components", {{{"type", "Disarm"}, {"fields", {{"prompt", "Prompt"}}}}}}};
    json objects = {{{"name", "Console"}, {"components", {{{"type", "Console"}}}}}, {{"name", "Prompt"}}};
    if (disarmFirst) objects.push_back(disarm);
    objects.push_back(zone);
    if (!disarmFirst) objects.push_back(disarm);
    for (const char* who : {"Player", "Visitor"})
      objects.push_back({{"name", who}, {"tag", who == std::string("Player") ? "Player" : "Untagged"},
                         {"position", {kOutside, 0}}, {"components", {kinematic(), box(false, 8)}}});
    t.loadScene("room", {{"objects", objects}});
    t.frames(2);
  }
  void moveTo(const char* who, float x) {
    t->find(who)->setPosition({x, 0, 0});
    t.frames(2);
  }
  void tap(const std::string& key) {
    t.press(key);
    t.frames(1);
    t.release(key);
    t.frames(1);
  }
  int opened() { return t->find("Console")->getComponent<Console>()->opened; }
};

TEST(KeyZone, TheKeyRunsItsCallsOnlyWhileTheTaggedObjectIsInside) {
  struct Case {
    const char* what;
    const char* who;  // moved into the zone
    bool leaves;      // and out again before the key
    const char* key;
    int calls;
  } cases[] = {
      {"the hero inside presses Up", "Player", false, "up", 1},
      {"another key", "Player", false, "down", 0},
      {"only a visitor inside", "Visitor", false, "up", 0},
      {"the hero has left", "Player", true, "up", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeyZoneRoom room;
    room.moveTo(c.who, kInside);
    if (c.leaves) room.moveTo(c.who, kOutside);
    room.tap(c.key);
    EXPECT_EQ(room.opened(), c.calls);
  }
}

TEST(KeyZone, HeldKeyCallsOnceAndEachNewPressCallsAgain) {
  KeyZoneRoom room;
  room.moveTo("Player", kInside);
  room.t.press("up");
  room.t.frames(10);
  EXPECT_EQ(room.opened(), 1);
  room.t.release("up");
  room.t.frames(1);
  room.tap("up");
  EXPECT_EQ(room.opened(), 2);
}

// The prompt's owner hides it in the key's own frame, before or after the zone's turn: the key
// answers all the same. Once hidden, the prompt keeps the key quiet.
TEST(KeyZone, APromptGatesTheKeyWhateverOrderItIsHiddenIn) {
  for (bool disarmFirst : {false, true}) {
    SCOPED_TRACE(disarmFirst ? "hidden before the zone's turn" : "hidden after the zone's turn");
    KeyZoneRoom room(true, disarmFirst);
    room.moveTo("Player", kInside);
    room.tap("up");
    EXPECT_EQ(room.opened(), 1);
    EXPECT_FALSE(room.t->find("Prompt"));
    room.tap("up");
    EXPECT_EQ(room.opened(), 1) << "no prompt, no answer";
  }
}

TEST(KeyZone, AZoneSwitchedOffAndOnCountsTheHeroOnce) {
  KeyZoneRoom room;
  room.moveTo("Player", kInside);
  engine::GameObject& zone = *room.t->find("Zone");
  zone.setActive(false);
  room.t.frames(2);
  zone.setActive(true);
  room.t.frames(2);
  room.moveTo("Player", kOutside);
  room.tap("up");
  EXPECT_EQ(room.opened(), 0) << "the hero is out: nothing counted twice";
  room.moveTo("Player", kInside);
  room.tap("up");
  EXPECT_EQ(room.opened(), 1);
}

TEST(KeyZone, AnUnknownKeyNameIsRefused) {
  KeyZoneRoom room;
  room.t.content().addScene("bad", {{"objects", {{{"name", "Zone"}, {"components", {{{"type", "KeyZone"}, {"fields", {{"key", "upp"}}}}}}}}}},
                            "scenes/bad.json");
  std::string error;
  EXPECT_FALSE(room.t->loadSceneNow("bad", &error));
  EXPECT_NE(error.find("scenes/bad.json: object \"Zone\", component KeyZone, field \"key\": unknown key name \"upp\""),
            std::string::npos)
      << error;
}

}  // namespace
