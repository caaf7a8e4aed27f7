#pragma once
// Real-time play in the window: one frame per display refresh (vsync, or paced by sleeping,
// never by spinning), each frame's time measured and clamped to the project's maximum for
// stalls; the physics keeps its fixed rate through the world's accumulator. While the window
// has lost focus the game stands still (no frames, no game time) unless it asked to run in the
// background, and it resumes without a jump in game time.
//
// The loop is one step per frame, so a host that owns the frame callback (a browser) can drive
// it; `playInWindow` is the desktop's driver. The clock is given, so tests run on a fake one.
#include <functional>

#include "platform/sdl/sdl_input.h"

namespace engine {

class World;
class SdlDevices;

struct RealTimeHooks {
  std::function<void()> beforeFrame;  // between frames, e.g. a script's due events
  std::function<bool()> finished;     // a run of a set length has had it
};

// Where the loop reads the time and how it waits: a steady clock in seconds.
struct LoopClock {
  std::function<double()> now;
  std::function<void(double seconds)> sleep;
};
// SDL's performance counter and SDL_Delay.
LoopClock sdlClock();

class RealTimeLoop {
 public:
  enum class State { Playing, StandingStill, Over };

  RealTimeLoop(World& world, SdlDevices& devices, LoopClock clock, RealTimeHooks hooks = {});

  // Takes the events that came, then runs one frame of the time since the last (clamped)
  // unless the game stands still. Over once the game quit, the window closed or `finished`
  // said so: the window goes and the sound stops at once, and nothing more is run.
  State step();
  // Sleeps the rest of the display period since the last frame began, when presenting has not
  // waited for the display already. For a host that does not pace the frames itself.
  void pace();

 private:
  bool take(const SDL_Event& event);  // false once the window was closed
  State end();
  void standStill();
  void carryOn();
  void toggleFullscreen();

  World& world_;
  SdlDevices& devices_;
  LoopClock clock_;
  RealTimeHooks hooks_;
  SdlInput input_;
  double period_;
  double frameStart_;
  bool standingStill_ = false;
  bool over_ = false;
};

// Plays until the game quits, the window is closed or `finished` says so; while the game
// stands still it sleeps in SDL until something happens.
void playInWindow(World& world, SdlDevices& devices, const RealTimeHooks& hooks = {});

// Frame times as the loop gives them: a stall counts as at most `maxFrameTime` seconds.
float clampedFrameTime(double measured, float maxFrameTime);
// What is left to sleep of a display period of which `spent` seconds have gone. A vsync
// present has waited for the display already, unless the window is hidden and presenting
// returns at once (less than half a period spent): then, as without vsync, the rest is slept.
double restOfPeriod(double period, double spent, bool vsync);

}  // namespace engine
