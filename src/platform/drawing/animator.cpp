#include "platform/drawing/animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/drawing/sprite_renderer.h"
#include "platform/core/world.h"

namespace engine {

namespace {
bool holds(const AnimatorState& state, const Animator& animator) {
  return std::all_of(state.when.begin(), state.when.end(),
                     [&](const auto& condition) { return animator.getInteger(condition.first) == condition.second; });
}
}  // namespace

void AnimatorParameter::describe(Describe<AnimatorParameter>& d) {
  d.field("name", &AnimatorParameter::name);
  d.field("value", &AnimatorParameter::value);
}

void Animator::describe(Describe<Animator>& d) {
  d.field("controller", &Animator::controller);
  d.field("clip", &Animator::clip);
  d.field("speed", &Animator::speed).range(0, 100);  // times the clip's own rate; 0 holds the frame
  d.state("parameters", &Animator::parameters_);
  d.state("state", &Animator::stateName_);
  d.state("currentClip", &Animator::current_);
  d.state("frame", &Animator::frame_);
  d.state("clipTime", &Animator::clipTime_);
}

void Animator::setInteger(std::string_view name, int value) {
  seedParameters();
  auto it = std::find_if(parameters_.begin(), parameters_.end(), [&](auto& p) { return p.name == name; });
  if (it == parameters_.end())
    parameters_.push_back({std::string(name), value});
  else
    it->value = value;
}

int Animator::getInteger(std::string_view name) const {
  auto it = std::find_if(parameters_.begin(), parameters_.end(), [&](auto& p) { return p.name == name; });
  if (it != parameters_.end()) return it->value;
  if (controller)  // not seeded yet: the controller's starting value
    for (auto& [n, v] : controller->parameters)
      if (n == name) return v;
  return 0;
}

// The controller's starting values join the parameters once; values already set stay.
void Animator::seedParameters() {
  if (controller == seededFrom_) return;
  seededFrom_ = controller;
  if (!controller) return;
  for (auto& [name, value] : controller->parameters)
    if (std::none_of(parameters_.begin(), parameters_.end(), [&name = name](auto& p) { return p.name == name; }))
      parameters_.push_back({name, value});
}

void Animator::choose() {
  const AnimationClip* next = clip;
  std::string_view name;
  if (controller)
    for (auto& state : controller->states)
      if (holds(state, *this)) {
        next = state.clip;
        name = state.name;
        break;
      }
  if (next == current_ && name == stateName_) {
    clipTime_ = std::clamp(clipTime_ + deltaTime() * speed, 0.0f, std::numeric_limits<float>::max());
    return;
  }
  current_ = next;
  stateName_ = std::string(name);
  clipTime_ = 0;
  reached_ = -1;
}

void Animator::lateUpdate() {
  seedParameters();
  choose();
  if (!current_) return;
  const AnimationClip& c = *current_;
  const int count = std::max<int>(1, static_cast<int>(c.frames.size()));
  // In double: a long frame time or a fast clip takes the index far beyond an int.
  double exact = c.frameRate > 0 ? std::floor(static_cast<double>(clipTime_) * c.frameRate) : 0;
  if (!c.loop) exact = std::min(exact, static_cast<double>(count - 1));
  // Far beyond what play reaches (a thousand frames a second at a hundred times the speed is
  // under 2,000 a frame), the frames passed are not walked one by one: each frame's events fire
  // once, and the clock keeps only its place within the loop.
  constexpr double kMostFramesPerUpdate = 4096;
  if (c.loop && exact - reached_ > std::max(kMostFramesPerUpdate, static_cast<double>(count))) {
    fireEvents(reached_ + 1, reached_ + count);
    clipTime_ = static_cast<float>(std::fmod(static_cast<double>(clipTime_), count / static_cast<double>(c.frameRate)));
    exact = std::clamp(std::floor(static_cast<double>(clipTime_) * c.frameRate), 0.0, static_cast<double>(count - 1));
    reached_ = static_cast<int>(exact);
  }
  int at = static_cast<int>(exact);
  if (at > reached_) {
    int from = reached_ + 1;
    reached_ = at;
    fireEvents(from, at);
  }
  if (c.loop && at >= count) {  // keep the clock small: drop whole loops already played
    int loops = at / count;
    clipTime_ -= static_cast<float>(loops * count) / c.frameRate;
    reached_ -= loops * count;
    at -= loops * count;
  }
  frame_ = at;
  if (!c.frames.empty())
    if (auto* renderer = renderer_.get(gameObject())) renderer->sprite = c.frames[static_cast<std::size_t>(frame_)];
}

// Events of every frame from `fromFrame` to `toFrame`, counted across loops.
void Animator::fireEvents(int fromFrame, int toFrame) {
  const AnimationClip& c = *current_;
  if (c.events.empty()) return;
  const int count = std::max<int>(1, static_cast<int>(c.frames.size()));
  for (int f = fromFrame; f <= toFrame; ++f)
    for (auto& event : c.events) {
      if (event.frame != f % count) continue;
      callEvent(event);
      if (!isActiveAndEnabled()) return;  // an event put the object out of play
    }
}

void Animator::callEvent(const AnimationEvent& event) {
  const bool received = receivers_.call(gameObject(), event.operation, event.argument);
  if (!received && warned_.insert(event.operation).second)
    world().log().warning("animation event \"" + event.operation + "\" has no receiver", gameObject().name());
}

}  // namespace engine
