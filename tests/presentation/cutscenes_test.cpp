#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/registry.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/ui_widgets.h"
#include "presentation/cutscene_manager.h"
#include "presentation/presentation_world.h"
#include "presentation/typing_dialog.h"
#include "rooms/fading.h"

namespace {

using nlohmann::json;
using presentation_test::Game;

// A flag of "HeroVariables" read by its name, as content and the dump know it.
bool flag(game::HeroVariables& hero, const std::string& name) {
  return hero.type()->table.findField(name)->dump(&hero).get<bool>();
}

struct RowCase {
  std::string room;
  int levelNum;
  std::vector<std::string> storedFlags;  // set in the store before the continue
  int roomID;                            // the exit last used
  bool shows;
  std::vector<std::string> seenFlags;    // set by its end (left clear when it does not show)
  bool seenAfterRelaunch = true;         // stored by a save
};

class CutsceneRows : public ::testing::TestWithParam<RowCase> {};

// Each room shows its cutscene under its condition, once: its end sets the row's flags, a
// later visit shows nothing, and neither does a visit after a save and a continue.
TEST_P(CutsceneRows, PlaysOnceUnderItsCondition) {
  const RowCase c = GetParam();
  Game g;
  for (const auto& key : c.storedFlags) g.store().setInt(key, 1);
  g.hero().ContinueGame();
  g.store().setInt("roomID", c.roomID);
  g.enterRoom(c.room, c.levelNum);
  g.t.frames(2);
  auto* manager = g.t->find("CutManager")->getComponent<game::CutsceneManager>();
  EXPECT_EQ(manager->showCutscene, c.shows);
  EXPECT_EQ(g.object("CutManager/Picture").activeSelf(), c.shows);
  EXPECT_EQ(g.object("CutManager/Dialog").activeSelf(), c.shows);
  if (!c.shows) {
    for (const auto& name : c.seenFlags) EXPECT_FALSE(flag(g.hero(), name)) << name;
    return;
  }

  manager->hideCutscene();
  for (const auto& name : c.seenFlags) EXPECT_TRUE(flag(g.hero(), name)) << name;
  g.t.frames(2);
  EXPECT_FALSE(manager->showCutscene);
  EXPECT_FALSE(g.object("CutManager/Picture").activeSelf());

  g.enterRoom(c.room, c.levelNum);
  g.t.frames(2);
  EXPECT_FALSE(g.t->find("CutManager")->getComponent<game::CutsceneManager>()->showCutscene) << "second visit";

  g.hero().savePosition(c.room);
  g.launch();
  g.hero().ContinueGame();
  g.store().setInt("roomID", c.roomID);
  g.enterRoom(c.room, c.levelNum);
  g.t.frames(2);
  EXPECT_EQ(g.t->find("CutManager")->getComponent<game::CutsceneManager>()->showCutscene, !c.seenAfterRelaunch)
      << "after a save and a continue";
}

INSTANTIATE_TEST_SUITE_P(
    Presentation, CutsceneRows,
    ::testing::Values(RowCase{"scene_02", 2, {}, 0, true, {"cutscene01"}},
                      RowCase{"scene_04", 4, {}, 0, true, {"cutscene02"}},
                      RowCase{"scene_06", 6, {}, 0, true, {"cutscene03"}},
                      RowCase{"scene_07", 7, {}, 0, true, {"cutscene04"}},
                      RowCase{"scene_10", 10, {}, 0, true, {"cutscene05"}},
                      RowCase{"scene_13", 13, {}, 0, true, {"cutscene06"}},
                      RowCase{"scene_15", 15, {}, 12, true, {"cutscene07"}},
                      RowCase{"scene_15", 15, {}, 13, false, {"cutscene07"}},
                      RowCase{"scene_15", 15, {"door01"}, 12, false, {"cutscene07"}},
                      RowCase{"scene_18", 18, {}, 0, true, {"cutscene14"}},
                      RowCase{"scene_24", 24, {}, 0, true, {"cutscene08"}},
                      RowCase{"scene_37", 37, {}, 0, true, {"cutscene09"}},
                      RowCase{"scene_39", 39, {}, 0, true, {"cutscene10", "oceanView"}},
                      RowCase{"scene_38", 38, {}, 0, false, {"cutscene11"}},
                      RowCase{"scene_38", 38, {"oceanView"}, 0, true, {"cutscene11"}},
                      RowCase{"scene_40", 40, {}, 0, true, {"cutscene12"}},
                      RowCase{"scene_40", 40, {"wallSlide"}, 0, false, {"cutscene12"}},
                      RowCase{"scene_46", 46, {}, 0, true, {"cutscene13"}},
                      RowCase{"scene_51", 51, {}, 0, true, {"cutscene15"}},
                      RowCase{"scene_59", 59, {}, 0, true, {"cutscene16"}},
                      // The final cutscene's flag is never stored: after a relaunch it shows again.
                      RowCase{"scene_fin", 70, {}, 0, true, {"cutscene_fin"}, false},
                      RowCase{"scene_05", 5, {}, 0, false, {}}));

// Frames of exactly one typing tick (two physics steps each).
constexpr float kTick = 0.04f;

struct Dialog {
  Game g;
  game::CutsceneBehavior* dialog = nullptr;

  explicit Dialog(const std::vector<std::string>& pages) {
    g.enterRoom("scene_02", 2, pages);
    g.t.frames(1, kTick);  // the manager shows the dialog; it starts typing in the next frame
    dialog = g.object("CutManager/Dialog").getComponent<game::CutsceneBehavior>();
  }
  std::string text() { return g.object("CutManager/Dialog/Text").getComponent<engine::Text>()->text; }
  bool arrowShown() { return g.object("CutManager/Dialog/Arrow").activeSelf(); }
  float heroSpeed() { return g.t->find("Player")->getComponent<engine::Rigidbody2D>()->velocity().x; }
  void space() {
    g.t.press("space");
    g.t.frames(1, kTick);
    g.t.release("space");
  }
};

// After a second's pause one more character shows every tick; the marker is a line break from
// the first character on, and the arrow shows once the page is whole.
TEST(CutsceneDialog, TypesOneCharacterPerTickAfterASecond) {
  Dialog d({"NEWLINEHi", "Bye"});
  d.g.t.frames(24, kTick);
  EXPECT_EQ(d.dialog->charIndex, 0) << "nothing typed within the first second";
  ASSERT_TRUE(d.g.t.until([&] { return d.dialog->charIndex == 1; }, 5, kTick));
  EXPECT_EQ(d.text(), "");
  const std::string page = "\nHi";
  for (std::size_t shown = 1; shown <= page.size(); ++shown) {
    d.g.t.frames(1, kTick);
    EXPECT_EQ(d.text(), page.substr(0, shown));
    EXPECT_EQ(d.arrowShown(), shown == page.size());
  }
  d.g.t.frames(3, kTick);
  EXPECT_EQ(d.text(), page) << "a whole page stays";
}

// Space completes a page being typed, turns a complete one, and after the last page ends the
// cutscene; the hero stands still until then.
TEST(CutsceneDialog, SpaceCompletesTurnsAndEndsWhileTheHeroIsHeld) {
  Dialog d({"A long first page", "Two"});
  d.g.t.press("right");
  d.g.t.frames(30, kTick);
  ASSERT_GT(d.dialog->charIndex, 0);
  ASSERT_LT(d.dialog->charIndex, 17);
  EXPECT_EQ(d.heroSpeed(), 0) << "held during the cutscene";

  d.space();
  d.g.t.frames(1, kTick);
  EXPECT_EQ(d.text(), "A long first page") << "completed at the next tick";
  EXPECT_TRUE(d.arrowShown());

  d.space();
  EXPECT_EQ(d.dialog->stringIndex, 1);
  EXPECT_EQ(d.text(), "") << "the new page starts empty";
  d.g.t.frames(6, kTick);
  EXPECT_EQ(d.text(), "Two");
  EXPECT_EQ(d.heroSpeed(), 0);

  d.space();
  EXPECT_FALSE(d.g.t->find("CutManager")->getComponent<game::CutsceneManager>()->showCutscene);
  EXPECT_FALSE(d.g.object("CutManager/Dialog").activeSelf());
  EXPECT_TRUE(d.g.hero().cutscene01);
  d.g.t.frames(2, kTick);
  EXPECT_EQ(d.heroSpeed(), 60) << "free again";
}

// A touch advances like a key; a key and a touch in one frame advance twice.
TEST(CutsceneDialog, TouchAdvancesAndCountsBesideAKey) {
  Dialog d({"First", "Second", "Third"});
  d.g.t.frames(40, kTick);
  d.dialog->TouchedScreen();
  d.g.t.frames(1, kTick);
  EXPECT_EQ(d.dialog->stringIndex, 1);
  d.dialog->charIndex = 6;  // "Second" typed out
  d.dialog->TouchedScreen();
  d.space();
  EXPECT_EQ(d.dialog->stringIndex, 2) << "turned by the key";
  EXPECT_EQ(d.text(), "Third") << "and completed by the touch";
}

// The introduction's last page fades out to the scene "NextScene" names; its later pages get
// their line breaks too.
TEST(IntroDialog, LastPageFadesToTheNextScene) {
  Game g;
  g.t.content().addScene("scene_after", {{"objects", json::array()}});
  json intro = {{"name", "Intro"},
                {"components",
                 {{{"type", "IntroDialog"},
                   {"fields", {{"textarea", "Intro/Text"}, {"strings", {"One", "TwoNEWLINEtwo"}}, {"arrow", "Intro/Arrow"}}}}}},
                {"children", {{{"name", "Text"}, {"components", {{{"type", "Text"}}}}}, testing_support::child("Arrow")}}};
  json fade = {{"name", "FadeCanvas"},
               {"components", {{{"type", "Fading"}, {"fields", {{"panel", "FadeCanvas/Panel"}}}}}},
               {"children", {{{"name", "Panel"}, {"components", {{{"type", "CanvasGroup"}, {"fields", {{"alpha", 0}}}}}}}}}};
  json next = {{"name", "NextScene"}, {"components", {{{"type", "NextSceneBehavior"}, {"fields", {{"next_scene", "scene_after"}}}}}}};
  g.t.loadScene("scene_intro", {{"objects", {intro, fade, next}}});
  auto text = [&] { return g.t->find("Intro")->findChild("Text")->getComponent<engine::Text>()->text; };
  auto space = [&] {
    g.t.press("space");
    g.t.frames(1, kTick);
    g.t.release("space");
  };
  g.t.frames(40, kTick);
  EXPECT_EQ(text(), "One");
  space();
  g.t.frames(12, kTick);
  EXPECT_EQ(text(), "Two\ntwo");
  space();
  EXPECT_EQ(g.t->sceneName(), "scene_intro");
  EXPECT_TRUE(g.t->find("FadeCanvas")->findChild("Panel")->activeSelf());
  EXPECT_EQ(g.t->find("FadeCanvas")->getComponent<game::Fading>()->nextLevelName, "scene_after");
  EXPECT_TRUE(g.t.until([&] { return g.t->sceneName() == "scene_after"; }, 40, kTick));
}

}  // namespace
