#pragma once
// Input as components see it: engine keys by name (held, pressed this frame, released this
// frame), named buttons and axes from the project settings, and the primary pointer.
// Backends (the script of a headless run, the window) feed events between frames; the frame
// loop samples them once at the start of each frame.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/content/settings.h"

namespace engine {

// Whether on-screen touch controls are for this player: always, never, or once a touch has
// been seen (the project setting "touchControls", or the command line's --touch-controls).
enum class TouchControls { Auto, On, Off };
// "auto", "on" or "off"; false for another text.
bool parseTouchControls(std::string_view text, TouchControls& mode);

class Input {
 public:
  explicit Input(const Settings& settings);

  // --- fed by backends, taken into account at the next frame ---
  void keyEvent(const std::string& key, bool down);
  void pointerEvent(bool down, Vec2 position);
  void pointerMoved(Vec2 position);
  void releaseAll();  // e.g. when the window loses focus
  void touchSeen() { touchSeen_ = true; }  // a finger touched the screen
  void setTouchControls(TouchControls mode) { touchControls_ = mode; }

  // --- the frame loop ---
  void beginFrame(float dt);

  // --- what components read ---
  bool getKey(std::string_view key) const;
  bool getKeyDown(std::string_view key) const;
  bool getKeyUp(std::string_view key) const;
  bool getButton(std::string_view button) const;
  bool getButtonDown(std::string_view button) const;
  bool getButtonUp(std::string_view button) const;
  float getAxis(std::string_view axis) const;      // with sensitivity and gravity
  float getAxisRaw(std::string_view axis) const;   // -1, 0 or 1
  bool pointerHeld() const { return pointerHeld_; }
  bool pointerPressed() const { return pointerPressed_; }
  bool pointerReleased() const { return pointerReleased_; }
  Vec2 pointerPosition() const { return pointerPosition_; }  // in native picture pixels, origin top left

  // The touch buttons are shown: touch is the way this game is played.
  bool touchControlsShown() const {
    return touchControls_ == TouchControls::On || (touchControls_ == TouchControls::Auto && touchSeen_);
  }

  static bool isKeyName(std::string_view key);
  // Every engine key name, in a stable order.
  static const std::vector<std::string>& keyNames();

  // The player's own keys for a binding: `name` is a button and the positive side of the axis
  // of that name ("Jump"), `name` followed by "-" the negative side of an axis. Until rebound,
  // the project's keys hold.
  void rebind(const std::string& binding, std::vector<std::string> keys);
  std::vector<std::string> keysOf(const std::string& binding) const;

 private:
  struct Event {
    std::string key;
    bool down;
  };
  const ButtonBinding* button(std::string_view name) const;
  const std::vector<std::string>* rebound(std::string_view binding) const;
  const std::vector<std::string>& buttonKeys(const ButtonBinding& b) const;
  std::map<std::string, std::vector<std::string>, std::less<>> rebound_;
  const Settings& settings_;
  std::vector<Event> pending_;
  std::set<std::string, std::less<>> held_, pressed_, released_;
  std::map<std::string, float, std::less<>> axisValues_;
  bool pointerHeld_ = false, pointerPressed_ = false, pointerReleased_ = false;
  bool pointerDownPending_ = false, pointerUpPending_ = false;
  bool pointerWillHold_ = false;
  Vec2 pointerPosition_{};
  TouchControls touchControls_ = TouchControls::Auto;
  bool touchSeen_ = false;
};

}  // namespace engine
