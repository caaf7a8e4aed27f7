#include "platform/sdl/sdl_input.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/object.h"
#include "platform/drawing/picture.h"
#include "platform/ui/ui_widgets.h"
#include "platform/core/world.h"

namespace engine {

namespace {

constexpr std::uint32_t kKeyboard = 0;
constexpr Sint16 kStickOn = 16000;   // a stick counts as pushed past here ...
constexpr Sint16 kStickOff = 12000;  // ... and as let go below here, so it does not flicker

// Devices are numbered from 1 up; the keyboard is 0.
std::uint64_t source(std::uint32_t device, std::uint32_t code) { return std::uint64_t{device} << 32 | code; }
std::uint32_t padDevice(SDL_JoystickID id) { return static_cast<std::uint32_t>(id) + 1; }
constexpr std::uint32_t kStickCode = 0x1000;  // stick directions after the buttons

// The first key a button is bound to now (the player may have rebound it), for the gamepad's
// face buttons.
std::string firstKey(const Input& input, const std::string& button, const std::string& fallback) {
  const auto keys = input.keysOf(button);
  return keys.empty() ? fallback : keys.front();
}

}  // namespace

SdlInput::SdlInput(World& world)
    : world_(world) {}

SdlInput::~SdlInput() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

std::string SdlInput::keyName(SDL_Scancode s) {
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return std::string(1, static_cast<char>('a' + (s - SDL_SCANCODE_A)));
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return std::string(1, static_cast<char>('1' + (s - SDL_SCANCODE_1)));
  switch (s) {
    case SDL_SCANCODE_0: return "0";
    case SDL_SCANCODE_LEFT: return "left";
    case SDL_SCANCODE_RIGHT: return "right";
    case SDL_SCANCODE_UP: return "up";
    case SDL_SCANCODE_DOWN: return "down";
    case SDL_SCANCODE_SPACE: return "space";
    case SDL_SCANCODE_ESCAPE: return "escape";
    case SDL_SCANCODE_RETURN: return "return";
    case SDL_SCANCODE_KP_ENTER: return "return";
    case SDL_SCANCODE_TAB: return "tab";
    case SDL_SCANCODE_BACKSPACE: return "backspace";
    case SDL_SCANCODE_LSHIFT: return "left shift";
    case SDL_SCANCODE_RSHIFT: return "right shift";
    case SDL_SCANCODE_LCTRL: return "left ctrl";
    case SDL_SCANCODE_RCTRL: return "right ctrl";
    case SDL_SCANCODE_F11: return "f11";
    case SDL_SCANCODE_PAUSE: return "pause";
    default: return {};
  }
}

void SdlInput::hold(const std::string& key, Source from, bool down) {
  if (key.empty()) return;
  auto& holders = holders_[key];
  const bool wasHeld = !holders.empty();
  if (down) holders.insert(from);
  else holders.erase(from);
  if (wasHeld != !holders.empty()) world_.input().keyEvent(key, !wasHeld);
}

void SdlInput::releaseDevice(std::uint32_t device) {
  std::vector<std::pair<std::string, Source>> held;
  for (auto& [key, holders] : holders_)
    for (Source s : holders)
      if (s >> 32 == device) held.emplace_back(key, s);
  for (auto& [key, s] : held) hold(key, s, false);
}

void SdlInput::releaseAll() {
  world_.input().releaseAll();
  holders_.clear();
  for (auto& [finger, button] : std::exchange(touches_, {}))
    if (button && button->isActiveAndEnabled()) button->release();
}

SdlInput::Command SdlInput::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = e.type == SDL_KEYDOWN;
      const SDL_Scancode s = e.key.keysym.scancode;
      if (down && e.key.repeat) return Command::None;
      if (down && (s == SDL_SCANCODE_RETURN || s == SDL_SCANCODE_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT))
        return Command::ToggleFullscreen;  // the game does not see this Return
      hold(keyName(s), source(kKeyboard, s), down);
      if (down && s == SDL_SCANCODE_F3) return Command::ToggleDebugOverlay;
      return down && s == SDL_SCANCODE_F11 ? Command::ToggleFullscreen : Command::None;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // A touch has pressed its button already; SDL's mouse copy of it must not press again.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return Command::None;
      world_.input().pointerEvent(e.type == SDL_MOUSEBUTTONDOWN, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      return Command::None;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        world_.input().pointerMoved({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      return Command::None;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP: touch(e.tfinger, e.type == SDL_FINGERDOWN); return Command::None;
    case SDL_CONTROLLERDEVICEADDED: padAdded(e.cdevice.which); return Command::None;
    case SDL_CONTROLLERDEVICEREMOVED: padRemoved(e.cdevice.which); return Command::None;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: padButton(e.cbutton); return Command::None;
    case SDL_CONTROLLERAXISMOTION: padAxis(e.caxis); return Command::None;
    default: return Command::None;
  }
}

// Finger positions arrive as fractions of the picture (SDL's logical size maps them).
void SdlInput::touch(const SDL_TouchFingerEvent& finger, bool down) {
  if (!down) {
    auto it = touches_.find(finger.fingerId);
    if (it == touches_.end()) return;
    Ref<Button> button = it->second;
    touches_.erase(it);
    // A button that left play while held forgets the press.
    if (button && button->isActiveAndEnabled()) button->release();
    return;
  }
  world_.input().touchSeen();
  const Settings& settings = world_.settings();
  const Vec2 point{finger.x * static_cast<float>(settings.nativeWidth), finger.y * static_cast<float>(settings.nativeHeight)};
  const auto widgets = widgetsInDrawOrder(world_);
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {  // the topmost first
    for (Button* button : (*it)->getComponents<Button>()) {
      if (!button->isActiveAndEnabled() || !button->accepts(point)) continue;
      touches_[finger.fingerId] = Ref<Button>(button);
      button->press();
      return;
    }
  }
}

void SdlInput::padAdded(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (pads_.count(id)) return;  // pads present at start are announced once more
  if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) pads_[id] = pad;
}

void SdlInput::padRemoved(SDL_JoystickID id) {
  auto it = pads_.find(id);
  if (it == pads_.end()) return;
  releaseDevice(padDevice(id));
  SDL_GameControllerClose(it->second);
  pads_.erase(it);
}

// D-pad to the arrows, south to jump, west to throw, north to Up (terminals, chests, signs),
// back to the map, start to the Pause key (the pause menu in rooms). Nothing on a gamepad quits.
void SdlInput::padButton(const SDL_ControllerButtonEvent& e) {
  std::string key;
  switch (e.button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: key = "left"; break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: key = "right"; break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: key = "up"; break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: key = "down"; break;
    case SDL_CONTROLLER_BUTTON_A: key = firstKey(world_.input(), "Jump", "space"); break;
    case SDL_CONTROLLER_BUTTON_X: key = firstKey(world_.input(), "Fire", "x"); break;
    case SDL_CONTROLLER_BUTTON_Y: key = "up"; break;
    case SDL_CONTROLLER_BUTTON_BACK: key = "m"; break;
    case SDL_CONTROLLER_BUTTON_START: key = "pause"; break;
    default: return;
  }
  hold(key, source(padDevice(e.which), e.button), e.state == SDL_PRESSED);
}

void SdlInput::padAxis(const SDL_ControllerAxisEvent& e) {
  if (e.axis != SDL_CONTROLLER_AXIS_LEFTX && e.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
  const bool across = e.axis == SDL_CONTROLLER_AXIS_LEFTX;
  const char* negative = across ? "left" : "up";  // the stick's y grows downward
  const char* positive = across ? "right" : "down";
  const std::uint32_t device = padDevice(e.which);
  const Source negativeSource = source(device, kStickCode + e.axis * 2), positiveSource = negativeSource + 1;
  auto pushed = [&](const char* key, Source s) { return holders_[key].count(s) > 0; };
  const bool negativeHeld = pushed(negative, negativeSource), positiveHeld = pushed(positive, positiveSource);
  hold(negative, negativeSource, e.value <= -(negativeHeld ? kStickOff : kStickOn));
  hold(positive, positiveSource, e.value >= (positiveHeld ? kStickOff : kStickOn));
}

}  // namespace engine
