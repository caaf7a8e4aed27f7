#include "platform/sdl/real_time_loop.h"

#include <algorithm>

#include <SDL.h>

#include "platform/sdl/sdl_devices.h"
#include "platform/sdl/sdl_input.h"
#include "platform/core/world.h"

namespace engine {

namespace {

class Clock {
 public:
  Clock() : frequency_(static_cast<double>(SDL_GetPerformanceFrequency())), last_(SDL_GetPerformanceCounter()) {}
  // Seconds since the last lap, and a new lap.
  double lap() {
    const Uint64 now = SDL_GetPerformanceCounter();
    const double seconds = static_cast<double>(now - last_) / frequency_;
    last_ = now;
    return seconds;
  }
  double sinceLap() const { return static_cast<double>(SDL_GetPerformanceCounter() - last_) / frequency_; }
  void restart() { last_ = SDL_GetPerformanceCounter(); }

 private:
  double frequency_;
  Uint64 last_;
};

class Session {
 public:
  Session(World& world, SdlDevices& devices) : world_(world), devices_(devices), input_(world) {}

  // False once the window was closed.
  bool take(const SDL_Event& e) {
    if (e.type == SDL_QUIT) return false;
    if (e.type == SDL_WINDOWEVENT) {
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && !world_.runInBackground()) suspend();
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) carryOn();
      return true;
    }
    const SdlInput::Command command = input_.handle(e);
    if (command == SdlInput::Command::ToggleFullscreen) devices_.window().toggleFullscreen();
    if (command == SdlInput::Command::ToggleDebugOverlay) devices_.toggleDebugOverlay();
    return true;
  }

  bool suspended() const { return suspended_; }
  Clock& clock() { return clock_; }

 private:
  void suspend() {
    if (suspended_) return;
    suspended_ = true;
    input_.releaseAll();
    devices_.sdlAudio().suspend();
  }
  void carryOn() {
    if (!suspended_) return;
    suspended_ = false;
    devices_.sdlAudio().resumeSuspended();
    clock_.restart();  // the time away is no game time
  }

  World& world_;
  SdlDevices& devices_;
  SdlInput input_;
  Clock clock_;
  bool suspended_ = false;
};

}  // namespace

float clampedFrameTime(double measured, float maxFrameTime) {
  return static_cast<float>(std::clamp(measured, 0.0, static_cast<double>(maxFrameTime)));
}

void playInWindow(World& world, SdlDevices& devices, const RealTimeHooks& hooks) {
  Session session(world, devices);
  const double period = 1.0 / devices.window().refreshRate();
  SDL_Event e;
  while (true) {
    // Suspended, the loop sleeps in SDL until something happens.
    while (session.suspended()) {
      if (SDL_WaitEvent(&e) && !session.take(e)) return;
    }
    while (SDL_PollEvent(&e))
      if (!session.take(e)) return;
    if (session.suspended()) continue;

    const float dt = clampedFrameTime(session.clock().lap(), world.settings().maxFrameTime);
    if (hooks.beforeFrame) hooks.beforeFrame();
    world.frame(dt);  // draws and presents
    if (world.quitRequested() || (hooks.finished && hooks.finished())) return;

    // A vsync present has waited for the display already, unless the window is hidden and
    // presenting returns at once: then, as without vsync, the rest of the period is slept.
    const double spent = session.clock().sinceLap();
    if (!devices.window().vsync() || spent < period / 2) {
      const double rest = period - spent;
      if (rest > 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000));
    }
  }
}

}  // namespace engine
