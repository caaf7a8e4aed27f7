// Input as components read it: keys and buttons per frame, axes, the pointer, physics steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_world.h"

using testing_support::TestWorld;

namespace {

// Names missing here are used on purpose: the tests ask for a button "Fly" and an axis "Vertical"
// and expect false and 0. The two numbers that end an axis are its rates of rise and fall; with 0
// and 0, getAxis gives the raw value at once.
void bindings(engine::Settings& s) {
  s.buttons = {{"Jump", {"space", "z"}}};
  s.axes = {{"Horizontal", {"right"}, {"left"}, 0, 0}, {"Smooth", {"right", "d"}, {"left"}, 3, 5}};
}

struct Event {
  const char* key;
  bool down;
};

}  // namespace

TEST(Input, KeysAndButtonsArePressedAndReleasedInTheFrameThatSawIt) {
  struct Frame {
    const char* what;
    std::vector<Event> before;
    bool held, pressed, released;              // "space"
    bool jumpHeld, jumpPressed, jumpReleased;  // the button on "space" and "z"
  };
  // The rows run in order on one world, so each starts from the keys the row before left held;
  // moving or dropping one changes those after it. A button is released only when none of its keys
  // is left down: with "z" going down as "space" goes up, Jump counts as pressed again but not as
  // released.
  const Frame frames[] = {
      {"press", {{"space", true}}, true, true, false, true, true, false},
      {"hold", {}, true, false, false, true, false, false},
      {"repeated press while held", {{"space", true}}, true, false, false, true, false, false},
      {"release one key of the button", {{"z", true}, {"space", false}}, false, false, true, true, true, false},
      {"release the other", {{"z", false}}, false, false, false, false, false, true},
      {"tap between two frames", {{"space", true}, {"space", false}}, false, true, true, false, true, true},
      {"release of a key not held", {{"space", false}}, false, false, false, false, false, false},
      {"press again", {{"space", true}}, true, true, false, true, true, false},
      {"release and press between two frames", {{"space", false}, {"space", true}}, true, true, true, true, true, false},
  };
  TestWorld t(bindings);
  auto& input = t->input();
  for (auto& f : frames) {
    SCOPED_TRACE(f.what);
    for (auto& e : f.before) input.keyEvent(e.key, e.down);
    t.frames(1);
    EXPECT_EQ(input.getKey("space"), f.held);
    EXPECT_EQ(input.getKeyDown("space"), f.pressed);
    EXPECT_EQ(input.getKeyUp("space"), f.released);
    EXPECT_EQ(input.getButton("Jump"), f.jumpHeld);
    EXPECT_EQ(input.getButtonDown("Jump"), f.jumpPressed);
    EXPECT_EQ(input.getButtonUp("Jump"), f.jumpReleased);
  }
  EXPECT_FALSE(input.getButton("Fly"));  // unknown names read as not held
  EXPECT_FALSE(input.getKey("nothing"));
}

TEST(Input, KeysPressedThisFrameReadAsPressedInEveryPhysicsStepOfIt) {
  struct Steps : engine::Component {
    std::vector<std::string> seen;
    static void describe(engine::Describe<Steps>&) {}
    void fixedUpdate() override {
      auto& in = world().input();
      // One entry per physics step, made of the frame number and whichever flags are set, so the
      // list shows both how many steps a frame ran and what each step read.
      seen.push_back(std::to_string(world().frameCount()) + (in.getKeyDown("space") ? " down" : "") +
                     (in.getButtonDown("Jump") ? " jump" : "") + (in.getKey("space") ? " held" : ""));
    }
  };
  TestWorld t(bindings);
  auto& steps = t->createObject("steps").addComponent<Steps>();
  t.frames(1, 0.06f);  // three steps a frame
  // Pressed after frame 0 has run, so frame 1 is the first to see it. All three of its steps must
  // read the press, and frame 2 must read the key as held only.
  t.press("space");
  t.frames(2, 0.06f);
  EXPECT_EQ(steps.seen, (std::vector<std::string>{"0", "0", "0", "1 down jump held", "1 down jump held",
                                                  "1 down jump held", "2 held", "2 held", "2 held"}));
}

TEST(Input, AxesFollowTheirKeysRawOrAtTheirRates) {
  struct Frame {
    std::vector<Event> before;
    float raw, smooth;  // "Horizontal" is raw; "Smooth" rises at 3 a second and falls back at 5
  };
  // At 0.1 s a frame, Smooth rises by 3 x 0.1 = 0.3 and falls back by 5 x 0.1 = 0.5. The fourth
  // row would reach 1.2 and stops at 1; with both sides held, -0.3 goes to 0 and not past it to
  // 0.2.
  const Frame frames[] = {
      {{{"right", true}}, 1, 0.3f},
      {{}, 1, 0.6f},
      {{}, 1, 0.9f},
      {{}, 1, 1},  // lands on 1 exactly
      {{{"right", false}}, 0, 0.5f},
      {{}, 0, 0},
      {{{"left", true}}, -1, -0.3f},
      {{{"right", true}}, 0, 0},  // both sides held: nothing
      {{{"left", false}, {"right", false}, {"d", true}}, 0, 0.3f},  // a second positive key
  };
  TestWorld t(bindings);
  auto& input = t->input();
  int i = 0;
  for (auto& f : frames) {
    SCOPED_TRACE(i++);
    for (auto& e : f.before) input.keyEvent(e.key, e.down);
    t.frames(1, 0.1f);
    EXPECT_EQ(input.getAxisRaw("Horizontal"), f.raw);
    EXPECT_EQ(input.getAxis("Horizontal"), f.raw);
    EXPECT_NEAR(input.getAxis("Smooth"), f.smooth, 1e-5);
  }
  // The last row left "d" held with Smooth at 0.3, so a raw reading of 1 shows that getAxisRaw
  // skips the rates.
  EXPECT_EQ(input.getAxisRaw("Smooth"), 1);
  EXPECT_EQ(input.getAxis("Vertical"), 0);
}

TEST(Input, ReleasingAllLeavesNothingHeldEvenKeysNotYetSeen) {
  TestWorld t(bindings);
  auto& input = t->input();
  t.press("left");
  t.frames(1);
  t.press("space");  // not sampled yet when focus goes
  // "left" was held in a frame and so still gets its release, while the waiting press of "space"
  // is dropped.
  input.releaseAll();
  t.frames(1);
  EXPECT_FALSE(input.getKey("left"));
  EXPECT_TRUE(input.getKeyUp("left"));
  EXPECT_FALSE(input.getKey("space"));
  // A second frame makes sure the dropped press was not merely put off.
  t.frames(1);
  EXPECT_FALSE(input.getKey("space"));
}

TEST(Input, PointerPressesAndReleasesLikeAKey) {
  struct Frame {
    std::vector<bool> before;  // press (true) or release events
    bool held, pressed, released;
  };
  // As with keys, the rows build on each other. The last one releases a pointer that is already
  // up, which must not count as a release.
  const Frame frames[] = {
      {{true}, true, true, false},
      {{}, true, false, false},
      {{false}, false, false, true},
      {{true, false}, false, true, true},  // a tap between two frames
      {{false}, false, false, false},
  };
  TestWorld t;
  auto& input = t->input();
  int i = 0;
  for (auto& f : frames) {
    SCOPED_TRACE(i++);
    for (bool down : f.before) input.pointerEvent(down, {12, 34});
    t.frames(1);
    EXPECT_EQ(input.pointerHeld(), f.held);
    EXPECT_EQ(input.pointerPressed(), f.pressed);
    EXPECT_EQ(input.pointerReleased(), f.released);
  }
  EXPECT_EQ(input.pointerPosition(), (engine::Vec2{12, 34}));
}
