#include "platform/drawing/camera.h"

#include "platform/core/object.h"
#include "platform/core/world.h"

namespace engine {

void Camera::describe(Describe<Camera>& d) {
  d.field("orthographic", &Camera::orthographic);
  d.field("orthographicSize", &Camera::orthographicSize);
  d.field("backgroundColor", &Camera::backgroundColor);
}

int Camera::pixelHeight() const { return world().settings().nativeHeight; }
int Camera::pixelWidth() const { return world().settings().nativeWidth; }

Camera* mainCamera(World& world) {
  for (auto* o : world.findAllWithTag("MainCamera"))
    if (auto* c = o->getComponent<Camera>()) return c;
  auto* named = world.find("Main Camera");
  return named ? named->getComponent<Camera>() : nullptr;
}

}  // namespace engine
