#pragma once
// The gate that opens once the first trigger is raised: a second later it slides toward its
// open position, and five seconds after that the hero is sent back to the previous room.
#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class BlockTrigger : public engine::Component {
 public:
  static constexpr float kOpenDelay = 1.0f;
  static constexpr float kReturnDelay = 5.0f;  // after the gate starts sliding
  static constexpr float kSlideSpeed = 16.0f;

  std::string previousScene;
  std::int32_t currentLevelNum = 0;
  engine::Ref<engine::GameObject> variables;
  engine::Ref<engine::GameObject> target;

  static void describe(engine::Describe<BlockTrigger>& d);
  void start() override;
  void update() override;

 private:
  bool triggerRaised() const;
  engine::Sequence OpenGate();
  engine::Sequence goWhereYouCameFrom();

  bool open = false;
};

}  // namespace game
