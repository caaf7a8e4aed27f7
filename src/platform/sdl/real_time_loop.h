#pragma once
// Real-time play in the window: one frame per display refresh (vsync, or paced by sleeping,
// never by spinning), each frame's time measured and clamped to the project's maximum for
// stalls; the physics keeps its fixed rate through the world's accumulator. While the window
// has lost focus the game stands still (no frames, no game time) unless it asked to run in the
// background, and it resumes without a jump in game time.
//
// A replay (an input script played in the window) instead gives every frame the fixed frame
// time of a headless run and paces the frames to real time on that beat, so the window plays
// exactly the frames of `--headless`; the player's own keys, pointer and gamepad are not
// passed to the game then, so they cannot change what is replayed.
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

  // `fixedFrameTime` above 0 makes the loop a replay at that frame time.
  RealTimeLoop(World& world, SdlDevices& devices, LoopClock clock, RealTimeHooks hooks = {},
               float fixedFrameTime = 0);

  // Takes the events that came, then runs one frame of the time since the last (clamped)
  // unless the game stands still. Over once the game quit, the window closed or `finished`
  // said so: the window goes and the sound stops at once, and nothing more is run.
  State step();
  // Sleeps the rest of the display period since the last frame began, when presenting has not
  // waited for the display already; a replay sleeps until its next frame is due. For a host
  // that does not pace the frames itself.
  void pace();

 private:
  bool take(const SDL_Event& event);  // false once the window was closed
  float nextFrameTime();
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
  float fixedFrameTime_;
  double frameStart_;  // a replay's: when the frame was due
  bool standingStill_ = false;
  bool over_ = false;
};

// Plays until the game quits, the window is closed or `finished` says so; while the game
// stands still it sleeps in SDL until something happens.
void playInWindow(World& world, SdlDevices& devices, const RealTimeHooks& hooks = {}, float fixedFrameTime = 0);

// Frame times as the loop gives them: a stall counts as at most `maxFrameTime` seconds.
float clampedFrameTime(double measured, float maxFrameTime);
// What is left to sleep of a display period of which `spent` seconds have gone. A vsync
// present has waited for the display already, unless the window is hidden and presenting
// returns at once (less than half a period spent): then, as without vsync, the rest is slept.
double restOfPeriod(double period, double spent, bool vsync);
// Whether an event is the player's input (keys, pointer, touches, gamepads), which a replay
// keeps from the game.
bool isPlayerInput(const SDL_Event& event);

}  // namespace engine
