#pragma once
// Headless devices that keep the picture of every frame, for a screenshot at the end of a run.
#include "platform/headless/headless_devices.h"
#include "platform/drawing/picture.h"

namespace engine {

class PictureRecorder : public HeadlessDevices {
 public:
  using HeadlessDevices::HeadlessDevices;
  void draw(World& world) override { drawPicture(world, picture_); }
  const Picture& lastPicture() const { return picture_; }

 private:
  Picture picture_;
};

}  // namespace engine
