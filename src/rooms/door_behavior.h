#pragma once
// The locked door of "scene_15" and "scene_19" (the object "Door"): it shows itself open once
// its story flag is set (`door01` there, `door02` here), and never closes again.
#include "platform/drawing/animator.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class HeroVariables;

class DoorBehavior : public engine::Component {
 public:
  engine::Ref<engine::GameObject> variables;
  bool opened = false;

  static void describe(engine::Describe<DoorBehavior>& d);
  void start() override;
  void update() override;

  // The touch door button of "scene_15".
  void mobileTrigger();

 private:
  // The flag of this room's door, or null in a room without one.
  bool* doorFlag(HeroVariables& hero) const;
  void showFlag();

  engine::Ref<engine::Animator> animator;
};

}  // namespace game
