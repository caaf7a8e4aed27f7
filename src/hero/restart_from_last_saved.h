#pragma once
// In the restart scene: continues from the last save through the title menu's StartGame on
// `restartGame`, which rebuilds the progress and loads the saved room.
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class RestartFromLastSaved : public engine::Component {
 public:
  engine::Ref<engine::GameObject> restartGame;

  static void describe(engine::Describe<RestartFromLastSaved>& d);
  void start() override;
};

}  // namespace game
