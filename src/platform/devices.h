#pragma once
// The devices behind the engine's interfaces: drawing, sound, video, the host page and the
// desktop's web opener. Headless runs use recording stand-ins; the window uses SDL2.
#include <string>

namespace engine {

class World;
class AudioDevice;
class VideoDevice;
class PageBridge;

class Devices {
 public:
  virtual ~Devices() = default;
  // Draws the frame (step 7 of the frame); nothing in headless runs.
  virtual void draw(World& world) = 0;
  virtual AudioDevice& audio() = 0;
  virtual VideoDevice& video() = 0;
  virtual PageBridge& page() = 0;
  // Opens an http or https address in the desktop's browser; false when refused.
  virtual bool openURL(const std::string& url) = 0;
};

}  // namespace engine
