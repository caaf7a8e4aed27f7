/*
 * Steps the two volumes, toggles full screen and rebinds the jump and throw keys, showing the
 * results on text widgets. The values live in the devices' player settings and the active bindings
 * in the world's input; the component itself only remembers which binding awaits a key. A rebind
 * button goes through `listenFor`, `update` then watches for a key press, and `takeKey` ends the
 * wait and accepts or refuses the key. Accepted changes finish in `apply`, which hands the
 * settings to the devices and refreshes the texts.
 */
#include "presentation/player_options.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "platform/app/devices.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/ui/ui_widgets.h"

namespace game {
namespace {

// The two actions a player may rebind, by their project bindings (a button and the positive
// side of the axis of the same name).
constexpr std::string_view kJump = "Jump";
constexpr std::string_view kThrow = "Fire";

// Moving, the terminals' Up, the map, the menus, pausing and quitting read these keys themselves.
constexpr std::array<std::string_view, 10> kKeptKeys{"left",   "right", "up", "down",      "return",
                                                     "escape", "pause", "m",  "f11", "backspace"};

void setText(const engine::Ref<engine::GameObject>& holder, const std::string& text) {
  if (auto* widget = holder ? holder->getComponent<engine::Text>() : nullptr) widget->text = text;
}

// Rounds to the nearest whole percent: 0.75 reads "75%" and 0.333 reads "33%".
std::string percent(float volume) { return std::to_string(static_cast<int>(std::lround(volume * 100))) + "%"; }

float steppedDown(float volume) {
  // Snaps to quarters while stepping down: 0.75 gives round(2) / 4 = 0.5, and an uneven 0.6 gives
  // round(1.4) / 4 = 0.25. From 0 the result is -0.25, which wraps to full; 0.1 wraps too, since
  // round(-0.6) is -1.
  const float next = std::round(volume * 4 - 1) / 4;
  return next < 0 ? 1.0f : next;
}

std::string keyLabel(std::string key) {
  // `toupper` is only defined for unsigned char values and EOF, so the parameter type keeps a
  // negative char from reaching it.
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return key;
}

// Joins the keys with spaces, so "space" and "z" read "SPACE Z"; an action without keys reads "-".
std::string keysLabel(const std::vector<std::string>& keys) {
  std::string label;
  for (const auto& key : keys) label += (label.empty() ? "" : " ") + keyLabel(key);
  return label.empty() ? "-" : label;
}

// Every binding other than the jump one reads as "Throw", so a third rebindable action would need
// its own case here.
const char* actionName(std::string_view binding) { return binding == kJump ? "Jump" : "Throw"; }

}  // namespace

void PlayerOptions::describe(engine::Describe<PlayerOptions>& d) {
  d.field("musicVolumeText", &PlayerOptions::musicVolumeText);
  d.field("effectsVolumeText", &PlayerOptions::effectsVolumeText);
  d.field("fullscreenText", &PlayerOptions::fullscreenText);
  d.field("jumpKeyText", &PlayerOptions::jumpKeyText);
  d.field("throwKeyText", &PlayerOptions::throwKeyText);
  d.field("messageText", &PlayerOptions::messageText);
  d.field("listening", &PlayerOptions::listening);
  d.state("awaited", &PlayerOptions::awaited);
  d.op("StepMusicVolume", &PlayerOptions::StepMusicVolume);
  d.op("StepEffectsVolume", &PlayerOptions::StepEffectsVolume);
  d.op("ToggleFullscreen", &PlayerOptions::ToggleFullscreen);
  d.op("RebindJump", &PlayerOptions::RebindJump);
  d.op("RebindThrow", &PlayerOptions::RebindThrow);
}

void PlayerOptions::start() {
  if (listening) listening->setActive(false);
  showValues();
}

void PlayerOptions::update() {
  if (!awaited.empty() && world().frameCount() > awaitedSince) {
    for (const auto& key : engine::Input::keyNames())
      if (world().input().getKeyDown(key)) {
        takeKey(key);
        // Only the first match in the order of `keyNames` counts. `takeKey` has emptied `awaited`
        // by now, so a second key in the same frame would be bound to an empty name.
        break;
      }
  }
  // Refreshed each frame, so settings or bindings changed elsewhere show up here as well.
  showValues();
}

void PlayerOptions::StepMusicVolume() {
  auto& settings = world().devices().playerSettings();
  settings.musicVolume = steppedDown(settings.musicVolume);
  apply();
}

void PlayerOptions::StepEffectsVolume() {
  auto& settings = world().devices().playerSettings();
  settings.effectsVolume = steppedDown(settings.effectsVolume);
  apply();
}

void PlayerOptions::ToggleFullscreen() {
  auto& settings = world().devices().playerSettings();
  settings.fullscreen = !settings.fullscreen;
  apply();
}

void PlayerOptions::RebindJump() { listenFor(std::string(kJump)); }
void PlayerOptions::RebindThrow() { listenFor(std::string(kThrow)); }

// The press that chose the button is not the new key: listening starts with the next frame.
void PlayerOptions::listenFor(const std::string& binding) {
  awaited = binding;
  awaitedSince = world().frameCount();
  if (listening) listening->setActive(true);
  say(std::string("Press a key for ") + actionName(binding) + " (Backspace: keep)");
}

void PlayerOptions::takeKey(const std::string& key) {
  // Emptied before the early returns, so every outcome ends the wait: after a refused key the
  // player has to press the rebind button again.
  const std::string binding = std::exchange(awaited, {});
  if (listening) listening->setActive(false);
  if (key == "backspace") {
    say("Kept");
    return;
  }
  if (std::find(kKeptKeys.begin(), kKeptKeys.end(), key) != kKeptKeys.end()) {
    say(keyLabel(key) + " is kept for moving and menus");
    return;
  }
  // The input and the settings have to change together: the key texts and the conflict check read
  // the input, while `apply` works from the settings.
  world().input().rebind(binding, {key});
  world().devices().playerSettings().keys[binding] = {key};
  const std::string other(binding == kJump ? kThrow : kJump);
  const auto otherKeys = world().input().keysOf(other);
  // A clash is only reported. The new binding stands and the other action keeps its key.
  if (std::find(otherKeys.begin(), otherKeys.end(), key) != otherKeys.end())
    say(keyLabel(key) + " also does " + actionName(other) + "!");
  else
    say(std::string(actionName(binding)) + ": " + keyLabel(key));
  // Comes after the messages above, so a failure's "Settings not saved" replaces them instead of
  // being overwritten.
  apply();
}

void PlayerOptions::apply() {
  std::string error;
  // A failure is logged and shown, but the changed values are not rolled back here.
  if (!world().devices().applyPlayerSettings(error)) {
    world().log().warning(error, gameObject().name());
    say("Settings not saved");
  }
  showValues();
}

void PlayerOptions::say(const std::string& text) { setText(messageText, text); }

void PlayerOptions::showValues() {
  const auto& settings = world().devices().playerSettings();
  setText(musicVolumeText, percent(settings.musicVolume));
  setText(effectsVolumeText, percent(settings.effectsVolume));
  setText(fullscreenText, settings.fullscreen ? "ON" : "OFF");
  setText(jumpKeyText, keysLabel(world().input().keysOf(std::string(kJump))));
  setText(throwKeyText, keysLabel(world().input().keysOf(std::string(kThrow))));
}

}  // namespace game
