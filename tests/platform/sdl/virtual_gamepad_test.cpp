#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <SDL.h>

#include "hero/hero_abilities.h"
#include "platform/sdl/sdl_input.h"
#include "player/fire_projectile.h"
#include "player/hero_rig.h"

namespace {

using player_test::kStep;

// SDL's own virtual joystick, described as a gamepad with every button and axis, so SDL maps
// joystick button i to gamepad button i and sends the gamepad events a real pad would.
struct VirtualPad {
  int index = -1;
  SDL_Joystick* stick = nullptr;

  VirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.name = "Driftblade test pad";
    index = SDL_JoystickAttachVirtualEx(&desc);
    if (index >= 0) stick = SDL_JoystickOpen(index);
  }
  ~VirtualPad() { detach(); }
  void detach() {
    if (!stick) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(stick);
    SDL_JoystickClose(stick);
    stick = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
  }
  void button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(stick, b, down ? 1 : 0); }
  void axis(SDL_GameControllerAxis a, Sint16 value) { SDL_JoystickSetVirtualAxis(stick, a, value); }
};

// The hero of the rig on a floor, with the knife, played through the window's input from
// whatever SDL reports.
struct Gamepad : ::testing::Test {
  testing_support::TestWorld t{[](engine::Settings& s) {
    player_test::stage(s, -600);
    s.buttons = {{"Jump", {"space"}}, {"Fire", {"x"}}};
  }};
  player_test::Hero hero = [this] {
    player_test::addBlock(t, "Solid", {0, -4}, {800, 8});
    t.content().addTemplate("Knife", {{"name", "Knife"}, {"components", {{{"type", "KnifeBehaviour"}}}}});
    return player_test::buildHero(t, {0, 8});
  }();
  game::FireProjectile& thrower = [this]() -> game::FireProjectile& {
    auto& f = hero.object->addComponent<game::FireProjectile>();
    f.inputButtons = {game::Buttons::B};
    f.projectilePrefab = t.content().findTemplate("Knife");
    hero.abilities->knifeShoot = true;
    return f;
  }();
  bool sdl = false;

  void SetUp() override {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    sdl = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) == 0;
    ASSERT_TRUE(sdl) << SDL_GetError();
  }
  void TearDown() override {
    if (sdl) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
  }
  // What the window's loop does between frames: every event SDL has, to the input.
  void play(engine::SdlInput& input, int frames) {
    for (int i = 0; i < frames; ++i) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) input.handle(e);
      t.frames(1, kStep);
    }
  }
  float vx() const { return hero.velocity().x; }
  int knives() {
    int n = 0;
    for (auto* o : t->objects()) n += o->name() == "Knife";
    return n;
  }
};

TEST_F(Gamepad, APadAttachedWhilePlayingMovesJumpsAndThrowsAndLeavesNothingBehind) {
  engine::SdlInput input{t.world()};
  play(input, 5);
  VirtualPad pad;
  ASSERT_NE(pad.stick, nullptr) << SDL_GetError();
  play(input, 2);  // the pad arrives as SDL announces it

  struct Move {
    const char* what;
    std::function<void(VirtualPad&, bool)> hold;
    float speed;
  };
  const std::vector<Move> moves = {
      {"d-pad right", [](VirtualPad& p, bool on) { p.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, on); }, 60},
      {"d-pad left", [](VirtualPad& p, bool on) { p.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, on); }, -60},
      {"stick right", [](VirtualPad& p, bool on) { p.axis(SDL_CONTROLLER_AXIS_LEFTX, on ? 30000 : 0); }, 60},
      {"stick left", [](VirtualPad& p, bool on) { p.axis(SDL_CONTROLLER_AXIS_LEFTX, on ? -30000 : 0); }, -60},
  };
  for (const Move& m : moves) {
    m.hold(pad, true);
    play(input, 4);
    EXPECT_FLOAT_EQ(vx(), m.speed) << m.what;
    m.hold(pad, false);
    play(input, 3);
    EXPECT_FLOAT_EQ(vx(), 0) << m.what << " let go";
  }

  pad.button(SDL_CONTROLLER_BUTTON_A, true);
  play(input, 3);
  EXPECT_GT(hero.velocity().y, 100) << "south jumps";
  pad.button(SDL_CONTROLLER_BUTTON_A, false);
  play(input, 60);
  pad.button(SDL_CONTROLLER_BUTTON_X, true);
  play(input, 3);
  EXPECT_EQ(knives(), 1) << "west throws";
  pad.button(SDL_CONTROLLER_BUTTON_X, false);
  play(input, 30);

  // Right held on the pad and on the keyboard: taking the pad away leaves the keyboard's.
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_RIGHT;
  input.handle(key);
  pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  pad.button(SDL_CONTROLLER_BUTTON_X, true);
  play(input, 3);
  pad.detach();
  play(input, 3);
  EXPECT_FLOAT_EQ(vx(), 60) << "the keyboard still holds right";
  EXPECT_FALSE(t->input().getKey("x")) << "the pad's own presses end with it";
  key.type = SDL_KEYUP;
  input.handle(key);
  play(input, 2);
  EXPECT_FLOAT_EQ(vx(), 0);

  VirtualPad again;  // a pad coming back is picked up as before
  ASSERT_NE(again.stick, nullptr) << SDL_GetError();
  play(input, 2);
  again.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  play(input, 4);
  EXPECT_FLOAT_EQ(vx(), -60);
}

}  // namespace
