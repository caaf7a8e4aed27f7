#include "rooms/pixel_perfect_camera.h"

#include "game/known_objects.h"
#include "platform/core/object.h"
#include "platform/drawing/camera.h"
#include "rooms/camera_size.h"

namespace game {

void PixelPerfectCamera::describe(engine::Describe<PixelPerfectCamera>& d) {
  d.field("cameraSize", &PixelPerfectCamera::cameraSize);
  d.field("pixelToUnits", &PixelPerfectCamera::pixelToUnits);
  d.field("scale", &PixelPerfectCamera::scale);
  d.field("nativeResolution", &PixelPerfectCamera::nativeResolution);
}

void PixelPerfectCamera::awake() {
  auto* camera = getComponent<engine::Camera>();
  if (!camera || !camera->orthographic) return;
  const float screenHeight = static_cast<float>(camera->pixelHeight());
  // A zero-height screen (or native height) would give a size of NaN, and the holder would
  // hand it to every later scene: keep the camera as it is instead.
  if (!(screenHeight > 0) || !(nativeResolution.y > 0)) return;
  constexpr float kBasePixelsPerUnit = 1;
  scale = screenHeight / nativeResolution.y;
  pixelToUnits = kBasePixelsPerUnit * scale;
  camera->orthographicSize = screenHeight * 0.5f / pixelToUnits;
  if (auto* holder = componentOf<CameraSize>(cameraSize))
    holder->SetCameraSize(camera->orthographicSize);
}

}  // namespace game
