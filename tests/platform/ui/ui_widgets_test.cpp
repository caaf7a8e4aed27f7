/*
 * Sends pointer events and direct calls to buttons, canvas groups and rectangles in a small test
 * world and checks what reaches the receiver. UiFixture builds a panel with one button whose press
 * and release actions point at a Pad, which just records the calls. tap() hands an event to the
 * input and then steps one frame, in which the button reacts to it. The last test builds a similar
 * tree from scene JSON, where receivers and operations are given as text.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/ui/ui_widgets.h"
#include "support/test_world.h"

namespace {

using engine::Button;
using engine::CanvasGroup;
using engine::UiRect;
using engine::Vec2;

// Stands for a touch-control component with press and release handlers.
struct Pad : engine::Component {
  int presses = 0, releases = 0;
  std::string last;
  static void describe(engine::Describe<Pad>& d) {
    d.op("moveLeft", &Pad::moveLeft);
    d.op("moveLeftRelease", &Pad::moveLeftRelease);
    d.op("say", &Pad::say);
  }
  void moveLeft() { ++presses; }
  void moveLeftRelease() { ++releases; }
  void say(std::string text) { last = std::move(text); }
};

// Members are initialised in the order written, so t must come first: the objects and components
// that the references below it name are made in it.
struct UiFixture : ::testing::Test {
  testing_support::TestWorld t{{}, [](engine::Registry& r) { r.add<Pad>("Pad"); }};
  engine::GameObject& gui = t->createObject("MobileGUI");
  Pad& pad = gui.addComponent<Pad>();
  CanvasGroup& group = gui.addComponent<CanvasGroup>();
  engine::GameObject& left = t->createObject("Left", &gui);
  Button& button = left.addComponent<Button>();

  UiFixture() {
    gui.addComponent<engine::Canvas>();
    auto& panel = gui.addComponent<UiRect>();
    panel.position = {0, 100};
    panel.size = {160, 44};
    auto& rect = left.addComponent<UiRect>();
    rect.position = {10, 4};
    rect.size = {30, 20};  // on screen: x 10..40, y 104..124
    button.onPress = {{engine::Ref<engine::Component>(&pad), "moveLeft", ""}};
    button.onRelease = {{engine::Ref<engine::Component>(&pad), "moveLeftRelease", ""}};
    t.frames(1);
  }
  void tap(Vec2 at, bool down) {
    t->input().pointerEvent(down, at);
    t.frames(1);
  }
};

TEST_F(UiFixture, CanvasGroupAlphaIsHeldWithinZeroToOne) {
  struct Case {
    float set, held;
  } cases[] = {{0.5f, 0.5f}, {1.2f, 1}, {-0.1f, 0}, {1, 1}};
  for (auto& c : cases) {
    group.setAlpha(c.set);
    EXPECT_EQ(group.alpha(), c.held) << c.set;
  }
  // The fade's end test: stepping past 1 lands exactly on 1.
  group.setAlpha(0.99f);
  // 0.99 + 1/60 is about 1.0067, so without the clamp the value would overshoot and the exact
  // comparison below would fail.
  group.setAlpha(group.alpha() + 1.0f / 60);
  EXPECT_EQ(group.alpha(), 1.0f);
}

TEST_F(UiFixture, PressInsideTheButtonCallsItsOperationsWhileItsGroupIsVisibleAndInteractable) {
  // The button covers x 10 to 40 and y 104 to 124 without the far edges, so (39, 123) hits while y
  // 124 already misses. A group at alpha 0.1 still takes presses; at 0 it does not.
  struct Case {
    const char* what;
    Vec2 at;
    float alpha;
    bool interactable;
    bool buttonInteractable;
    bool calls;
  } cases[] = {
      {"inside", {11, 105}, 1, true, true, true},
      {"inside, faint", {39, 123}, 0.1f, true, true, true},
      {"left of it", {9, 105}, 1, true, true, false},
      {"below it", {20, 124}, 1, true, true, false},
      {"group hidden", {11, 105}, 0, true, true, false},
      {"group locked", {11, 105}, 1, false, true, false},
      {"button locked", {11, 105}, 1, true, false, false},
  };
  for (auto& c : cases) {
    pad.presses = pad.releases = 0;
    group.setAlpha(c.alpha);
    group.interactable = c.interactable;
    button.interactable = c.buttonInteractable;
    tap(c.at, true);
    EXPECT_EQ(pad.presses, c.calls ? 1 : 0) << c.what;
    EXPECT_EQ(button.held(), c.calls) << c.what;
    tap({150, 10}, false);  // released elsewhere: still the release of that press
    // A press that was refused must not produce a release either, hence 0 in those cases.
    EXPECT_EQ(pad.releases, c.calls ? 1 : 0) << c.what;
  }
}

TEST_F(UiFixture, ButtonHiddenWhileHeldForgetsThePress) {
  tap({20, 110}, true);
  ASSERT_TRUE(button.held());
  left.setActive(false);
  // This release comes while the button's object is inactive; showing the object again must
  // neither deliver it late nor leave the button held.
  tap({20, 110}, false);
  left.setActive(true);
  t.frames(1);
  EXPECT_EQ(pad.releases, 0);
  EXPECT_FALSE(button.held());
}

TEST_F(UiFixture, ActionsPassTheirArgumentAndMissingReceiversWarn) {
  // One good action, one with an unknown operation and one without a receiver. Two warnings mean
  // that a failed action does not keep the next from being tried.
  button.onPress = {{engine::Ref<engine::Component>(&pad), "say", "hello"},
                    {engine::Ref<engine::Component>(&pad), "nothingHere", ""},
                    {nullptr, "moveLeft", ""}};
  button.press();
  EXPECT_EQ(pad.last, "hello");
  EXPECT_EQ(pad.presses, 0);
  int warnings = 0;
  for (auto& line : t.log().lines())
    if (line.level == engine::LogLevel::Warning && line.object == "Left") ++warnings;
  EXPECT_EQ(warnings, 2);
}

TEST_F(UiFixture, RectanglesMeasureFromTheirAnchorInTheParent) {
  // Left starts at (10, 104) and measures 30 by 20, so anchor (1, 1) is its corner (40, 124), and
  // adding (-4, -2) gives (36, 122). The far corner is (40, 124) again, which contains() leaves
  // out.
  auto& corner = t->createObject("Corner", &left).addComponent<UiRect>();
  corner.anchor = {1, 1};
  corner.position = {-4, -2};
  corner.size = {4, 2};
  auto r = corner.screenRect();
  EXPECT_EQ(r.min, (Vec2{36, 122}));
  EXPECT_EQ(r.size, (Vec2{4, 2}));
  EXPECT_TRUE(r.contains({36, 122}));
  EXPECT_FALSE(r.contains({40, 124}));
}

// Written as content: the group's alpha is held on creation, the button's actions name their
// receiver by path and type.
TEST(UiContent, ButtonBoundInContentCallsItsReceiver) {
  testing_support::TestWorld t{{}, [](engine::Registry& r) { r.add<Pad>("Pad"); }};
  t.loadScene("room", nlohmann::json::parse(R"({"objects": [
    {"name": "MobileGUI", "components": [
        {"type": "Canvas"}, {"type": "Pad"}, {"type": "CanvasGroup", "fields": {"alpha": 1.5}}],
     "children": [
       {"name": "Left", "components": [
          {"type": "UiRect", "fields": {"position": [0, 120], "size": [24, 24]}},
          {"type": "Button", "fields": {
             "onPress": [{"target": "MobileGUI:Pad", "operation": "moveLeft"}],
             "onRelease": [{"target": "MobileGUI:Pad", "operation": "say", "argument": "up"}]}}]}]}]})"));
  engine::GameObject* gui = t->find("MobileGUI");
  ASSERT_NE(gui, nullptr);
  EXPECT_EQ(gui->getComponent<CanvasGroup>()->alpha(), 1.0f);
  auto* pad = gui->getComponent<Pad>();
  t.frames(1);
  // MobileGUI has no UiRect here, so Left covers x 0 to 24 and y 120 to 144.
  t->input().pointerEvent(true, {5, 130});
  t.frames(1);
  t->input().pointerEvent(false, {5, 130});
  t.frames(1);
  EXPECT_EQ(pad->presses, 1);
  EXPECT_EQ(pad->last, "up");
}

}  // namespace
