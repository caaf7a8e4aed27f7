#pragma once
// Spikes that slide out of their hiding place while the hero is inside the zone, and back
// when it leaves (children "Spikes", "StartPosition", "EndPosition").
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class SpikeReveal : public engine::Component {
 public:
  float speed = 100.0f;
  bool reveal = false;  // the hero is inside the zone
  engine::Ref<engine::GameObject> spike;
  engine::Ref<engine::GameObject> startPosition;
  engine::Ref<engine::GameObject> endPosition;

  static void describe(engine::Describe<SpikeReveal>& d);
  void awake() override;
  void fixedUpdate() override;
  void onTriggerEnter(engine::Collider2D& other) override;
  void onTriggerExit(engine::Collider2D& other) override;
};

}  // namespace game
