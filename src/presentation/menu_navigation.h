#pragma once
// Menus played by keyboard or gamepad: Up and Down (the d-pad) choose among `buttons`, Return,
// Space or the jump key (the gamepad's south button) presses the chosen one, and `marker` sits
// beside it.
// The pointer keeps pressing buttons directly. While an object of `blockedBy` is in play (an
// options panel over the title) the menu waits; the frame it comes free or into play, its keys
// belong to whatever freed it, so one press never works two menus.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class Button;
class GameObject;
}

namespace game {

class MenuNavigation : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Button>> buttons;
  engine::Ref<engine::GameObject> marker;
  engine::Vec2 markerOffset{-10, 4};  // from the chosen button's top left corner
  std::vector<engine::Ref<engine::GameObject>> blockedBy;

  static void describe(engine::Describe<MenuNavigation>& d);
  void onEnable() override;
  void update() override;

 private:
  int selected = 0;
  bool waiting = true;

  bool blocked() const;
  bool selectable(int index) const;
  void move(int step);
  void placeMarker();
};

}  // namespace game
