#pragma once
// Fixes the camera's view height to the native picture's height whatever the screen, and
// leaves the size on the "CameraSize" holder for later scenes.
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class PixelPerfectCamera : public engine::Component {
 public:
  engine::Ref<engine::GameObject> cameraSize;
  float pixelToUnits = 1;  // screen pixels per world unit
  float scale = 1;         // screen height / native height
  engine::Vec2 nativeResolution{160, 144};

  static void describe(engine::Describe<PixelPerfectCamera>& d);
  void awake() override;
};

}  // namespace game
