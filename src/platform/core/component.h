#pragma once
// The base of every component. The world calls a hook only on component types that declare it
// (see hook_mask.h), so an empty hook costs nothing per frame.
#include <coroutine>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/schedule/sequence.h"

namespace engine {

class GameObject;
class World;
class Collider2D;
struct Collision2D;
struct TypeInfo;

class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // --- Hooks. Each runs only while the object is in play. ---
  // Creation: once, when the object first comes into play (at once for an active object made
  // by a scene load or a template copy, later for one that starts inactive).
  virtual void awake() {}
  // Before the component's first per-frame call, in the frame after its creation at the earliest.
  virtual void start() {}
  // Every frame, after the physics steps, in creation order. Not while disabled.
  virtual void update() {}
  // Every physics step, before the world steps. Not while disabled.
  virtual void fixedUpdate() {}
  // Every frame, after the per-frame calls and the resumed sequences (the camera). Not while disabled.
  virtual void lateUpdate() {}
  // When the component starts or stops getting calls (enabled and in play).
  virtual void onEnable() {}
  virtual void onDisable() {}
  // Contacts of a collider on this object or on the body this object carries; delivered after
  // the physics step that made them, also while the component is disabled.
  virtual void onTriggerEnter(Collider2D& /*other*/) {}
  virtual void onTriggerStay(Collider2D& /*other*/) {}
  virtual void onTriggerExit(Collider2D& /*other*/) {}
  virtual void onCollisionEnter(const Collision2D& /*collision*/) {}
  virtual void onCollisionStay(const Collision2D& /*collision*/) {}
  virtual void onCollisionExit(const Collision2D& /*collision*/) {}
  // When the object goes at the end of a frame, or with its scene.
  virtual void onDestroy() {}

  GameObject& gameObject() const { return *object_; }
  World& world() const { return *world_; }
  const TypeInfo* type() const { return type_; }
  std::string_view typeName() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool value);
  // Enabled and on an object in play: the component gets its calls.
  bool isActiveAndEnabled() const;

  template <class T>
  T* getComponent() const;

  // Game time and frame time as the current call sees them (inside a physics step: the step's).
  float time() const;
  float deltaTime() const;

  // Timed sequences: runs at once to its first pause, then resumes from the world's loop.
  // Ends with the object's removal or leaving play; nothing starts on an object out of play.
  void startSequence(Sequence sequence);
  void stopAllSequences();
  // Calls an operation of this component by name, once after `delay` seconds or repeatedly.
  void invoke(std::string_view operation, float delay);
  void invokeRepeating(std::string_view operation, float delay, float rate);
  void cancelInvoke(std::string_view operation = {});
  bool isInvoking(std::string_view operation) const;

 private:
  friend class World;
  friend class GameObject;
  // What the world's per-frame loops read of every component comes first, in the cache line
  // of the virtual table's pointer that the call reads anyway.
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // onEnable has run without a matching onDisable
  unsigned hooks_ = 0;
  GameObject* object_ = nullptr;
  World* world_ = nullptr;  // its object's, kept here: per-frame calls read the clock without the object
  const TypeInfo* type_ = nullptr;
  unsigned long long order_ = 0;  // creation order across the world
  static constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);
  std::size_t hookSlots_[3] = {};  // where it sits in the world's lists of per-frame calls
  std::size_t pendingStartSlot_ = kNotListed;  // where it waits in the world's list of start calls
};

}  // namespace engine
