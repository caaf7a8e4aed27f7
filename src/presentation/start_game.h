#pragma once
// The title menu: New Game, Continue, Options, Credits and the sponsor's two web pages, each a
// public operation bound to a button. New Game and Continue without a save fade into the
// title's next scene; Continue with a save loads the saved room at once.
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class HeroVariables;

class StartGame : public engine::Component {
 public:
  engine::Ref<engine::GameObject> variables;
  engine::Ref<engine::GameObject> optionsPannel;
  engine::Ref<engine::GameObject> soundBtnText;
  engine::Ref<engine::GameObject> fxBtnText;

  static void describe(engine::Describe<StartGame>& d);
  void awake() override;

  void StartNewGame();
  void ContinueGame();
  void ShowOptions();
  void proceedToLVLOne();
  void proceedToMain();
  void proceedToCredits();
  void MoreGames();
  void LikeUs();

  // The settings of project.json that hold the sponsor's two addresses.
  static constexpr const char* kMoreGamesSetting = "moreGamesURL";
  static constexpr const char* kLikeUsSetting = "likeUsURL";

 private:
  HeroVariables* heroVariables();
  void manageScenes();
  void openSetting(const char* setting);
};

}  // namespace game
