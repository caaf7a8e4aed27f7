#pragma once
// Continues the saved game as soon as its scene starts, through the title menu's manager.
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class LoadSavedGame : public engine::Component {
 public:
  engine::Ref<engine::GameObject> manager;

  static void describe(engine::Describe<LoadSavedGame>& d);
  void start() override;
};

}  // namespace game
