/*
 * Turns raw key and pointer events into a state that stays steady for a whole frame. Key events
 * wait in a queue and pointer presses in flags until beginFrame turns them into the held, pressed
 * and released state, then moves the smoothed axis values. Buttons and axes are looked up by name
 * and answered from their keys, where a player's rebinding takes the place of the project's keys.
 * The pointer position is the exception: it changes as soon as it is reported.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <cctype>

namespace engine {

// Leaves `mode` as it was for an unknown text, so the constructor then keeps Auto.
bool parseTouchControls(std::string_view text, TouchControls& mode) {
  if (text == "auto") mode = TouchControls::Auto;
  else if (text == "on") mode = TouchControls::On;
  else if (text == "off") mode = TouchControls::Off;
  else return false;
  return true;
}

// The project's setting was checked when the content loaded.
Input::Input(const Settings& settings) : settings_(settings) {
  parseTouchControls(settings.value("touchControls"), touchControls_);
}

const std::vector<std::string>& Input::keyNames() {
  // Built once, on the first call: 15 named keys, 26 letters and 10 digits, 51 in all.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all = {"left", "right", "up", "down", "space", "escape", "return", "tab", "backspace",
                                    "left shift", "right shift", "left ctrl", "right ctrl", "f11", "pause"};
    for (char c = 'a'; c <= 'z'; ++c) all.emplace_back(1, c);
    for (char c = '0'; c <= '9'; ++c) all.emplace_back(1, c);
    return all;
  }();
  return names;
}

bool Input::isKeyName(std::string_view key) {
  const auto& names = keyNames();
  return std::find(names.begin(), names.end(), key) != names.end();
}

void Input::keyEvent(const std::string& key, bool down) { pending_.push_back({key, down}); }

void Input::pointerEvent(bool down, Vec2 position) {
  pointerPosition_ = position;
  (down ? pointerDownPending_ : pointerUpPending_) = true;
  pointerWillHold_ = down;
}

void Input::pointerMoved(Vec2 position) { pointerPosition_ = position; }

// Replays the queue over a copy of the held keys to find what would stay down. With "a" held and
// "b" down, "a" up waiting, only "b" is left, so one release of "b" is queued.
void Input::releaseAll() {
  // Also the keys pressed since the last frame: they must not come out held after it.
  std::set<std::string, std::less<>> willHold = held_;
  for (auto& e : pending_) {
    if (e.down)
      willHold.insert(e.key);
    else
      willHold.erase(e.key);
  }
  for (auto& k : willHold) pending_.push_back({k, false});
  if (pointerHeld_ || pointerWillHold_) {
    pointerUpPending_ = true;
    pointerWillHold_ = false;
  }
}

void Input::beginFrame(float dt) {
  pressed_.clear();
  released_.clear();
  // A press and release between two frames still counts as a press in this frame.
  for (auto& e : pending_) {
    if (e.down) {
      // A repeated down event for a key already held is not a new press.
      if (!held_.count(e.key)) pressed_.insert(e.key);
      held_.insert(e.key);
    } else if (held_.erase(e.key)) {
      released_.insert(e.key);
    }
  }
  pending_.clear();
  // Must run before pointerHeld_ is updated, as it compares with the last frame. A tap between two
  // frames gives pressed and released together, with held false.
  pointerPressed_ = pointerDownPending_ && !pointerHeld_;
  pointerReleased_ = pointerUpPending_ && (pointerHeld_ || pointerPressed_);
  pointerHeld_ = pointerWillHold_;
  pointerDownPending_ = pointerUpPending_ = false;

  for (auto& axis : settings_.axes) {
    // Reads held_, so the keys must be settled first.
    float target = getAxisRaw(axis.name);
    float& value = axisValues_[axis.name];
    bool toward = target != 0;
    float rate = toward ? axis.sensitivity : axis.gravity;
    if (toward && value != 0 && (value > 0) != (target > 0)) value = 0;  // reversing snaps through zero
    // A rate of 0 or less jumps straight to the target. Otherwise sensitivity 3 and a dt of 0.1
    // give a step of 0.3.
    value = rate <= 0 ? target : stepToward(value, target, rate * dt);
  }
}

bool Input::getKey(std::string_view key) const { return held_.count(key) > 0; }
bool Input::getKeyDown(std::string_view key) const { return pressed_.count(key) > 0; }
bool Input::getKeyUp(std::string_view key) const { return released_.count(key) > 0; }

const ButtonBinding* Input::button(std::string_view name) const {
  for (auto& b : settings_.buttons)
    if (b.name == name) return &b;
  return nullptr;
}

const std::vector<std::string>* Input::rebound(std::string_view binding) const {
  auto it = rebound_.find(binding);
  return it == rebound_.end() ? nullptr : &it->second;
}

const std::vector<std::string>& Input::buttonKeys(const ButtonBinding& b) const {
  const auto* keys = rebound(b.name);
  // An empty rebound list still counts, and leaves the button without keys.
  return keys ? *keys : b.keys;
}

void Input::rebind(const std::string& binding, std::vector<std::string> keys) { rebound_[binding] = std::move(keys); }

std::vector<std::string> Input::keysOf(const std::string& binding) const {
  if (const auto* keys = rebound(binding)) return *keys;
  // "Run-" asks for the negative keys of axis "Run" and skips the buttons. Plain "Run" tries a
  // button first, then the axis.
  const bool negative = !binding.empty() && binding.back() == '-';
  const std::string name = negative ? binding.substr(0, binding.size() - 1) : binding;
  if (!negative)
    if (const auto* b = button(name)) return b->keys;
  for (auto& axis : settings_.axes)
    if (axis.name == name) return negative ? axis.negative : axis.positive;
  return {};
}

bool Input::getButton(std::string_view name) const {
  auto* b = button(name);
  if (!b) return false;
  const auto& keys = buttonKeys(*b);
  return std::any_of(keys.begin(), keys.end(), [&](auto& k) { return getKey(k); });
}
bool Input::getButtonDown(std::string_view name) const {
  auto* b = button(name);
  if (!b) return false;
  const auto& keys = buttonKeys(*b);
  return std::any_of(keys.begin(), keys.end(), [&](auto& k) { return getKeyDown(k); });
}
bool Input::getButtonUp(std::string_view name) const {
  auto* b = button(name);
  // With two keys bound, letting go of one while the other is held is not a release of the button.
  if (!b || getButton(name)) return false;
  const auto& keys = buttonKeys(*b);
  return std::any_of(keys.begin(), keys.end(), [&](auto& k) { return getKeyUp(k); });
}

float Input::getAxisRaw(std::string_view name) const {
  for (auto& axis : settings_.axes) {
    if (axis.name != name) continue;
    // Each side is replaced on its own, so rebinding one leaves the project's keys on the other.
    const auto* positive = rebound(axis.name);
    const auto* negative = rebound(axis.name + "-");
    const auto& pos = positive ? *positive : axis.positive;
    const auto& neg = negative ? *negative : axis.negative;
    bool up = std::any_of(pos.begin(), pos.end(), [&](auto& k) { return getKey(k); });
    bool down = std::any_of(neg.begin(), neg.end(), [&](auto& k) { return getKey(k); });
    // Both sides held cancel out to 0.
    return static_cast<float>(up) - static_cast<float>(down);
  }
  return 0;
}

float Input::getAxis(std::string_view name) const {
  auto it = axisValues_.find(name);
  // 0 for an unknown axis, and before the first beginFrame.
  return it == axisValues_.end() ? 0.0f : it->second;
}

}  // namespace engine
