#include "platform/sdl/real_time_loop.h"

#include <algorithm>

#include <SDL.h>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/sdl/sdl_devices.h"

namespace engine {

LoopClock sdlClock() {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  return {[frequency] { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency; },
          [](double seconds) { SDL_Delay(static_cast<Uint32>(seconds * 1000)); }};
}

float clampedFrameTime(double measured, float maxFrameTime) {
  return static_cast<float>(std::clamp(measured, 0.0, static_cast<double>(maxFrameTime)));
}

double restOfPeriod(double period, double spent, bool vsync) {
  if (vsync && spent >= period / 2) return 0;
  const double rest = period - spent;
  return rest > 0.001 ? rest : 0;  // below a millisecond, a sleep oversleeps by more
}

bool isPlayerInput(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION: return true;
    default: return false;
  }
}

RealTimeLoop::RealTimeLoop(World& world, SdlDevices& devices, LoopClock clock, RealTimeHooks hooks,
                           float fixedFrameTime)
    : world_(world),
      devices_(devices),
      clock_(std::move(clock)),
      hooks_(std::move(hooks)),
      input_(world),
      period_(1.0 / devices.window().refreshRate()),
      fixedFrameTime_(fixedFrameTime),
      frameStart_(clock_.now() - fixedFrameTime_) {}

RealTimeLoop::State RealTimeLoop::step() {
  if (over_) return State::Over;
  SDL_Event e;
  while (SDL_PollEvent(&e))
    if (!take(e)) return end();
  if (standingStill_) return State::StandingStill;

  const float dt = nextFrameTime();
  if (hooks_.beforeFrame) hooks_.beforeFrame();
  world_.frame(dt);  // draws and presents
  if (world_.quitRequested() || (hooks_.finished && hooks_.finished())) return end();
  return State::Playing;
}

float RealTimeLoop::nextFrameTime() {
  const double now = clock_.now();
  if (fixedFrameTime_ <= 0) {
    const float dt = clampedFrameTime(now - frameStart_, world_.settings().maxFrameTime);
    frameStart_ = now;
    return dt;
  }
  // A replay keeps its beat: each frame is due one frame time after the last was, so sleeps
  // that overshoot do not add up. Behind by more than a stall's clamp, it starts a new beat
  // instead of running the missed frames in a burst.
  frameStart_ += fixedFrameTime_;
  if (now - frameStart_ > world_.settings().maxFrameTime) frameStart_ = now;
  return fixedFrameTime_;
}

// The player sees and hears the game end now, whatever closing the devices costs after.
RealTimeLoop::State RealTimeLoop::end() {
  over_ = true;
  devices_.window().hide();
  devices_.sdlAudio().silence();
  return State::Over;
}

void RealTimeLoop::pace() {
  const double spent = clock_.now() - frameStart_;
  const double rest = fixedFrameTime_ > 0 ? restOfPeriod(fixedFrameTime_, spent, false)
                                          : restOfPeriod(period_, spent, devices_.window().vsync());
  if (rest > 0) clock_.sleep(rest);
}

bool RealTimeLoop::take(const SDL_Event& e) {
  if (e.type == SDL_QUIT) return false;
  if (e.type == SDL_WINDOWEVENT) {
    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !world_.runInBackground()) standStill();
    if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) carryOn();
    return true;
  }
  if (fixedFrameTime_ > 0 && isPlayerInput(e)) return true;
  const SdlInput::Command command = input_.handle(e);
  if (command == SdlInput::Command::ToggleFullscreen) toggleFullscreen();
  if (command == SdlInput::Command::ToggleDebugOverlay) devices_.toggleDebugOverlay();
  return true;
}

// F11 and Alt+Enter change the player's setting, so the next launch opens the same way.
void RealTimeLoop::toggleFullscreen() {
  devices_.playerSettings().fullscreen = !devices_.window().fullscreen();
  std::string error;
  if (!devices_.applyPlayerSettings(error)) world_.log().warning(error);
}

void RealTimeLoop::standStill() {
  if (standingStill_) return;
  standingStill_ = true;
  if (fixedFrameTime_ <= 0) input_.releaseAll();  // a replay's keys are the script's, held on
  devices_.sdlAudio().suspend();
}

void RealTimeLoop::carryOn() {
  if (!standingStill_) return;
  standingStill_ = false;
  devices_.sdlAudio().resumeSuspended();
  frameStart_ = clock_.now() - fixedFrameTime_;  // the time away is no game time
}

void playInWindow(World& world, SdlDevices& devices, const RealTimeHooks& hooks, float fixedFrameTime) {
  RealTimeLoop loop(world, devices, sdlClock(), hooks, fixedFrameTime);
  while (true) {
    switch (loop.step()) {
      case RealTimeLoop::State::Over: return;
      case RealTimeLoop::State::StandingStill: SDL_WaitEvent(nullptr); break;  // leaves the event queued
      case RealTimeLoop::State::Playing: loop.pace(); break;
    }
  }
}

}  // namespace engine
