#pragma once
// An older map switch kept for the rooms that still carry it: it finds the game state and
// does nothing else.
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class ShowHideMap : public engine::Component {
 public:
  engine::Ref<engine::GameObject> variables;
  bool gameMap = false;
  bool active = false;

  static void describe(engine::Describe<ShowHideMap>& d);
  void start() override;
  void update() override;
};

}  // namespace game
