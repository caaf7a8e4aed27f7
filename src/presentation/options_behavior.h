#pragma once
// The title's options panel: music and sound effects on or off, each button showing "ON" or
// "OFF". The two flags live in "HeroVariables" only, so every launch starts with both on.
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class HeroVariables;

class OptionsBehavior : public engine::Component {
 public:
  engine::Ref<engine::GameObject> variables;
  engine::Ref<engine::GameObject> optionsPannel;
  engine::Ref<engine::GameObject> soundBtnText;
  engine::Ref<engine::GameObject> fxBtnText;

  static void describe(engine::Describe<OptionsBehavior>& d);
  void awake() override;

  void ToggleSound();
  void ToggleFx();
  void HideOptions();

 private:
  HeroVariables* heroVariables();
};

}  // namespace game
