#pragma once
// Which hooks a component type declares, found at compile time from the class that declares
// each virtual: a hook the type inherits unchanged from Component is never called.
#include <type_traits>

#include "platform/core/component.h"

namespace engine {

enum Hook : unsigned {
  kAwake = 1u << 0,
  kStart = 1u << 1,
  kUpdate = 1u << 2,
  kFixedUpdate = 1u << 3,
  kLateUpdate = 1u << 4,
  kEnableDisable = 1u << 5,
  kTrigger = 1u << 6,
  kCollision = 1u << 7,
  kDestroy = 1u << 8,
};

namespace detail {
template <class C, class R, class... A>
C declaringClass(R (C::*)(A...));
template <class T, class M>
constexpr bool declares(M member) {
  return !std::is_same_v<decltype(declaringClass(member)), Component>;
}
}  // namespace detail

template <class T>
constexpr unsigned hookMaskOf() {
  using detail::declares;
  unsigned mask = 0;
  if (declares<T>(&T::awake)) mask |= kAwake;
  if (declares<T>(&T::start)) mask |= kStart;
  if (declares<T>(&T::update)) mask |= kUpdate;
  if (declares<T>(&T::fixedUpdate)) mask |= kFixedUpdate;
  if (declares<T>(&T::lateUpdate)) mask |= kLateUpdate;
  if (declares<T>(&T::onEnable) || declares<T>(&T::onDisable)) mask |= kEnableDisable;
  if (declares<T>(&T::onTriggerEnter) || declares<T>(&T::onTriggerStay) || declares<T>(&T::onTriggerExit))
    mask |= kTrigger;
  if (declares<T>(&T::onCollisionEnter) || declares<T>(&T::onCollisionStay) ||
      declares<T>(&T::onCollisionExit))
    mask |= kCollision;
  if (declares<T>(&T::onDestroy)) mask |= kDestroy;
  return mask;
}

}  // namespace engine
