/*
 * Runs the switch terminal, the elevator it calls, the gate and the secret wall in small scenes
 * built as JSON, stepping frames of 0.02 s by hand. TerminalRoom assembles a complete room from a
 * RoomSetup; a test then teleports a body onto the terminal, lets frames pass so that the trigger
 * is noticed, presses Up and reads the components' public fields. The terminal chooses its
 * behaviour by the scene name, so the same objects serve for each kind of room. Gate and wall
 * tests build smaller scenes of their own. Timed checks allow a few frames of slack.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

#include "hero/hero_variables.h"
#include "platform/drawing/animator.h"
#include "platform/store/key_value_store.h"
#include "platform/core/object.h"
#include "platform/drawing/sprite_renderer.h"
#include "player/jump.h"
#include "player/walk.h"
#include "rooms/elevator_behavior.h"
#include "rooms/secret_wall_behavior.h"
#include "rooms/switch_behavior.h"
#include "support/test_world.h"

namespace {

using engine::GameObject;
using nlohmann::json;
using testing_support::TestWorld;

constexpr float kDt = 0.02f;  // one physics step per frame
// The terminal's trigger is 20 wide around x 50, so it spans 40 to 60. A body 8 wide at x 300
// spans 296 to 304 and is well outside it.
const engine::Vec3 kFarAway{300, 0, 0};
const engine::Vec3 kAtTerminal{50, 0, 0};

// Builds a body that stays where a test puts it, since its gravity scale is 0. Components in
// `more` are appended after the rigidbody and collider; the default empty array leaves just those
// two, which is what makes the visitor a plain body.
json body(const char* name, const char* tag, engine::Vec3 at, json more = json::array()) {
  json components = {{{"type", "Rigidbody2D"}, {"fields", {{"gravityScale", 0}}}},
                     {{"type", "BoxCollider2D"}, {"fields", {{"size", {8, 16}}}}}};
  for (auto& c : more) components.push_back(c);
  return {{"name", name}, {"tag", tag}, {"position", {at.x, at.y}}, {"components", components}};
}

// The constructor is not explicit, so a table row can write {"scene_15", true} and leave the later
// arguments at their defaults. The order matters there: {"scene_54", true, false, true} means
// touch, door closed, trigger already up.
struct RoomSetup {
  RoomSetup(std::string room_, bool touch_ = false, bool door01_ = false, bool firstTriggerActive_ = false,
            std::string warpScene_ = {})
      : room(std::move(room_)), touch(touch_), door01(door01_), firstTriggerActive(firstTriggerActive_),
        warpScene(std::move(warpScene_)) {}
  std::string room;
  bool touch;  // the room has "MobileGUI"
  bool door01;
  bool firstTriggerActive;
  std::string warpScene;
};

// A room with the game state, its terminal at x 50 (prompt, touch button, info bar), an
// elevator, the hero far away and a visitor that is not the hero.
struct TerminalRoom {
  // Gravity is also off for the whole world, so positions change only by a test's moves or by the
  // components under test.
  TestWorld t{[](engine::Settings& s) { s.gravity = {0, 0}; }};

  explicit TerminalRoom(const RoomSetup& r) {
    // The names must match the "spottedFX" and "powerup" fields below, because plays() later
    // counts by clip name.
    for (const char* name : {"powerup", "spotted"}) {
      engine::AudioClip clip;
      clip.name = name;
      clip.length = 0.1f;
      t.content().addClip(clip);
    }
    // Empty scenes for the terminal to load: the cutscene and the warp target are checked by scene
    // name alone.
    for (const char* scene : {"scene_cutscene_3", "scene_warp", "scene_53"}) t.content().addScene(scene, {{"objects", json::array()}});
    // Fields that refer to other objects hold a name, or a path from the parent for a child, as in
    // "Info/Bar". Renaming an object here means changing the fields that point to it. Prompt,
    // Button and Bar start inactive, so a later shown() that is true comes from the terminal's
    // work.
    json objects = {
        {{"name", "HeroVariables"},
         {"components",
          {{{"type", "HeroVariables"},
            {"fields",
             {{"door01", r.door01}, {"firstTriggerActive", r.firstTriggerActive}, {"audio2", "HeroVariables/Fx2"},
              {"spottedFX", "spotted"}}}}}},
         {"children", {{{"name", "Fx2"}, {"components", {{{"type", "AudioSource"}}}}}}}},
        {{"name", "LevelDetails"}, {"components", {{{"type", "LevelDetails"}, {"fields", {{"currentSceneName", r.room}}}}}}},
        {{"name", "SwitchTerminal"},
         {"position", {kAtTerminal.x, kAtTerminal.y}},
         {"components",
          {{{"type", "BoxCollider2D"}, {"fields", {{"isTrigger", true}, {"size", {20, 20}}}}},
           {{"type", "Animator"}},
           {{"type", "switchBehavior"},
            {"fields", {{"Arrow", "Prompt"}, {"switchButton", "Button"}, {"info", "Info"}, {"warp_scene", r.warpScene}}}}}}},
        {{"name", "Prompt"}, {"active", false}},
        {{"name", "Button"}, {"active", false}},
        {{"name", "Info"}, {"components", {{{"type", "Desapear"}, {"fields", {{"infobar", "Info/Bar"}}}}}},
         {"children", {{{"name", "Bar"}, {"active", false}}}}},
        {{"name", "Stop"}, {"position", {-100, 200}}},
        {{"name", "Elevator"},
         {"position", {-100, 0}},
         {"components", {{{"type", "ElevatorBehavior"}, {"fields", {{"player", "Player"}, {"pointA", "Stop"}}}}}}},
        body("Visitor", "Untagged", kFarAway)};
    json player = body("Player", "Player", kFarAway,
                       {{{"type", "Walk"}},
                        {{"type", "Jump"}},
                        {{"type", "PlayerSounds"}, {"fields", {{"audio2", "Player/Voice"}, {"powerup", "powerup"}}}}});
    // Added separately from the components, as body() has no parameter for children. The
    // "Player/Voice" path above refers to this child.
    player["children"] = {{{"name", "Voice"}, {"components", {{{"type", "AudioSource"}}}}}};
    objects.push_back(player);
    // The object needs no components: its presence is what the table test expects mobileInput to
    // reflect.
    if (r.touch) objects.push_back({{"name", "MobileGUI"}});
    t.loadScene(r.room, {{"objects", objects}});
    // The room has already run two frames when a test gets it, with hero and visitor still far
    // from the terminal.
    t.frames(2, kDt);
  }

  game::SwitchBehavior& terminal() { return *t->find("SwitchTerminal")->getComponent<game::SwitchBehavior>(); }
  game::HeroVariables& hero() { return *t->find("HeroVariables")->getComponent<game::HeroVariables>(); }
  // Walks the whole object list and skips null entries. It has to reach inactive objects too,
  // because shown() asks about Prompt, Button and Bar while they are hidden. An unknown name
  // throws, so a misspelling fails the test instead of reading as "not shown".
  GameObject& object(const char* name) {
    for (auto* o : t->objects())
      if (o && o->name() == name) return *o;
    throw std::runtime_error(name);
  }
  bool shown(const char* name) { return object(name).activeSelf(); }
  // True only when walking and jumping are both held, so a false result does not prove that both
  // are free.
  bool heroHeld() {
    auto& player = object("Player");
    return player.getComponent<game::Walk>()->holdOn && player.getComponent<game::Jump>()->holdOn;
  }
  // Adds up the play counts of voices 1 to 31 whose current clip has this name. Two sounds on one
  // voice count as 2, and so do single plays on two voices, which is why the door terminal's row
  // can expect 2 from one press.
  int plays(const char* clip) {
    int n = 0;
    for (engine::AudioDevice::Voice v = 1; v < 32; ++v)
      if (auto* voice = t.devices().headlessAudio().voice(v); voice && voice->clip && voice->clip->name == clip) n += voice->plays;
    return n;
  }
  // Teleports the body, then steps two frames so that physics can see the new overlap and the
  // trigger's effects show before the caller checks them.
  void move(const char* name, engine::Vec3 to) {
    object(name).setPosition(to);
    t.frames(2, kDt);
  }
  // The frame after the release lets the world see the key up, so a second call would be a new
  // press and not a key still held.
  void pressUp() {
    t.press("up");
    t.frames(1, kDt);
    t.release("up");
    t.frames(1, kDt);
  }
};

// One row of the table: the room, who enters, what is expected on arrival and what after Up. The
// shown flags describe the arrival only, since after Up both objects are expected to be hidden in
// each row.
struct TerminalCase {
  RoomSetup room;
  const char* visitor;  // who walks into the terminal's area
  bool armed;           // towardSign and cantShoot
  bool promptShown, buttonShown;
  bool door01After, elevatorCalled;
  int powerups;  // after Up
};

class SwitchTerminal : public ::testing::TestWithParam<TerminalCase> {};

// Checks in two stages, on arrival and after one Up. Unarmed rows go through the same press, which
// proves that Up does nothing there: no sound, no elevator and no change to the door.
TEST_P(SwitchTerminal, ArmsAndWorksByItsRoom) {
  const auto c = GetParam();
  TerminalRoom room(c.room);
  room.move(c.visitor, kAtTerminal);
  auto& terminal = room.terminal();
  EXPECT_EQ(terminal.mobileInput, c.room.touch);
  EXPECT_EQ(terminal.towardSign, c.armed);
  EXPECT_EQ(terminal.cantShoot, c.armed);
  EXPECT_EQ(room.shown("Prompt"), c.promptShown);
  EXPECT_EQ(room.shown("Button"), c.buttonShown);

  room.pressUp();
  EXPECT_FALSE(terminal.towardSign);  // worked or never armed
  EXPECT_FALSE(terminal.cantShoot);
  EXPECT_FALSE(room.shown("Prompt"));
  EXPECT_FALSE(room.shown("Button"));
  EXPECT_EQ(room.hero().door01, c.door01After);
  EXPECT_EQ(room.hero().firstTriggerActive, c.room.firstTriggerActive);  // only openWall raises it
  // One flag covers the car and the hero, because calling the elevator must also hold the hero,
  // even when the visitor armed the terminal and the hero stands at x 300.
  EXPECT_EQ(room.object("Elevator").getComponent<game::ElevatorBehavior>()->canMove, c.elevatorCalled);
  EXPECT_EQ(room.heroHeld(), c.elevatorCalled);
  EXPECT_EQ(room.plays("powerup"), c.powerups);
}

// Reading a row: {"scene_15", false, true} starts with the door open, so the hero arms nothing,
// door01After is true only because it began true, and no sound is expected. Compare the first row,
// where the door starts closed, Up opens it and "powerup" plays twice.
INSTANTIATE_TEST_SUITE_P(
    Rooms, SwitchTerminal,
    ::testing::Values(
        // The door terminal: the hero only, until the door is open; Up sounds twice.
        TerminalCase{{"scene_15"}, "Player", true, true, false, true, false, 2},
        TerminalCase{{"scene_15", true}, "Player", true, true, true, true, false, 2},
        TerminalCase{{"scene_15"}, "Visitor", false, false, false, false, false, 0},
        TerminalCase{{"scene_15", false, true}, "Player", false, false, false, true, false, 0},
        // Elevator terminals arm for anything; Up calls the car with the hero elsewhere.
        TerminalCase{{"scene_46"}, "Visitor", true, true, false, false, true, 1},
        TerminalCase{{"scene_67", true}, "Visitor", true, true, true, false, true, 1},
        // The first trigger: nothing shown with the keyboard, nor once the trigger is up.
        TerminalCase{{"scene_54"}, "Player", true, false, false, false, false, 1},
        TerminalCase{{"scene_54", true}, "Visitor", true, true, true, false, false, 1},
        TerminalCase{{"scene_54", true, false, true}, "Player", true, false, false, false, false, 1},
        TerminalCase{{"scene_20", true}, "Player", false, false, false, false, false, 0}));

TEST(DoorTerminal, UpShowsTheInfoBarForThreeSeconds) {
  TerminalRoom room({"scene_15"});
  room.move("Player", kAtTerminal);
  room.pressUp();
  EXPECT_TRUE(room.shown("Bar"));
  // 2.9 s is 145 frames. With the frame that pressUp() adds after the press, this check falls
  // about 2.92 s after the bar appeared and the next one about 3.12 s after, one on each side of
  // the 3 s limit.
  room.t.seconds(2.9, kDt);
  EXPECT_TRUE(room.shown("Bar"));
  room.t.seconds(0.2, kDt);
  EXPECT_FALSE(room.shown("Bar"));
}

// The two scene_46 cases differ only in who leaves, and the two hero cases only in the room, so a
// failure points at one of the two rules.
TEST(SwitchTerminalLeaving, OnlyTheHeroLeavingDisarmsAndNotInTheWatchingRoom) {
  struct Case {
    const char* room;
    const char* visitor;
    bool armedAfter;
  } cases[] = {{"scene_46", "Player", false}, {"scene_46", "Visitor", true}, {"scene_58", "Player", true}};
  for (const auto& c : cases) {
    TerminalRoom room({c.room, true});
    room.move(c.visitor, kAtTerminal);
    // Without this check, a terminal that never armed would pass the case that expects it to be
    // disarmed.
    ASSERT_TRUE(room.terminal().towardSign) << c.room;
    room.move(c.visitor, kFarAway);
    EXPECT_EQ(room.terminal().towardSign, c.armedAfter) << c.room << " " << c.visitor;
    EXPECT_EQ(room.terminal().cantShoot, c.armedAfter) << c.room << " " << c.visitor;
  }
}

// The watching terminal holds the hero, opens its eye 3 s after the entry and warps 3 s later;
// Up there only sounds.
TEST(WatchingSwitchTerminal, HoldsTheHeroOpensItsEyeAndWarps) {
  TerminalRoom room({"scene_58", false, false, false, "scene_warp"});
  room.move("Player", kAtTerminal);
  // Read after move() has stepped its two frames, so the real entry may lie slightly earlier. The
  // tolerance of 3 frames, 0.06 s, covers that.
  const float entered = room.t->time();
  EXPECT_TRUE(room.heroHeld());
  EXPECT_TRUE(room.terminal().cantShoot);
  room.pressUp();
  EXPECT_EQ(room.plays("powerup"), 1);
  // Unlike the terminals in the table, this one stays armed after Up.
  EXPECT_TRUE(room.terminal().towardSign);
  auto& eye = *room.object("SwitchTerminal").getComponent<engine::Animator>();
  // The limit of 400 frames is 8 s, well past the expected 3 s, so a terminal that never opens its
  // eye ends the test with a failure and not an endless loop.
  ASSERT_TRUE(room.t.until([&] { return eye.getInteger("AnimState") == 1; }, 400, kDt));
  EXPECT_NEAR(room.t->time() - entered, 3.0f, 3 * kDt);
  EXPECT_EQ(room.plays("spotted"), 1);
  const float opened = room.t->time();
  ASSERT_TRUE(room.t.until([&] { return room.t->sceneName() == "scene_warp"; }, 400, kDt));
  EXPECT_NEAR(room.t->time() - opened, 3.0f, 3 * kDt);
}

TEST(WatchingSwitchTerminal, WithoutAWarpSceneTheHeroStaysHeld) {
  TerminalRoom room({"scene_58"});
  // The visitor sets the terminal off, yet it is the hero, still at x 300, who is held. The 8 s
  // that follow outlast both 3 s waits, so a warp would have shown by then.
  room.move("Visitor", kAtTerminal);
  room.t.seconds(8, kDt);
  EXPECT_EQ(room.t->sceneName(), "scene_58");
  EXPECT_TRUE(room.heroHeld());
}

TEST(FirstTriggerTerminal, OpenWallRaisesTheTriggerAndPlaysTheCutscene) {
  TerminalRoom room({"scene_54", true});
  room.move("Player", kAtTerminal);
  ASSERT_TRUE(room.shown("Button"));
  // Called directly, because Up in this room sounds but leaves firstTriggerActive alone. The hero
  // and the button are checked before the next frame, as that frame brings in the cutscene scene.
  room.terminal().openWall();
  EXPECT_TRUE(room.hero().firstTriggerActive);
  EXPECT_FALSE(room.shown("Button"));
  EXPECT_TRUE(room.heroHeld());
  room.t.frames(1, kDt);
  EXPECT_EQ(room.t->sceneName(), "scene_cutscene_3");
}

// The gate at (0, 0) opens toward (0, 40) at 16 units a second, from 1 s after the first frame
// that sees the trigger, and 6 s after that frame the previous room loads.
TEST(Gate, SlidesOpenAndSendsTheHeroBack) {
  // The gate must behave the same whether the trigger was up when the room loaded or rose while
  // the hero was in it.
  for (bool raisedBeforeTheRoom : {true, false}) {
    TestWorld t;
    t.content().addScene("scene_53", {{"objects", json::array()}});
    // A value different from currentLevelNum, so the loop below can tell that roomID is not
    // written until the room changes.
    t.store().setInt("roomID", 9);
    t.loadScene("scene_55", {{"objects",
                              {{{"name", "HeroVariables"},
                                {"components", {{{"type", "HeroVariables"}, {"fields", {{"firstTriggerActive", raisedBeforeTheRoom}}}}}}},
                               {{"name", "Open"}, {"position", {0, 40}}},
                               {{"name", "Gate"},
                                {"components",
                                 {{{"type", "BlockTrigger"},
                                   {"fields", {{"prev_scene", "scene_53"}, {"currentLevelNum", 55}, {"target", "Open"}}}}}}}}}});
    GameObject* gate = t->find("Gate");
    if (!raisedBeforeTheRoom) {
      // Two seconds is longer than the 1 s wait, so a gate that ignored the trigger would have
      // moved by now.
      t.seconds(2, kDt);
      EXPECT_EQ(gate->position().y, 0);
      t->find("HeroVariables")->getComponent<game::HeroVariables>()->firstTriggerActive = true;
    }
    const double seen = t->preciseTime();
    // 49 frames, one short of the 1 s wait.
    t.seconds(0.98, kDt);
    EXPECT_EQ(gate->position().y, 0);
    // Now 2.98 s have passed, 1.98 s of them sliding: 1.98 * 16 = 31.68, within the 0.96 allowed
    // around 32.
    t.seconds(2.0, kDt);
    EXPECT_NEAR(gate->position().y, 32, 16 * 3 * kDt);  // the slide starts in the frame after the wait ends
    // The full 40 units take 2.5 s, so the slide ends about 3.5 s in. At 3.98 s the gate must rest
    // exactly on the target, with no overshoot.
    t.seconds(1.0, kDt);
    EXPECT_EQ(gate->position().y, 40);
    std::string scene;
    // The 7 s cap ends the loop if the scene never changes, and the check after it then fails. The
    // gate pointer is not used from here on, since its scene is about to be replaced.
    while ((scene = t->sceneName()) == "scene_55" && t->preciseTime() - seen < 7) {
      EXPECT_EQ(t.store().getInt("roomID"), 9);
      t.frames(1, kDt);
    }
    EXPECT_EQ(scene, "scene_53");
    EXPECT_NEAR(t->preciseTime() - seen, 6.0, 3 * kDt);
    EXPECT_EQ(t.store().getInt("roomID"), 55);
  }
}

// A half-transparent wall: see-through while the hero is behind it, then fully opaque; once
// made invisible it stays see-through.
TEST(SecretWall, AlphaFollowsTheHeroUntilMadeInvisible) {
  TestWorld t{[](engine::Settings& s) { s.gravity = {0, 0}; }};
  t.loadScene("scene_30", {{"objects",
                            {{{"name", "Wall"},
                              {"position", {50, 0}},
                              {"components",
                               {{{"type", "SpriteRenderer"}, {"fields", {{"color", {0.2, 0.4, 0.6, 0.5}}}}},
                                {{"type", "BoxCollider2D"}, {"fields", {{"isTrigger", true}, {"size", {20, 20}}}}},
                                {{"type", "SecretWallBehavior"}}}}},
                             body("Player", "Player", kFarAway), body("Visitor", "Untagged", kFarAway)}}});
  t.frames(2, kDt);
  auto* renderer = t->find("Wall")->getComponent<engine::SpriteRenderer>();
  auto walk = [&](const char* who, engine::Vec3 to) {
    t->find(who)->setPosition(to);
    t.frames(2, kDt);
  };
  // Red, green and blue come from the sprite's own colour and only alpha is replaced. Opaque means
  // 1, not the 0.5 the wall started with.
  const engine::Color seeThrough{0.2f, 0.4f, 0.6f, 0}, opaque{0.2f, 0.4f, 0.6f, 1};
  walk("Visitor", kAtTerminal);
  EXPECT_EQ(renderer->materialColor(), engine::Color{});  // untouched
  walk("Player", kAtTerminal);
  EXPECT_EQ(renderer->materialColor(), seeThrough);
  walk("Player", kFarAway);
  EXPECT_EQ(renderer->materialColor(), opaque);
  // Takes effect at once, with no frame in between. The hero then enters and leaves again, because
  // leaving is what made the wall opaque before.
  t->find("Wall")->getComponent<game::SecretWallBehavior>()->makeInvisible();
  EXPECT_EQ(renderer->materialColor(), seeThrough);
  walk("Player", kAtTerminal);
  walk("Player", kFarAway);
  EXPECT_EQ(renderer->materialColor(), seeThrough);
}

}  // namespace
