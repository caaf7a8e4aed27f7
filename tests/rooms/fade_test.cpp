#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "platform/drawing/animator.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/ui/ui_widgets.h"
#include "rooms/fading.h"
#include "rooms/local_fade_effect.h"
#include "rooms/logo_transition.h"
#include "support/test_world.h"

namespace {

using nlohmann::json;
using testing_support::TestWorld;

// A canvas named `name` with the fade component `type` (enabled or not) and a panel child.
json fadeCanvas(const std::string& name, const std::string& type, float alpha, bool enabled = true,
                bool active = true) {
  return {{"name", name},
          {"active", active},
          {"components",
           {{{"type", type}, {"enabled", enabled}, {"fields", {{"panel", name + "/Panel"}}}}}},
          {"children", {{{"name", "Panel"}, {"components", {{{"type", "CanvasGroup"}, {"fields", {{"alpha", alpha}}}}}}}}}};
}

engine::GameObject* objectNamed(TestWorld& t, const std::string& name) {
  for (auto* o : t->objects())
    if (o->name() == name) return o;
  return nullptr;
}

engine::GameObject& panelOf(TestWorld& t, const std::string& canvas) {
  return *objectNamed(t, canvas)->findChild("Panel");
}

engine::CanvasGroup& groupOf(TestWorld& t, const std::string& canvas) {
  return *panelOf(t, canvas).getComponent<engine::CanvasGroup>();
}

// Runs `call` inside one frame of `dt`, as game code would (after that frame's late calls).
void callInFrame(TestWorld& t, std::function<void()> call, float dt) {
  t->afterLateUpdate(std::move(call));
  t.frames(1, dt);
}

void addNextScene(TestWorld& t) { t.content().addScene("scene_next", {{"objects", json::array()}}); }

struct DarkenCase {
  float startAlpha;
  float dt;
  std::optional<int> loadFrame;  // frame whose end loads the scene; 0: the frame of the call
};

class FadeToBlack : public ::testing::TestWithParam<DarkenCase> {};

// The load comes on exactly the frame the alpha reaches 1, also on a panel nobody sees.
TEST_P(FadeToBlack, LoadsOnTheFrameTheAlphaReachesOne) {
  const DarkenCase c = GetParam();
  TestWorld t;
  addNextScene(t);
  t.loadScene("scene_title", {{"objects", {fadeCanvas("FadeCanvas", "Fading", 0)}}});
  t.frames(1, c.dt);  // the scene's own reveal finds nothing to clear and hides the panel
  ASSERT_FALSE(panelOf(t, "FadeCanvas").activeSelf());

  auto* fading = t->find("FadeCanvas")->getComponent<game::Fading>();
  fading->nextLevelName = "scene_next";
  groupOf(t, "FadeCanvas").setAlpha(c.startAlpha);
  callInFrame(t, [fading] { fading->FadeIn(); }, c.dt);

  std::optional<int> loadedAt;
  if (t->sceneName() == "scene_next") loadedAt = 0;
  for (int f = 1; f <= 12 && !loadedAt; ++f) {
    t.frames(1, c.dt);
    if (t->sceneName() == "scene_next") loadedAt = f;
  }
  EXPECT_EQ(loadedAt, c.loadFrame);
  const auto& lines = t.log().lines();
  const bool logged = std::any_of(lines.begin(), lines.end(), [](const engine::LogLine& l) {
    return l.text == "scene_next" && l.object == "FadeCanvas";
  });
  EXPECT_EQ(logged, c.loadFrame.has_value());
}

INSTANTIATE_TEST_SUITE_P(Fade, FadeToBlack,
                         ::testing::Values(DarkenCase{0.375f, 0.125f, 4},  // 0.5 at once, 1 on frame 4
                                           DarkenCase{0.0f, 1.5f, 0},         // one long frame does it all
                                           DarkenCase{1.0f, 0.125f, std::nullopt}));  // already dark

struct RevealCase {
  std::string type;
};

class FadeReveal : public ::testing::TestWithParam<RevealCase> {};

// Both fades clear their panel when the scene starts and then hide it.
TEST_P(FadeReveal, SceneStartClearsThePanelThenHidesIt) {
  TestWorld t;
  t.loadScene("scene_room", {{"objects", {fadeCanvas("Canvas", GetParam().type, 1)}}});
  panelOf(t, "Canvas").setActive(false);  // the start shows it again
  const float expected[] = {0.75f, 0.5f, 0.25f, 0.0f};
  for (float alpha : expected) {
    t.frames(1, 0.25f);
    EXPECT_EQ(groupOf(t, "Canvas").alpha(), alpha);
    EXPECT_TRUE(panelOf(t, "Canvas").activeSelf());
  }
  t.frames(1, 0.25f);
  EXPECT_FALSE(panelOf(t, "Canvas").activeSelf());
  EXPECT_EQ(t->runningSequences(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Fade, FadeReveal, ::testing::Values(RevealCase{"Fading"}, RevealCase{"LocalFadeEffect"}));

// A way out shows the hidden local panel and darkens it; it stays up and no scene is loaded.
TEST(FadeLocal, DarkeningShowsThePanelAndLeavesItOpaque) {
  TestWorld t;
  t.loadScene("scene_room", {{"objects", {fadeCanvas("LocalFadeCanvas", "LocalFadeEffect", 0)}}});
  t.frames(1, 0.25f);
  ASSERT_FALSE(panelOf(t, "LocalFadeCanvas").activeSelf());

  callInFrame(t, [&] { game::darkenLocalFade(t.world()); }, 0.25f);
  EXPECT_TRUE(panelOf(t, "LocalFadeCanvas").activeSelf());
  EXPECT_EQ(groupOf(t, "LocalFadeCanvas").alpha(), 0.25f);
  t.frames(3, 0.25f);
  EXPECT_EQ(groupOf(t, "LocalFadeCanvas").alpha(), 1.0f);
  t.frames(1, 0.25f);
  EXPECT_EQ(t->runningSequences(), 0u);
  EXPECT_TRUE(panelOf(t, "LocalFadeCanvas").activeSelf());
  EXPECT_EQ(groupOf(t, "LocalFadeCanvas").alpha(), 1.0f);
  EXPECT_EQ(t->sceneName(), "scene_room");
}

// An exit used while the room's own reveal still runs: both sequences work on one panel and
// cancel out until the scene load ends them.
TEST(FadeLocal, DarkeningDuringTheRevealHoldsTheAlpha) {
  TestWorld t;
  t.loadScene("scene_room", {{"objects", {fadeCanvas("LocalFadeCanvas", "LocalFadeEffect", 1)}}});
  t.frames(2, 0.125f);
  ASSERT_EQ(groupOf(t, "LocalFadeCanvas").alpha(), 0.75f);
  callInFrame(t, [&] { game::darkenLocalFade(t.world()); }, 0.125f);
  const float held = groupOf(t, "LocalFadeCanvas").alpha();
  for (int f = 0; f < 10; ++f) {
    t.frames(1, 0.125f);
    EXPECT_EQ(groupOf(t, "LocalFadeCanvas").alpha(), held);
  }
  EXPECT_EQ(t->runningSequences(), 2u);
}

// A starter scene: the canvas's own start is switched off, so any reveal comes from `starter`.
json starterScene(const std::string& starter, bool canvasActive) {
  return {{"objects",
           {fadeCanvas("FadeCanvas", "Fading", 1, /*enabled=*/false, canvasActive),
            {{"name", "Starter"}, {"components", {{{"type", starter}}}}}}}};
}

TEST(FadeStarters, FadeInRevealsAtItsStartAndLooksOnlyThen) {
  TestWorld t;
  t.loadScene("scene_story", starterScene("FadeIn", true));
  t.frames(1, 0.125f);
  EXPECT_EQ(groupOf(t, "FadeCanvas").alpha(), 0.875f);

  TestWorld late;
  late.loadScene("scene_story", starterScene("FadeIn", false));
  late.frames(3, 0.125f);
  objectNamed(late, "FadeCanvas")->setActive(true);
  late.frames(10, 0.125f);
  EXPECT_EQ(groupOf(late, "FadeCanvas").alpha(), 1.0f);
}

TEST(FadeStarters, FadeOutKeepsLookingAndRevealsOnce) {
  TestWorld t;
  t.loadScene("scene_story", starterScene("FadeOut", false));
  t.frames(5, 0.125f);
  objectNamed(t, "FadeCanvas")->setActive(true);
  t.frames(3, 0.125f);  // found, then two reveal steps
  EXPECT_EQ(groupOf(t, "FadeCanvas").alpha(), 0.75f);
  t.frames(10, 0.125f);
  ASSERT_FALSE(panelOf(t, "FadeCanvas").activeSelf());

  groupOf(t, "FadeCanvas").setAlpha(1);
  panelOf(t, "FadeCanvas").setActive(true);
  t.frames(5, 0.125f);
  EXPECT_EQ(groupOf(t, "FadeCanvas").alpha(), 1.0f);
}

// Five seconds in, Invoke starts the fade to black without showing the panel; the fade loads
// its next scene when opaque.
TEST(FadeSceneSwitch, InvokeFadesToTheNextSceneAfterFiveSeconds) {
  TestWorld t;
  addNextScene(t);
  json canvas = fadeCanvas("FadeCanvas", "Fading", 0);
  canvas["components"][0]["fields"]["nextLevelName"] = "scene_next";
  t.loadScene("scene_logo", {{"objects", {canvas, {{"name", "Timer"}, {"components", {{{"type", "Invoke"}}}}}}}});
  t.frames(40, 0.125f);  // up to 4.875 s
  EXPECT_EQ(groupOf(t, "FadeCanvas").alpha(), 0.0f);
  t.frames(1, 0.125f);  // 5 s: the first step
  EXPECT_EQ(groupOf(t, "FadeCanvas").alpha(), 0.125f);
  EXPECT_FALSE(panelOf(t, "FadeCanvas").activeSelf());
  t.frames(6, 0.125f);
  EXPECT_EQ(t->sceneName(), "scene_logo");
  t.frames(1, 0.125f);
  EXPECT_EQ(t->sceneName(), "scene_next");
}

// ProceedToLevel keeps the fade pointed at its level, and waits for a canvas that appears late.
TEST(FadeSceneSwitch, ProceedToLevelHoldsTheFadesNextScene) {
  TestWorld t;
  json canvas = fadeCanvas("FadeCanvas", "Fading", 0, true, /*active=*/false);
  canvas["components"][0]["fields"]["nextLevelName"] = "scene_enter";
  for (auto* next : {"scene_enter", "scene_00"}) t.content().addScene(next, {{"objects", json::array()}});
  t.loadScene("scene_title",
              {{"objects", {canvas, {{"name", "Menu"},
                                     {"components", {{{"type", "proceedToLvl"}, {"fields", {{"level", "scene_00"}}}}}}}}}});
  auto* fading = objectNamed(t, "FadeCanvas")->getComponent<game::Fading>();
  t.frames(3);
  objectNamed(t, "FadeCanvas")->setActive(true);
  t.frames(1);  // found this frame
  EXPECT_EQ(fading->nextLevelName, "scene_enter");
  t.frames(1);
  EXPECT_EQ(fading->nextLevelName, "scene_00");
  fading->nextLevelName = "scene_other";
  t.frames(1);
  EXPECT_EQ(fading->nextLevelName, "scene_00");
}

// The logo plays its transition 2 s in and every 10 s after; an event puts it back to idle.
TEST(FadeLogo, TransitionOnTimerBackToIdleByEvent) {
  TestWorld t;
  t.loadScene("scene_logo", {{"objects", {{{"name", "Logo"},
                                           {"components", {{{"type", "Animator"}}, {{"type", "LogoTransition"}}}}}}}});
  auto* animator = t->find("Logo")->getComponent<engine::Animator>();
  auto state = [&] { return animator->getInteger("animState"); };
  t.frames(15, 0.125f);  // 1.75 s
  EXPECT_EQ(state(), 0);
  t.frames(2, 0.125f);
  EXPECT_EQ(state(), 1);
  ASSERT_TRUE(engine::callOperation(*t->find("Logo")->getComponent<game::LogoTransition>(), "backToIdle"));
  t.frames(70, 0.125f);  // to 10.75 s
  EXPECT_EQ(state(), 0);
  t.frames(15, 0.125f);  // past 12 s
  EXPECT_EQ(state(), 1);
}

}  // namespace
