#pragma once
// Plays animation clips on its object's sprite renderer. Every frame, after the per-frame calls
// and resumed sequences (late update, on game time, headless runs too), it picks the first
// state of its controller whose conditions hold, restarts the clip when the state changes,
// advances by frame time x `speed`, shows the clip's current frame and fires the animation
// events of every frame it reached. An event calls its operation by name on every component
// of the object that has it.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/kept_component.h"
#include "platform/core/operation_receivers.h"

namespace engine {

class SpriteRenderer;

struct AnimatorParameter {
  std::string name;
  int value = 0;
  static void describe(Describe<AnimatorParameter>& d);
};

class Animator : public Component {
 public:
  const AnimatorController* controller = nullptr;
  // Played when there is no controller or none of its states holds.
  const AnimationClip* clip = nullptr;
  float speed = 1;  // playback speed

  static void describe(Describe<Animator>& d);
  void lateUpdate() override;

  // Integer parameters by name. The controller gives their starting values; a name it does
  // not list is kept too, and an unknown name reads 0.
  void setInteger(std::string_view name, int value);
  int getInteger(std::string_view name) const;

  const AnimationClip* currentClip() const { return current_; }
  const std::string& currentState() const { return stateName_; }
  int frame() const { return frame_; }           // index within the current clip
  float clipTime() const { return clipTime_; }   // seconds since the clip (re)started, x speed

 private:
  void seedParameters();
  void choose();
  void fireEvents(int fromFrame, int toFrame);
  void callEvent(const AnimationEvent& event);

  std::vector<AnimatorParameter> parameters_;
  const AnimatorController* seededFrom_ = nullptr;
  const AnimationClip* current_ = nullptr;
  std::string stateName_;
  float clipTime_ = 0;
  int frame_ = 0;
  int reached_ = -1;  // frames reached since the clip (re)started, counted across loops
  KeptComponent<SpriteRenderer> renderer_;  // the renderer it shows its frames on
  // Seldom used, so after what every frame reads.
  OperationReceivers receivers_;  // of its events' operations
  std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
