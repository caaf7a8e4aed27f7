#include "platform/input/input.h"

#include <algorithm>
#include <cctype>

namespace engine {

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

bool Input::isKeyName(std::string_view key) {
  static const std::set<std::string, std::less<>> named = {"left", "right", "up", "down", "space", "escape",
                                                           "return", "tab", "backspace", "left shift",
                                                           "right shift", "left ctrl", "right ctrl", "f11"};
  if (named.count(key)) return true;
  return key.size() == 1 && (std::islower(static_cast<unsigned char>(key[0])) || std::isdigit(static_cast<unsigned char>(key[0])));
}

void Input::keyEvent(const std::string& key, bool down) { pending_.push_back({key, down}); }

void Input::pointerEvent(bool down, Vec2 position) {
  pointerPosition_ = position;
  (down ? pointerDownPending_ : pointerUpPending_) = true;
  pointerWillHold_ = down;
}

void Input::pointerMoved(Vec2 position) { pointerPosition_ = position; }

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
      if (!held_.count(e.key)) pressed_.insert(e.key);
      held_.insert(e.key);
    } else if (held_.erase(e.key)) {
      released_.insert(e.key);
    }
  }
  pending_.clear();
  pointerPressed_ = pointerDownPending_ && !pointerHeld_;
  pointerReleased_ = pointerUpPending_ && (pointerHeld_ || pointerPressed_);
  pointerHeld_ = pointerWillHold_;
  pointerDownPending_ = pointerUpPending_ = false;

  for (auto& axis : settings_.axes) {
    float target = getAxisRaw(axis.name);
    float& value = axisValues_[axis.name];
    bool toward = target != 0;
    float rate = toward ? axis.sensitivity : axis.gravity;
    if (toward && value != 0 && (value > 0) != (target > 0)) value = 0;  // reversing snaps through zero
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

bool Input::getButton(std::string_view name) const {
  auto* b = button(name);
  return b && std::any_of(b->keys.begin(), b->keys.end(), [&](auto& k) { return getKey(k); });
}
bool Input::getButtonDown(std::string_view name) const {
  auto* b = button(name);
  return b && std::any_of(b->keys.begin(), b->keys.end(), [&](auto& k) { return getKeyDown(k); });
}
bool Input::getButtonUp(std::string_view name) const {
  auto* b = button(name);
  return b && !getButton(name) && std::any_of(b->keys.begin(), b->keys.end(), [&](auto& k) { return getKeyUp(k); });
}

float Input::getAxisRaw(std::string_view name) const {
  for (auto& axis : settings_.axes) {
    if (axis.name != name) continue;
    bool pos = std::any_of(axis.positive.begin(), axis.positive.end(), [&](auto& k) { return getKey(k); });
    bool neg = std::any_of(axis.negative.begin(), axis.negative.end(), [&](auto& k) { return getKey(k); });
    return static_cast<float>(pos) - static_cast<float>(neg);
  }
  return 0;
}

float Input::getAxis(std::string_view name) const {
  auto it = axisValues_.find(name);
  return it == axisValues_.end() ? 0.0f : it->second;
}

}  // namespace engine
