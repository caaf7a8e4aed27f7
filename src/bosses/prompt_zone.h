#pragma once
// A sign-style prompt zone: while the hero stands in it, a prompt arrow and an on-screen
// button show; Up then holds the hero. What follows is wired to the button in the room; this
// component never lets the hero go.
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class PromptZone : public engine::Component {
 public:
  bool towardSign = false;  // the hero stands in the zone
  engine::Ref<engine::GameObject> Arrow;
  engine::Ref<engine::GameObject> triggButton;
  engine::Ref<engine::GameObject> player;
  bool cantShoot = false;  // set while the hero is in the zone; nothing else reads it
  engine::Ref<engine::GameObject> variables;

  static void describe(engine::Describe<PromptZone>& d);
  void update() override;
  void onTriggerEnter(engine::Collider2D& other) override;
  void onTriggerExit(engine::Collider2D& other) override;

 private:
  void show(bool shown);
};

}  // namespace game
