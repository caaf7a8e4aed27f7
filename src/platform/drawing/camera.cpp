#include "platform/drawing/camera.h"

#include <cmath>

#include "platform/core/object.h"
#include "platform/core/world.h"

namespace engine {

void Camera::describe(Describe<Camera>& d) {
  d.field("orthographic", &Camera::orthographic);
  d.field("orthographicSize", &Camera::orthographicSize).range(0, 1e6);  // half the view height in world units
  d.field("backgroundColor", &Camera::backgroundColor);
}

int Camera::pixelHeight() const { return world().settings().nativeHeight; }
int Camera::pixelWidth() const { return world().settings().nativeWidth; }

Camera* mainCamera(World& world) {
  // The first tagged object nearly always holds it: the list of all is made only when not.
  if (auto* first = world.findWithTag("MainCamera"))
    if (auto* c = first->getComponent<Camera>()) return c;
  for (auto* o : world.findAllWithTag("MainCamera"))
    if (auto* c = o->getComponent<Camera>()) return c;
  auto* named = world.find("Main Camera");
  return named ? named->getComponent<Camera>() : nullptr;
}

CameraView mainCameraView(World& world, Color* background) {
  const Settings& settings = world.settings();
  CameraView view{settings.nativeWidth / 2.0, settings.nativeHeight / 2.0, 1, settings.nativeWidth, settings.nativeHeight};
  Color clear{0, 0, 0, 1};
  if (const Camera* camera = mainCamera(world)) {
    clear = camera->backgroundColor;
    if (camera->orthographicSize > 0) view.pixelsPerUnit = settings.nativeHeight / (2.0 * camera->orthographicSize);
    // On whole pixels, so sprites keep their shapes while the camera glides.
    const Vec3 at = camera->gameObject().position();
    view.centreX = std::round(at.x * view.pixelsPerUnit) / view.pixelsPerUnit;
    view.centreY = std::round(at.y * view.pixelsPerUnit) / view.pixelsPerUnit;
  }
  if (background) *background = clear;
  return view;
}

}  // namespace engine
