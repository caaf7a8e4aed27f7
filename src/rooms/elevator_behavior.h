#pragma once
// An elevator car: once its terminal calls it, it carries the held hero to its stop and then
// leaves the room the way an exit does.
#include <cstdint>
#include <string>

#include "platform/drawing/animator.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class ElevatorBehavior : public engine::Component {
 public:
  static constexpr float kLoadDelay = 1.0f;  // about as long as the local fade takes to darken

  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::GameObject> pointA;
  std::int32_t currentLevelNum = 0;
  std::string levelName;
  bool canMove = false;

  static void describe(engine::Describe<ElevatorBehavior>& d);
  void start() override;
  void fixedUpdate() override;

  void moveElevator();

 private:
  engine::Sequence changeLevel();

  std::int32_t speed = 30;
  engine::Ref<engine::Animator> animator;
};

}  // namespace game
