#pragma once
// Window input into the engine's: keys by physical position (scancodes) under the engine's key
// names, the mouse as the primary pointer, touches pressing interface buttons directly, and
// gamepads mapped onto the same keys. A key held from several places (the keyboard's arrow and
// the d-pad) is released when the last of them lets go.
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include <SDL.h>

#include "platform/core/ref.h"

namespace engine {

class World;
class Button;

class SdlInput {
 public:
  enum class Command { None, ToggleFullscreen, ToggleDebugOverlay };

  explicit SdlInput(World& world);
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Takes one event between frames; what it asks of the window comes back.
  Command handle(const SDL_Event& event);
  // Everything held lets go (the window lost focus); buttons held by touches are released.
  void releaseAll();

  // The engine key of a physical key, empty for one the engine does not name.
  static std::string keyName(SDL_Scancode scancode);

 private:
  using Source = std::uint64_t;  // keyboard scancodes, or a gamepad's button or stick direction
  void hold(const std::string& key, Source source, bool down);
  void releaseDevice(std::uint32_t device);
  void touch(const SDL_TouchFingerEvent& finger, bool down);
  void padAdded(int deviceIndex);
  void padRemoved(SDL_JoystickID id);
  void padButton(const SDL_ControllerButtonEvent& event);
  void padAxis(const SDL_ControllerAxisEvent& event);

  World& world_;
  std::map<std::string, std::set<Source>> holders_;
  std::map<SDL_FingerID, Ref<Button>> touches_;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
};

}  // namespace engine
