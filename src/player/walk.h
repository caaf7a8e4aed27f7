#pragma once
// Horizontal walking, with an optional run. The arrow keys (or the touch buttons) start the
// walk; its sign is always the facing direction.
#include "platform/core/ref.h"
#include "player/abstract_behaviour.h"

namespace engine {
class GameObject;
}

namespace game {

class Walk : public AbstractBehaviour {
 public:
  static constexpr std::size_t kRunButton = 2;

  float speed = 60.0f;
  float runMultiplier = 2.0f;
  bool running = false;
  bool mobileLeft = false;
  bool mobileRight = false;
  engine::Ref<engine::GameObject> mapGui;
  bool mapActive = false;
  engine::Ref<engine::GameObject> cutManager;
  bool holdOn = false;

  static void describe(engine::Describe<Walk>& d);
  void start() override;
  void fixedUpdate() override;
};

}  // namespace game
