/*
 * A holder keeps a view size with a flag, and GetCameraSize copies that size into its own camera
 * at start and on every update.
 */
#include "rooms/camera_size.h"

#include "game/known_objects.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/drawing/camera.h"

namespace game {

void CameraSize::describe(engine::Describe<CameraSize>& d) {
  d.field("size", &CameraSize::size);
  d.field("setSize", &CameraSize::setSize);
  d.op("SetCameraSize", &CameraSize::SetCameraSize);
}

// The flag tells a size that was given from the initial 0, which must not reach a camera.
void CameraSize::SetCameraSize(float newSize) {
  setSize = true;
  size = newSize;
}

void GetCameraSize::describe(engine::Describe<GetCameraSize>& d) {
  d.field("cameraSize", &GetCameraSize::cameraSize);
}

void GetCameraSize::start() { apply(); }
void GetCameraSize::update() { apply(); }

void GetCameraSize::apply() {
  // Looked up every time, so a holder that appears later is still used.
  cameraSize = world().find(objects::kCameraSize);
  auto* camera = getComponent<engine::Camera>();
  auto* holder = componentOf<CameraSize>(cameraSize);
  // A camera that is not orthographic keeps its own settings.
  if (camera && camera->orthographic && holder && holder->setSize) camera->orthographicSize = holder->size;
}

}  // namespace game
