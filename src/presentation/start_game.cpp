/*
 * Carries out the title's buttons: starting or continuing a game, the options panel, jumps to
 * fixed scenes and two web pages. New Game and Continue first let the hero variables prepare their
 * state, then share `manageScenes`, which chooses the way on from the `savedGame` flag found
 * there. Fades go through the `Fading` component of the fade canvas, and web addresses come from
 * the world's settings.
 */
#include "presentation/start_game.h"

#include "game/known_objects.h"
#include "hero/hero_variables.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/store/key_value_store.h"
#include "presentation/fade_to_next_scene.h"
#include "presentation/option_texts.h"
#include "rooms/fading.h"

namespace game {

void StartGame::describe(engine::Describe<StartGame>& d) {
  d.field("variables", &StartGame::variables);
  d.field("optionsPannel", &StartGame::optionsPannel);
  d.field("soundBtnText", &StartGame::soundBtnText);
  d.field("fxBtnText", &StartGame::fxBtnText);
  d.op("StartNewGame", &StartGame::StartNewGame);
  d.op("ContinueGame", &StartGame::ContinueGame);
  d.op("ShowOptions", &StartGame::ShowOptions);
  d.op("proceedToLVLOne", &StartGame::proceedToLVLOne);
  d.op("proceedToMain", &StartGame::proceedToMain);
  d.op("proceedToCredits", &StartGame::proceedToCredits);
  d.op("MoreGames", &StartGame::MoreGames);
  d.op("LikeUs", &StartGame::LikeUs);
}

void StartGame::awake() { variables = world().find(objects::kHeroVariables); }

HeroVariables* StartGame::heroVariables() {
  if (!variables) variables = world().find(objects::kHeroVariables);
  return variables ? variables->getComponent<HeroVariables>() : nullptr;
}

void StartGame::StartNewGame() {
  // Has to run before `manageScenes`, which reads `savedGame` from the same object. Without the
  // variables, the title's fade is taken.
  if (auto* v = heroVariables()) v->StartNewGame();
  manageScenes();
}

void StartGame::ContinueGame() {
  if (auto* v = heroVariables()) v->ContinueGame();
  manageScenes();
}

void StartGame::ShowOptions() { showOptionsPanel(optionsPannel, heroVariables(), soundBtnText, fxBtnText); }

// Unlike the way from the title, this fade does not show its panel first.
void StartGame::proceedToLVLOne() {
  auto* fading = objects::find<Fading>(world(), objects::kFadeCanvas);
  if (!fading) return;
  // The destination is set before the fade starts and replaces the name the canvas held.
  fading->nextLevelName = "scene_00";
  fadeToNextScene(*fading, false);
}

void StartGame::proceedToMain() { world().loadScene("scene_enter_double"); }

void StartGame::proceedToCredits() { world().loadScene("scene_credits_1"); }

void StartGame::MoreGames() { openSetting(kMoreGamesSetting); }

void StartGame::LikeUs() { openSetting(kLikeUsSetting); }

// A resume pending loads the saved room at once; otherwise the title's fade leads on.
void StartGame::manageScenes() {
  const auto* v = heroVariables();
  if (v && v->savedGame) {
    const std::string scene = world().store().getString("scene");
    // An empty scene name loads nothing, and the return below still keeps the title's fade from
    // starting.
    if (!scene.empty()) world().loadScene(scene);
    return;
  }
  auto* fading = objects::find<Fading>(world(), objects::kFadeCanvas);
  // The panel is required only on this path, because this fade shows it first.
  if (fading && fading->panel) fadeToNextScene(*fading, true);
}

void StartGame::openSetting(const char* setting) {
  const std::string url = world().settings().value(setting);
  // An unset address opens no page; the warning names the setting to fill in.
  if (url.empty()) {
    world().log().warning(std::string("no web address set under \"") + setting + "\"", gameObject().name());
    return;
  }
  world().openURL(url);
}

}  // namespace game
