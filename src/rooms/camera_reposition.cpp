#include "rooms/camera_reposition.h"

#include "platform/core/object.h"
#include "platform/core/world.h"

namespace game {

void CameraReposition::describe(engine::Describe<CameraReposition>& d) {
  d.field("camera", &CameraReposition::camera);
}

void CameraReposition::start() { camera = world().find("Main Camera"); }

void CameraReposition::update() {
  if (camera)
    camera->setPosition({0, 0, -10});
  else
    camera = world().find("Main Camera");
}

}  // namespace game
