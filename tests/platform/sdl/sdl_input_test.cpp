/*
 * Feeds hand-made SDL events to SdlInput and checks both ends: the operations an on-screen button
 * calls and the keys and buttons the game reads. Pointer and finger events are resolved against a
 * button rectangle in a 160 x 144 picture, while keyboard and gamepad events end up as named keys.
 * A frame usually runs between sending an event and reading the result. The fixture's world is
 * shared within a test, so later steps start from whatever earlier ones still hold.
 */
#include <gtest/gtest.h>

#include "platform/core/object.h"
#include "platform/sdl/sdl_input.h"
#include "platform/ui/ui_widgets.h"
#include "support/test_world.h"

namespace {

using engine::SdlInput;

// Stands for a touch control: counts what its button calls.
struct Pad : engine::Component {
  int presses = 0, releases = 0;
  // The names given here are what the button's onPress and onRelease entries refer to as strings.
  static void describe(engine::Describe<Pad>& d) {
    d.op("down", &Pad::down);
    d.op("up", &Pad::up);
  }
  void down() { ++presses; }
  void up() { ++releases; }
};

// Member order matters: the world comes first, and the objects, the pad and the input are all
// built from it.
struct SdlInputFixture : ::testing::Test {
  testing_support::TestWorld t{[](engine::Settings& s) { s.buttons = {{"Jump", {"space", "z"}}, {"Fire", {"x"}}}; },
                               [](engine::Registry& r) { r.add<Pad>("Pad"); }};
  engine::GameObject& gui = t->createObject("MobileGUI");
  Pad& pad = gui.addComponent<Pad>();
  engine::GameObject& jump = t->createObject("Jump", &gui);
  SdlInput input{t.world()};

  SdlInputFixture() {
    gui.addComponent<engine::Canvas>();
    auto& rect = jump.addComponent<engine::UiRect>();
    rect.position = {120, 100};
    rect.size = {32, 32};  // picture pixels 120..152 x 100..132
    auto& button = jump.addComponent<engine::Button>();
    button.onPress = {{engine::Ref<engine::Component>(&pad), "down", ""}};
    button.onRelease = {{engine::Ref<engine::Component>(&pad), "up", ""}};
    t.frames(1);
  }

  // SDL reports touches as fractions of the window, so x = 130 is sent as 130 / 160 = 0.8125. The
  // id tells fingers apart; the default finger is the one that holds the button in the tests.
  void finger(bool down, float x, float y, SDL_FingerID id = 1) {
    SDL_Event e{};
    e.type = down ? SDL_FINGERDOWN : SDL_FINGERUP;
    e.tfinger.fingerId = id;
    e.tfinger.x = x / 160;  // fractions of the picture
    e.tfinger.y = y / 144;
    input.handle(e);
  }
  // A which of SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a touch; 0 stands for an
  // ordinary mouse.
  void mouse(bool down, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;  // SDL's logical size gives picture pixels
    e.button.y = y;
    input.handle(e);
  }
  // Position and printed symbol are set separately so a test can make them disagree. The returned
  // command shows whether the window claims the key.
  SdlInput::Command key(bool down, SDL_Scancode scancode, SDL_Keycode sym = SDLK_UNKNOWN, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return input.handle(e);
  }
  void padButton(bool down, SDL_GameControllerButton button) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = 0;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    input.handle(e);
  }
};

TEST_F(SdlInputFixture, PointerPressOnAButtonCallsItsOperations) {
  // The button's left edge is at 120, so 119 misses it by one pixel. A negative x lies outside the
  // picture altogether. A press that misses must not cause a release either, which is why both
  // counters are compared with the same number.
  struct Case {
    const char* what;
    int x, y;
    int presses;
  } cases[] = {{"inside", 130, 110, 1}, {"just outside", 119, 110, 0}, {"in the letterbox", -3, 110, 0}};
  for (auto& c : cases) {
    pad.presses = pad.releases = 0;
    mouse(true, c.x, c.y);
    t.frames(1);
    mouse(false, c.x, c.y);
    t.frames(1);
    EXPECT_EQ(pad.presses, c.presses) << c.what;
    EXPECT_EQ(pad.releases, c.presses) << c.what;
  }
}

TEST_F(SdlInputFixture, TouchPressesItsButtonOnceWhileOtherFingersHoldOthers) {
  finger(true, 130, 110);
  mouse(true, 130, 110, SDL_TOUCH_MOUSEID);  // SDL's mouse copy of the touch
  t.frames(1);
  EXPECT_EQ(pad.presses, 1) << "a tap is handled once";
  finger(true, 10, 10, 2);  // a second finger on nothing
  finger(false, 10, 10, 2);
  EXPECT_EQ(pad.releases, 0) << "lifting another finger leaves the button held";
  finger(false, 130, 110);
  mouse(false, 130, 110, SDL_TOUCH_MOUSEID);
  t.frames(1);
  EXPECT_EQ(pad.presses, 1);
  EXPECT_EQ(pad.releases, 1);

  // The button is switched off between press and release. The count stays at the 1 left by the
  // first tap, so the late release reaches nobody.
  finger(true, 130, 110);
  jump.setActive(false);
  finger(false, 130, 110);
  EXPECT_EQ(pad.releases, 1) << "a button that left play forgets its press";
}

TEST_F(SdlInputFixture, KeysGoByPositionAndLetGoWithTheirLastHolder) {
  key(true, SDL_SCANCODE_Z, SDLK_y);  // the key left of X, whatever the layout prints on it
  t.frames(1);
  EXPECT_TRUE(t->input().getKeyDown("z"));
  EXPECT_FALSE(t->input().getKey("y"));
  key(false, SDL_SCANCODE_Z, SDLK_y);

  // Two devices hold the same key. Releasing the keyboard's must not end the hold, which lasts
  // until the d-pad lets go too.
  key(true, SDL_SCANCODE_RIGHT);
  padButton(true, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  key(false, SDL_SCANCODE_RIGHT);
  t.frames(1);
  EXPECT_TRUE(t->input().getKey("right")) << "the d-pad still holds it";
  padButton(false, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  t.frames(1);
  EXPECT_FALSE(t->input().getKey("right"));

  // The pad's buttons arrive as keys, which the settings then turn into actions: Jump listens to
  // space and z, Fire to x.
  padButton(true, SDL_CONTROLLER_BUTTON_A);
  padButton(true, SDL_CONTROLLER_BUTTON_X);
  padButton(true, SDL_CONTROLLER_BUTTON_BACK);
  padButton(true, SDL_CONTROLLER_BUTTON_GUIDE);
  t.frames(1);
  EXPECT_TRUE(t->input().getButton("Jump"));
  EXPECT_TRUE(t->input().getButton("Fire"));
  EXPECT_TRUE(t->input().getKey("m"));
  EXPECT_FALSE(t->input().getKey("escape")) << "nothing on a gamepad quits";

  EXPECT_EQ(key(true, SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT), SdlInput::Command::ToggleFullscreen);
  EXPECT_EQ(key(true, SDL_SCANCODE_F11, SDLK_F11), SdlInput::Command::ToggleFullscreen);
  t.frames(1);
  EXPECT_FALSE(t->input().getKey("return")) << "Alt+Enter is the window's";

  // After this the pad's A button is no longer counted as held, though its release is still to
  // come. That late release must not upset the count, or the following press might not register as
  // a new one.
  input.releaseAll();
  t.frames(1);
  EXPECT_FALSE(t->input().getButton("Jump"));
  padButton(false, SDL_CONTROLLER_BUTTON_A);  // lets go of nothing held any more
  padButton(true, SDL_CONTROLLER_BUTTON_A);
  t.frames(1);
  EXPECT_TRUE(t->input().getButtonDown("Jump"));
}

}  // namespace
