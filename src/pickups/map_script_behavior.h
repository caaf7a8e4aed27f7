#pragma once
// The map screen on "mapGUI": once the map is found, "m" brings the map picture up and puts
// it away. It never opens during a boss fight or while the hero stands at a save terminal.
// Walking and the touch controls read `active`.
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class MapScriptBehavior : public engine::Component {
 public:
  engine::Ref<engine::GameObject> variables;
  engine::Ref<engine::GameObject> player;
  bool gameMap = false;
  bool active = false;
  engine::Ref<engine::GameObject> showMap;

  static void describe(engine::Describe<MapScriptBehavior>& d);
  void awake() override;
  void update() override;
};

// The map screen of the object (the room's "mapGUI") is up.
bool mapScreenActive(const engine::GameObject& mapGui);

}  // namespace game
