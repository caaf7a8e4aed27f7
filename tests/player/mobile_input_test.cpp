/*
 * Drives the hero through on-screen buttons and checks what reaches the game: walking, jumps,
 * knives, the map and which buttons are shown. A press calls a method on MobileInput, which weighs
 * the game state, the map, terminals, bosses and cutscenes and acts on the hero's components; the
 * frames run afterwards make the result readable as velocity, flags or new objects. Presses are
 * direct calls on the button, except in the last two tests, which send touch and mouse events
 * through the input layer. Helper components are added switched off, so their own updates do not
 * overwrite the flags a test sets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "bosses/boss_variables.h"
#include "hero/hero_variables.h"
#include "hero/save_game_behavior.h"
#include "pickups/map_script_behavior.h"
#include "platform/sdl/sdl_input.h"
#include "platform/ui/ui_widgets.h"
#include "player/hero_rig.h"
#include "player/knife_behaviour.h"
#include "player/mobile_input.h"
#include "player/wall_jump.h"
#include "player/wall_slide.h"
#include "presentation/cutscene_manager.h"
#include "rooms/level_details.h"
#include "rooms/switch_behavior.h"

namespace {

using player_test::kStep;

constexpr float kGravity = -600;
// Gravity already acts in the step that gives the jump its 200, so with a step of 0.02 s the speed
// read afterwards is 200 - 600 * 0.02 = 188.
constexpr float kJustJumped = 200 + kGravity * kStep;  // upward speed after the step of a jump

// A room played from the touch buttons: the hero of the rig on a floor, the game state, the map
// screen, and "MobileGUI" with its five buttons bound as the content binds them, laid out in
// the bottom corners of the 160 x 144 picture and the map button at the top.
struct TouchRoom {
  // Members initialise in declaration order and the lambdas below use what stands above them: the
  // world first, then templates and state, the hero, the map and last the buttons. Moving one up
  // would use an object that is not built yet.
  testing_support::TestWorld t{[](engine::Settings& s) { player_test::stage(s, kGravity); }};
  game::HeroVariables& state = [this]() -> game::HeroVariables& {
    t.content().addTemplate("Dust", {{"name", "Dust"}});
    t.content().addTemplate(
        "Knife", {{"name", "Knife"}, {"components", {{{"type", "KnifeBehaviour"}, {"fields", {{"lifeCicle", 10}}}}}}});
    // The position is the block's centre, so the top of the floor is at y 0 and the hero is built
    // 8 above it.
    player_test::addBlock(t, "Solid", {0, -4}, {400, 8});
    auto& details = t->createObject("LevelDetails").addComponent<game::LevelDetails>();
    // A scene in which the map button may show; the table test below switches to two names where
    // it may not.
    details.currentSceneName = "scene_05";
    return t->createObject("HeroVariables").addComponent<game::HeroVariables>();
  }();
  player_test::Hero hero = player_test::buildHero(t, {0, 8});
  game::WallSlide& slide = addOff<game::WallSlide>(*hero.object);
  game::WallJump& wallJump = addOff<game::WallJump>(*hero.object);
  engine::GameObject& mapGui = t->createObject("mapGUI");
  engine::GameObject& mapPicture = t->createObject("Picture", &mapGui);
  game::MapScriptBehavior& map = [this]() -> game::MapScriptBehavior& {
    // The picture starts hidden, so the first map press has something to open.
    mapPicture.setActive(false);
    auto& m = addOff<game::MapScriptBehavior>(mapGui);
    m.showMap = &mapPicture;
    return m;
  }();
  engine::GameObject& gui = t->createObject("MobileGUI");
  game::MobileInput& touch = [this]() -> game::MobileInput& {
    // Inactive while the prefabs and buttons are filled in, so the component wakes with its fields
    // complete when the object is switched on again below.
    gui.setActive(false);
    gui.addComponent<engine::Canvas>();
    auto& m = gui.addComponent<game::MobileInput>();
    m.dustEffectPrefab = t.content().findTemplate("Dust");
    m.projectilePrefab = t.content().findTemplate("Knife");
    // The two names are the methods called on MobileInput at press and at release. Only the two
    // directions have a release, because only they last as long as the finger stays down.
    m.buttonLeft = button("Left", {4, 122}, "moveLeft", "moveLeftRelease", m);
    m.buttonRight = button("Right", {26, 122}, "moveRight", "moveRightRelease", m);
    m.buttonFire = button("Fire", {116, 122}, "Shoot", "", m);
    m.buttonJump = button("Jump", {138, 122}, "Jump", "", m);
    m.buttonMap = button("Map", {140, 4}, "showMap", "", m);
    gui.setActive(true);
    return m;
  }();

  // Five steps, 0.1 s, let the hero come to rest on the floor before a test presses anything.
  void settle() { t.frames(5, kStep); }

  template <class T>
  T& addOff(engine::GameObject& o) {
    auto& c = o.addComponent<T>();
    c.setEnabled(false);  // its fields are the test's to set
    return c;
  }
  engine::GameObject* button(const std::string& name, engine::Vec2 at, const std::string& press,
                             const std::string& release, game::MobileInput& target) {
    auto& o = t->createObject(name, &gui);
    auto& rect = o.addComponent<engine::UiRect>();
    rect.position = at;
    rect.size = {18, 18};
    auto& b = o.addComponent<engine::Button>();
    const engine::Ref<engine::Component> receiver(&target);
    b.onPress = {{receiver, press, ""}};
    // Without a release name the list stays empty, so lifting the finger calls nothing.
    if (!release.empty()) b.onRelease = {{receiver, release, ""}};
    return &o;
  }
  engine::Button& pad(const engine::Ref<engine::GameObject>& o) { return *o->getComponent<engine::Button>(); }
  // Calls the press handler without any pointer position, then runs one step so that the effect
  // can be read. It does not release the button, so tests that hold a direction press and release
  // it by hand instead.
  void tap(const engine::Ref<engine::GameObject>& o) {
    pad(o).press();
    t.frames(1, kStep);
  }
  bool shown(const engine::Ref<engine::GameObject>& o) const { return o->activeSelf(); }
  float vx() const { return hero.velocity().x; }
  float vy() const { return hero.velocity().y; }
  int count(const std::string& name) {
    auto all = t->objects();
    return static_cast<int>(std::count_if(all.begin(), all.end(), [&](auto* o) { return o->name() == name; }));
  }
  // Each match replaces the one before, so the result is the last in the world's listing, which
  // the tests take as the newest; null when there is none.
  engine::GameObject* last(const std::string& name) {
    engine::GameObject* found = nullptr;
    for (auto* o : t->objects())
      if (o->name() == name) found = o;
    return found;
  }
  // Standing alone is not enough: just after take-off the probe can still report the floor, hence
  // the check that the hero is not rising. The wait ends after 200 steps, 4 s. A failed ASSERT
  // leaves only this helper, so the calling test runs on, already marked as failed.
  void land() {
    ASSERT_TRUE(t.until([&] { return hero.jump->standing && vy() <= 0; }, 200, kStep));
  }
};

// The room is a separate base, so that the table test can also build plain rooms of its own, one
// per case. Those have to call settle themselves, as SetUp runs only for the fixture.
struct Touch : TouchRoom, ::testing::Test {
  void SetUp() override { settle(); }
};

TEST_F(Touch, TheDirectionButtonsWalkAndTurnTheHeroUntilReleased) {
  struct Case {
    const char* what;
    bool left, right;
    float expected;  // horizontal speed while held
  };
  for (const Case& c :
       {Case{"left", true, false, -60}, Case{"right", false, true, 60}, Case{"both: right wins", true, true, 60}}) {
    if (c.left) pad(touch.buttonLeft).press();
    if (c.right) pad(touch.buttonRight).press();
    t.frames(3, kStep);
    EXPECT_FLOAT_EQ(vx(), c.expected) << c.what;
    EXPECT_FLOAT_EQ(hero.object->localScale().x, c.expected > 0 ? 1 : -1) << c.what;
    // The flags record which buttons are held, not where the hero goes: with both held, both are
    // true while the hero walks right at 60.
    EXPECT_EQ(touch.faceLeft, c.left) << c.what;
    EXPECT_EQ(touch.faceRight, c.right) << c.what;
    // Both are released whichever was pressed, so no direction is carried over into the next case.
    pad(touch.buttonLeft).release();
    pad(touch.buttonRight).release();
    t.frames(2, kStep);
    EXPECT_FLOAT_EQ(vx(), 0) << c.what;
    EXPECT_FALSE(hero.walk->mobileLeft || hero.walk->mobileRight) << c.what;
  }
}

TEST_F(Touch, WhileTheMapIsUpThePressesDoNotWalk) {
  // The map component is switched off, so the flag set here stays up while the frames run.
  map.active = true;
  t.frames(2, kStep);
  pad(touch.buttonLeft).press();
  t.frames(2, kStep);
  EXPECT_FALSE(touch.faceLeft);
  EXPECT_FALSE(hero.walk->mobileLeft);
}

TEST_F(Touch, OneJumpAPressAndWithTheDoubleJumpOneInTheAirWithDust) {
  struct Case {
    bool doubleJump;
    bool airJump;  // the second press, in the air, jumps
  };
  for (const Case& c : {Case{false, false}, Case{true, true}}) {
    // with the double jump: ground press, air press with dust, a third press does nothing
    SCOPED_TRACE(c.doubleJump ? "with the double jump" : "without");
    state.doubleJump = c.doubleJump;
    t.frames(1, kStep);
    // Both cases share one room, so puffs are counted from this value and not from zero.
    const int dust = count("Dust");
    tap(touch.buttonJump);
    EXPECT_NEAR(vy(), kJustJumped, 0.01f);
    // Eight steps take off 12 each, from 188 down to 92: the hero has left the floor but is still
    // rising.
    t.frames(8, kStep);
    ASSERT_FALSE(hero.jump->standing);
    tap(touch.buttonJump);
    // A refused press leaves 92 - 12 = 80, an accepted one brings the speed back to 188, so the
    // two outcomes cannot be confused.
    EXPECT_EQ(std::abs(vy() - kJustJumped) < 0.01f, c.airJump);
    EXPECT_EQ(count("Dust"), dust + (c.airJump ? 1 : 0));
    // The jump count came from the ability before its first step (2); the flag gates the air jump.
    EXPECT_EQ(touch.jumpsRemaining, c.doubleJump ? 0 : 1);
    t.frames(3, kStep);
    tap(touch.buttonJump);
    EXPECT_FALSE(std::abs(vy() - kJustJumped) < 0.01f) << "no jump left in the air";
    land();
    t.frames(2, kStep);
    tap(touch.buttonJump);
    EXPECT_NEAR(vy(), kJustJumped, 0.01f) << "after landing the next press jumps";
    // The next case begins with a ground jump, so the hero must be down again.
    land();
    t.frames(2, kStep);
  }
}

TEST_F(Touch, AJumpPressAtAWallAsksForTheWallJumpEvenWithoutTheDoubleJump) {
  tap(touch.buttonJump);
  t.frames(8, kStep);
  // The slide component is off, so this stands in for a wall without building one and no probe
  // result replaces it.
  slide.onWallDetected = true;
  tap(touch.buttonJump);
  // The wall jump component is off too, so the request is not consumed and both flags can still be
  // read after the step.
  EXPECT_TRUE(wallJump.mobileJump);
  EXPECT_TRUE(wallJump.doWallJump);
  EXPECT_FALSE(std::abs(vy() - kJustJumped) < 0.01f) << "but no air jump";
}

TEST_F(Touch, TheFireButtonThrowsOneKnifeAPressAtMostEveryThirdOfASecond) {
  tap(touch.buttonFire);
  EXPECT_EQ(count("Knife"), 0) << "not before the knife is found";
  state.knifeShoot = true;
  // 20 steps, 0.4 s, are longer than the wait between throws, so the result does not depend on
  // whether the refused press above started it.
  t.frames(20, kStep);
  tap(touch.buttonFire);
  ASSERT_EQ(count("Knife"), 1);
  // The knife leaves 3 below the hero's centre; the margin allows for movement during the step.
  EXPECT_NEAR(last("Knife")->position().y, hero.object->position().y - 3, 0.5f);
  EXPECT_EQ(last("Knife")->getComponent<game::KnifeBehaviour>()->speed, 200);
  t.frames(10, kStep);  // 0.2 s: too soon
  tap(touch.buttonFire);
  EXPECT_EQ(count("Knife"), 1);
  t.frames(5, kStep);
  pad(touch.buttonLeft).press();  // face left
  t.frames(2, kStep);
  // The facing outlasts the release: the next knife still flies left, with speed -200 and a
  // mirrored sprite.
  pad(touch.buttonLeft).release();
  // This press comes 19 steps, 0.38 s, after the first throw but only 8 steps, 0.16 s, after the
  // refused one. A refusal therefore must not restart the wait.
  tap(touch.buttonFire);
  ASSERT_EQ(count("Knife"), 2);
  EXPECT_EQ(last("Knife")->getComponent<game::KnifeBehaviour>()->speed, -200);
  EXPECT_FLOAT_EQ(last("Knife")->localScale().x, -1);
}

TEST_F(Touch, NoThrowAtASaveTerminal) {
  state.knifeShoot = true;
  auto& terminal = addOff<game::SaveGameBehavior>(t->createObject("SaveTerminal"));
  terminal.cantShoot = true;
  // Long enough that the wait between throws cannot be the reason for the missing knife.
  t.frames(20, kStep);
  tap(touch.buttonFire);
  EXPECT_EQ(count("Knife"), 0);
  terminal.cantShoot = false;
  t.frames(1, kStep);
  // Only 0.04 s after the refused press, so a press turned down by the terminal must not start the
  // wait either.
  tap(touch.buttonFire);
  EXPECT_EQ(count("Knife"), 1);
}

// What each game state shows, checked after a few physics steps.
TEST_F(Touch, TheButtonsShowAndHideWithTheGameState) {
  struct Case {
    const char* what;
    // Applied to a room that has already settled, so each change arrives while MobileInput is
    // running and has to be noticed later than its start.
    std::function<void(TouchRoom&)> setUp;
    // The directions and the jump button share one expectation; fire and map each follow rules of
    // their own.
    bool movement, fire, map;
  };
  const std::vector<Case> cases = {
      {"a fresh game", [](TouchRoom&) {}, true, false, false},
      {"the knife found", [](TouchRoom& f) { f.state.knifeShoot = true; }, true, true, false},
      {"the map found", [](TouchRoom& f) { f.state.gameMap = true; }, true, false, true},
      {"the map found, in the Bee's arena",
       [](TouchRoom& f) {
         // Having found the map is not enough: the scene name is checked as well, and here it
         // hides the button.
         f.state.gameMap = true;
         f.t->find("LevelDetails")->getComponent<game::LevelDetails>()->currentSceneName = "scene_19";
       },
       true, false, false},
      {"the map found, in the Droid's arena, also named \"scene_6\"",
       [](TouchRoom& f) {
         f.state.gameMap = true;
         f.t->find("LevelDetails")->getComponent<game::LevelDetails>()->currentSceneName = "scene_06";
       },
       true, false, false},
      {"a save terminal hiding the interface",
       [](TouchRoom& f) {
         f.state.knifeShoot = f.state.gameMap = true;
         // Hides movement and fire together although the knife is found, but leaves the map button
         // alone.
         f.addOff<game::SaveGameBehavior>(f.t->createObject("SaveTerminal")).hideInterface = true;
       },
       false, false, true},
      {"a boss fight hiding the interface: the map button stays",
       [](TouchRoom& f) {
         f.state.knifeShoot = f.state.gameMap = true;
         f.addOff<game::BossVariables>(f.t->createObject("Boss")).hideInterface = true;
       },
       false, false, true},
      {"a save terminal overriding a boss fight's wish",
       [](TouchRoom& f) {
         // The boss asks for hiding and the terminal does not; with both present the terminal's
         // value counts, so the movement buttons stay.
         f.addOff<game::BossVariables>(f.t->createObject("Boss")).hideInterface = true;
         f.addOff<game::SaveGameBehavior>(f.t->createObject("SaveTerminal")).hideInterface = false;
       },
       true, false, false},
      {"a switch terminal claiming the button, knife found",
       [](TouchRoom& f) {
         f.state.knifeShoot = true;
         // This flag takes away only the fire button, unlike the hiding flags above, which take
         // the movement buttons too.
         f.addOff<game::SwitchBehavior>(f.t->createObject("SwitchTerminal")).cantShoot = true;
       },
       true, false, false},
      {"a cutscene showing: the map button stays",
       [](TouchRoom& f) {
         f.state.knifeShoot = f.state.gameMap = true;
         f.addOff<game::CutsceneManager>(f.t->createObject("CutManager")).showCutscene = true;
       },
       false, false, true},
      {"the map screen up",
       [](TouchRoom& f) {
         f.state.knifeShoot = f.state.gameMap = true;
         f.map.active = true;
       },
       false, false, true},
  };
  for (const Case& c : cases) {
    // A new room for each case, since the terminals, bosses and flags one case adds would
    // otherwise decide the next.
    TouchRoom fixture;
    fixture.settle();
    c.setUp(fixture);
    fixture.t.frames(3, kStep);
    const game::MobileInput& m = fixture.touch;
    EXPECT_EQ(fixture.shown(m.buttonLeft), c.movement) << c.what;
    EXPECT_EQ(fixture.shown(m.buttonRight), c.movement) << c.what;
    EXPECT_EQ(fixture.shown(m.buttonJump), c.movement) << c.what;
    // The component's own flag has to agree with what the movement buttons show.
    EXPECT_EQ(m.state, c.movement) << c.what;
    EXPECT_EQ(fixture.shown(m.buttonFire), c.fire) << c.what;
    EXPECT_EQ(fixture.shown(m.buttonMap), c.map) << c.what;
  }
}

TEST_F(Touch, AButtonHeldWhileHiddenStopsCountingOnceTheButtonsComeBack) {
  pad(touch.buttonLeft).press();
  t.frames(3, kStep);
  ASSERT_FLOAT_EQ(vx(), -60);
  auto& terminal = addOff<game::SaveGameBehavior>(t->createObject("SaveTerminal"));
  // The left button is still held at this point and no release is ever sent, as when a button
  // vanishes under a finger.
  terminal.hideInterface = true;
  t.frames(3, kStep);
  EXPECT_FALSE(shown(touch.buttonLeft));
  terminal.hideInterface = false;
  t.frames(2, kStep);
  EXPECT_TRUE(shown(touch.buttonLeft));
  EXPECT_FALSE(hero.walk->mobileLeft);
  EXPECT_FLOAT_EQ(vx(), 0) << "the hero waits for a new press";
  // Once back, the buttons stay: a new press is not cleared again.
  pad(touch.buttonLeft).press();
  t.frames(10, kStep);
  EXPECT_TRUE(hero.walk->mobileLeft);
  EXPECT_FLOAT_EQ(vx(), -60);
}

TEST_F(Touch, TheMapButtonOpensAndClosesTheMapAwayFromTheTerminals) {
  state.gameMap = true;
  t.frames(2, kStep);
  tap(touch.buttonMap);
  EXPECT_TRUE(map.active);
  EXPECT_TRUE(mapPicture.activeSelf());
  tap(touch.buttonMap);
  EXPECT_FALSE(map.active);
  EXPECT_FALSE(mapPicture.activeSelf());

  auto& save = addOff<game::SaveGameBehavior>(t->createObject("SaveTerminal"));
  // This flag stays set to the end of the test, so the presses that work further down show that
  // the switch terminal overrules it.
  save.cantShoot = true;
  tap(touch.buttonMap);
  EXPECT_FALSE(map.active) << "the save terminal claims the button";
  // Where a switch terminal stands, it decides instead.
  auto& terminal = addOff<game::SwitchBehavior>(t->createObject("SwitchTerminal"));
  tap(touch.buttonMap);
  EXPECT_TRUE(map.active);
  // Closes the map again. Starting from an open map, a press that still worked would also end
  // closed, and the last check could not tell it from a refused one.
  tap(touch.buttonMap);
  terminal.cantShoot = true;
  tap(touch.buttonMap);
  EXPECT_FALSE(map.active);
}

// Real touch events through the window's input: one finger walks while another jumps.
TEST_F(Touch, TwoFingersWalkAndJumpAtOnce) {
  engine::SdlInput window{t.world()};
  // SDL gives touch positions as fractions of the window, so picture coordinates are divided by
  // its size: {30, 130} becomes about {0.19, 0.90}.
  auto finger = [&](bool down, SDL_FingerID id, engine::Vec2 at) {
    SDL_Event e{};
    e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
    e.tfinger.fingerId = id;
    e.tfinger.x = at.x / 160;
    e.tfinger.y = at.y / 144;
    window.handle(e);
  };
  finger(true, 1, {30, 130});  // the right button
  t.frames(3, kStep);
  finger(true, 2, {146, 130});  // the jump button, the first finger still down
  t.frames(1, kStep);
  EXPECT_NEAR(vy(), kJustJumped, 0.01f);
  EXPECT_FLOAT_EQ(vx(), 60);
  // The release belongs to finger 2 and so to the jump button; the walk has to stay tied to finger
  // 1.
  finger(false, 2, {146, 130});
  t.frames(5, kStep);
  EXPECT_FLOAT_EQ(vx(), 60) << "lifting the jump finger leaves the walk";
  finger(false, 1, {30, 130});
  t.frames(1, kStep);
  EXPECT_FLOAT_EQ(vx(), 0);
}

TEST_F(Touch, TheMousePressesTheButtonsToo) {
  // Takes picture coordinates directly, without the scaling a finger needs; {10, 130} lies inside
  // the left button placed at {4, 122}.
  t->input().pointerEvent(true, {10, 130});  // the left button
  t.frames(3, kStep);
  EXPECT_FLOAT_EQ(vx(), -60);
  t->input().pointerEvent(false, {10, 130});
  t.frames(2, kStep);
  EXPECT_FLOAT_EQ(vx(), 0);
}

}  // namespace
