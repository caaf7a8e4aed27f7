#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "platform/ui/ui_widgets.h"
#include "presentation/options_behavior.h"
#include "presentation/presentation_world.h"
#include "presentation/proceed_to_main.h"
#include "presentation/start_game.h"
#include "rooms/fading.h"

namespace {

using nlohmann::json;
using presentation_test::Game;

json textObject(const std::string& name) {
  return {{"name", name}, {"components", {{{"type", "Text"}, {"fields", {{"text", "?"}}}}}}};
}

// The title: its fade (panel hidden) leads to scene_00; the menu and the options panel share
// the two option texts.
json titleScene(bool withPanel = true) {
  json fade = {{"name", "FadeCanvas"},
               {"components", {{{"type", "Fading"}, {"fields", {{"nextLevelName", "scene_00"}}}}}}};
  if (withPanel) {
    fade["components"][0]["fields"]["panel"] = "FadeCanvas/Panel";
    fade["children"] = {{{"name", "Panel"}, {"components", {{{"type", "CanvasGroup"}, {"fields", {{"alpha", 0}}}}}}}};
  }
  const json shared = {{"optionsPannel", "Options"}, {"soundBtnText", "Options/Sound"}, {"fxBtnText", "Options/Fx"}};
  json menu = {{"name", "Menu"}, {"components", {{{"type", "StartGame"}, {"fields", shared}}}}};
  json options = {{"name", "Options"},
                  {"active", false},
                  {"components", {{{"type", "OptionsBehavior"}, {"fields", shared}}}},
                  {"children", {textObject("Sound"), textObject("Fx")}}};
  return {{"objects", {presentation_test::levelDetails("scene_enter"), fade, menu, options}}};
}

struct Title {
  Game g;
  explicit Title(bool withPanel = true) {
    for (const char* room : {"scene_00", "scene_05", "scene_enter_double", "scene_credits_1"})
      g.t.content().addScene(room, {{"objects", json::array()}});
    g.t.loadScene("scene_enter", titleScene(withPanel));
    g.t.frames(2);  // the title's own reveal hides the panel
  }
  game::StartGame& menu() { return *g.t->find("Menu")->getComponent<game::StartGame>(); }
  game::OptionsBehavior& options() { return *g.object("Options").getComponent<game::OptionsBehavior>(); }
  std::string text(const std::string& path) { return g.object(path).getComponent<engine::Text>()->text; }
  bool panelShown() { return g.object("FadeCanvas/Panel").activeSelf(); }
  void saveIn(const std::string& room) {
    g.hero().savePosition(room);
    g.hero().doubleJump = true;
    g.hero().savePosition(room);
  }
};

// New Game wipes the save and fades into scene_00; Continue loads the saved room at once
// without a fade, or fades like New Game when there is no save (keeping what is stored).
TEST(TitleMenu, NewGameAndContinueChooseBetweenTheSavedRoomAndTheFade) {
  const struct {
    const char* name;
    bool saved;
    bool newGame;
    const char* scene;  // where the game is a frame later
    bool fades;
  } cases[] = {
      {"new game after a save", true, true, "scene_enter", true},
      {"continue after a save", true, false, "scene_05", false},
      {"continue, fresh install", false, false, "scene_enter", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Title title;
    if (c.saved) title.saveIn("scene_05");
    if (c.newGame)
      title.menu().StartNewGame();
    else
      title.menu().ContinueGame();
    title.g.t.frames(1);
    EXPECT_EQ(title.g.t->sceneName(), c.scene);
    if (!c.fades) {
      EXPECT_TRUE(title.g.hero().doubleJump) << "progress rebuilt from the store";
      continue;
    }
    EXPECT_TRUE(title.panelShown());
    EXPECT_EQ(title.g.store().getInt("savedGame"), 0) << "no save left to resume";
    EXPECT_FALSE(title.g.hero().doubleJump);
    EXPECT_TRUE(title.g.t.until([&] { return title.g.t->sceneName() == "scene_00"; }, 90));
  }
}

// New Game in the title's first second, while its own reveal still clears the screen, darkens
// from where the reveal got to and loads the next scene (the two fades would otherwise cancel
// out frame by frame and leave the title half dark).
TEST(TitleMenu, NewGameDuringTheTitlesRevealStillFades) {
  Game g;
  g.t.content().addScene("scene_00", {{"objects", json::array()}});
  json scene = titleScene();
  scene["objects"][1]["children"][0]["components"][0]["fields"]["alpha"] = 1;
  g.t.loadScene("scene_enter", scene);
  g.t.seconds(0.3);
  g.t->find("Menu")->getComponent<game::StartGame>()->StartNewGame();
  EXPECT_TRUE(g.t.until([&] { return g.t->sceneName() == "scene_00"; }, 60));
}

// After New Game has wiped a save, Continue fades like New Game.
TEST(TitleMenu, ContinueAfterANewGameFades) {
  Title title;
  title.saveIn("scene_05");
  title.g.hero().StartNewGame();
  title.menu().ContinueGame();
  title.g.t.frames(1);
  EXPECT_EQ(title.g.t->sceneName(), "scene_enter");
  EXPECT_TRUE(title.panelShown());
}

// A title without a fade panel, or a save without a room, leaves the player on the title.
TEST(TitleMenu, NothingHappensWithoutAPanelOrASavedRoom) {
  {
    Title title(false);
    title.menu().StartNewGame();
    title.g.t.frames(90);
    EXPECT_EQ(title.g.t->sceneName(), "scene_enter");
  }
  {
    Title title;
    title.g.store().setInt("savedGame", 1);
    title.menu().ContinueGame();
    title.g.t.frames(90);
    EXPECT_EQ(title.g.t->sceneName(), "scene_enter");
    EXPECT_FALSE(title.panelShown());
  }
}

// The other buttons: the way into the first room fades without showing the panel; the main
// menu and the credits load at once.
TEST(TitleMenu, OtherWaysOutOfTheTitle) {
  {
    Title title;
    title.g.t->find("FadeCanvas")->getComponent<game::Fading>()->nextLevelName = "scene_05";
    title.menu().proceedToLVLOne();
    title.g.t.frames(1);
    EXPECT_FALSE(title.panelShown());
    EXPECT_EQ(title.g.t->find("FadeCanvas")->getComponent<game::Fading>()->nextLevelName, "scene_00");
    EXPECT_TRUE(title.g.t.until([&] { return title.g.t->sceneName() == "scene_00"; }, 90));
  }
  for (auto [operation, scene] : {std::pair{&game::StartGame::proceedToMain, "scene_enter_double"},
                                  std::pair{&game::StartGame::proceedToCredits, "scene_credits_1"}}) {
    Title title;
    (title.menu().*operation)();
    title.g.t.frames(1);
    EXPECT_EQ(title.g.t->sceneName(), scene);
  }
}

// The options show the flags as "ON" or "OFF"; each toggle flips its flag and its text.
TEST(TitleMenu, OptionsShowAndToggleTheirStates) {
  Title title;
  title.menu().ShowOptions();
  EXPECT_TRUE(title.g.object("Options").activeSelf());
  EXPECT_EQ(title.text("Options/Sound"), "ON");
  EXPECT_EQ(title.text("Options/Fx"), "ON");

  title.options().ToggleSound();
  EXPECT_FALSE(title.g.hero().soundActive);
  EXPECT_EQ(title.text("Options/Sound"), "OFF");
  title.options().ToggleFx();
  EXPECT_FALSE(title.g.hero().fxActive);
  EXPECT_EQ(title.text("Options/Fx"), "OFF");
  title.options().HideOptions();
  EXPECT_FALSE(title.g.object("Options").activeSelf());
  title.menu().ShowOptions();
  EXPECT_EQ(title.text("Options/Sound"), "OFF") << "shown as they are";

  title.options().ToggleSound();
  EXPECT_TRUE(title.g.hero().soundActive);
  EXPECT_EQ(title.text("Options/Sound"), "ON");

  title.g.launch();
  EXPECT_TRUE(title.g.hero().soundActive && title.g.hero().fxActive) << "every launch starts with both on";
}

// The sponsor's pages are settings; one that is not set is reported and nothing opens.
TEST(TitleMenu, SponsorPagesOpenTheirSettings) {
  Title title;
  title.g.t.settings().values[game::StartGame::kMoreGamesSetting] = "https://sponsor.example/MoreGames";
  title.menu().MoreGames();
  title.menu().LikeUs();
  EXPECT_EQ(title.g.t.devices().openedURLs, std::vector<std::string>{"https://sponsor.example/MoreGames"});
  const auto& lines = title.g.t.log().lines();
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const engine::LogLine& l) {
    return l.level == engine::LogLevel::Warning && l.text.find("likeUsURL") != std::string::npos;
  }));
}

// The cast shows once the final cutscene has been seen.
TEST(TitleMenu, CastShowsAfterTheFinalCutscene) {
  Game g;
  g.t.loadScene("scene_credits_1", {{"objects", {{{"name", "Credits"},
                                                  {"components", {{{"type", "ProceedToMain"}, {"fields", {{"cast", "Credits/Cast"}}}}}},
                                                  {"children", {testing_support::child("Cast")}}}}}});
  g.t.frames(3);
  EXPECT_FALSE(g.object("Credits/Cast").activeSelf());
  g.hero().cutsceneFinal = true;
  g.t.frames(1);
  EXPECT_TRUE(g.object("Credits/Cast").activeSelf());
}

// The restart scene and a loading scene continue through the title menu they point at.
TEST(TitleMenu, RestartAndLoadingScenesContinueThroughTheMenu) {
  for (const char* type : {"restartFromLastSaved", "LoadSavedGane"}) {
    SCOPED_TRACE(type);
    Title title;
    title.saveIn("scene_05");
    const std::string field = std::string(type) == "LoadSavedGane" ? "manager" : "restartGame";
    json scene = titleScene();
    scene["objects"].push_back({{"name", "Restart"}, {"components", {{{"type", type}, {"fields", {{field, "Menu"}}}}}}});
    title.g.t.loadScene("Scene_enter_restart", scene);
    title.g.t.frames(2);
    EXPECT_EQ(title.g.t->sceneName(), "scene_05");
  }
}

}  // namespace
