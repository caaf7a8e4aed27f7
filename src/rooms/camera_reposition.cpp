/*
 * Sets the camera's position again every frame, which overrides whatever moved it in between.
 */
#include "rooms/camera_reposition.h"

#include "game/known_objects.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace game {

void CameraReposition::describe(engine::Describe<CameraReposition>& d) {
  d.field("camera", &CameraReposition::camera);
}

void CameraReposition::start() { camera = world().find(objects::kMainCamera); }

void CameraReposition::update() {
  // The camera is left alone in a frame that had to look it up.
  if (!objects::lookedUpNow(camera, world(), objects::kMainCamera)) camera->setPosition({0, 0, -10});
}

}  // namespace game
