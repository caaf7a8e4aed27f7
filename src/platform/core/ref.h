#pragma once
// A reference to a scene object or to one of its components that reads as empty once the
// object has been removed, so a component can keep what it found without dangling.
#include <memory>

namespace engine {

class GameObject;
class Component;

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target);  // defined in object.h, where the owner is known
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : owner_(other.owner_), target_(other.target_) {}

  T* get() const { return owner_.expired() ? nullptr : target_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  void reset() { *this = Ref(); }

 private:
  template <class U>
  friend class Ref;
  std::weak_ptr<GameObject> owner_;
  T* target_ = nullptr;
};

}  // namespace engine
