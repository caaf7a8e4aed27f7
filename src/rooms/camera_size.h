#pragma once
// The fixed view size, worked out once and handed to every later scene's camera through the
// holder object "CameraSize".
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

// On the holder "CameraSize": the camera's half view height, once known.
class CameraSize : public engine::Component {
 public:
  float size = 0;
  bool setSize = false;

  static void describe(engine::Describe<CameraSize>& d);
  void SetCameraSize(float newSize);
};

// On a scene's camera: takes the held size every frame while the holder has one.
class GetCameraSize : public engine::Component {
 public:
  engine::Ref<engine::GameObject> cameraSize;

  static void describe(engine::Describe<GetCameraSize>& d);
  void start() override;
  void update() override;

 private:
  void apply();
};

}  // namespace game
