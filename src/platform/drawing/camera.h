#pragma once
// The orthographic camera looking along z. The view is centred on its object; its height is
// twice `orthographicSize` world units and its width follows the native picture's aspect.
#include "platform/core/component.h"
#include "platform/core/fields.h"

namespace engine {

class World;

class Camera : public Component {
 public:
  bool orthographic = true;
  float orthographicSize = 72;  // half the view height, in world units
  Color backgroundColor{0, 0, 0, 1};

  static void describe(Describe<Camera>& d);

  // Height and width of the screen the camera draws to, in pixels. Headless runs draw to the
  // native picture.
  int pixelHeight() const;
  int pixelWidth() const;
};

// The first camera on an object tagged "MainCamera", else the camera of the object named
// "Main Camera"; null when there is neither.
Camera* mainCamera(World& world);

// Where the main camera looks: world units to screen pixels, y up in the world, down on screen.
struct CameraView {
  double centreX, centreY, pixelsPerUnit;
  int width, height;
  double screenX(double x) const { return (x - centreX) * pixelsPerUnit + width / 2.0; }
  double screenY(double y) const { return height / 2.0 - (y - centreY) * pixelsPerUnit; }
};

// The main camera's view of the native picture (the picture's centre at the origin without a
// camera); `background` receives its clear colour.
CameraView mainCameraView(World& world, Color* background = nullptr);

}  // namespace engine
