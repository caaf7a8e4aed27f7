#pragma once
// Headless devices that keep the picture of every frame, for a screenshot at the end of a run.
#include "platform/headless/headless_devices.h"
#include "platform/drawing/debug_overlay.h"
#include "platform/drawing/picture.h"

namespace engine {

class PictureRecorder : public HeadlessDevices {
 public:
  explicit PictureRecorder(bool debugOverlay = false, std::unique_ptr<VideoDevice> video = std::make_unique<HeadlessVideo>())
      : HeadlessDevices(std::move(video)), debugOverlay_(debugOverlay) {}
  void draw(World& world) override {
    drawPicture(world, picture_);
    if (debugOverlay_) drawDebugOverlay(world, picture_);
  }
  const Picture& lastPicture() const { return picture_; }

 private:
  Picture picture_;
  bool debugOverlay_;
};

}  // namespace engine
