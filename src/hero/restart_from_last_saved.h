#pragma once
// In the restart scene: continues from the last save through the title menu's StartGame on
// `restartGame`, which rebuilds the progress and loads the saved room.
#include "platform/component.h"
#include "platform/fields.h"
#include "platform/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class restartFromLastSaved : public engine::Component {
 public:
  engine::Ref<engine::GameObject> restartGame;

  static void describe(engine::Describe<restartFromLastSaved>& d);
  void start() override;
};

}  // namespace game
