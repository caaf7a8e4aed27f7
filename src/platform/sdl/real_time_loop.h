#pragma once
// Real-time play in the window: one frame per display refresh (vsync, or paced by sleeping,
// never by spinning), each frame's time measured and clamped to the project's maximum for
// stalls; the physics keeps its fixed rate through the world's accumulator. While the window
// has lost focus the game stands still (no frames, no game time) unless it asked to run in the
// background, and it resumes without a jump in game time.
#include <functional>

namespace engine {

class World;
class SdlDevices;

struct RealTimeHooks {
  std::function<void()> beforeFrame;  // between frames, e.g. a script's due events
  std::function<bool()> finished;     // a run of a set length has had it
};

// Plays until the game quits, the window is closed or `finished` says so.
void playInWindow(World& world, SdlDevices& devices, const RealTimeHooks& hooks = {});

// Frame times as the loop gives them: a stall counts as at most `maxFrameTime` seconds.
float clampedFrameTime(double measured, float maxFrameTime);

}  // namespace engine
