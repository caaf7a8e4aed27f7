#pragma once
// Pins "Main Camera" at the origin, for scenes that do not scroll.
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class CameraReposition : public engine::Component {
 public:
  engine::Ref<engine::GameObject> camera;

  static void describe(engine::Describe<CameraReposition>& d);
  void start() override;
  void update() override;
};

}  // namespace game
