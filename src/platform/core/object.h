#pragma once
// Scene objects: a name, tag, layer, active flag, transform through parents, and components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object_storage.h"
#include "platform/core/ref.h"

namespace engine {

class World;
struct PhysicsLinks;

class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  // Lives in the world's storage, so a copied template's list reuses a removed one's.
  using Components = std::vector<std::unique_ptr<Component>, MemberAllocator<std::unique_ptr<Component>>>;

  GameObject(World& world, std::string name, std::uint64_t id);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  World& world() const { return *world_; }
  std::uint64_t id() const { return id_; }  // creation order

  const std::string& name() const { return name_; }
  void setName(std::string name);
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag);
  int layer() const { return layer_; }
  void setLayer(int layer);

  bool activeSelf() const { return active_; }
  void setActive(bool active);
  // Active with all its ancestors: only then do its components get calls.
  bool inPlay() const;
  bool removalPending() const { return removing_; }
  bool persistent() const;
  void markPersistent();  // survives scene loads (moves to the root first)
  // Keeps its calls while the world is paused (a pause menu); marking an object marks its children.
  bool runsWhilePaused() const;
  void setRunsWhilePaused(bool runs) { runsWhilePaused_ = runs; }

  // Transform. Positions are world positions; local values compose through parents.
  Vec3 position() const;
  void setPosition(Vec3 world);
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 local);
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 scale);
  Vec3 worldScale() const;
  // Grows whenever this object's or an ancestor's transform is set by code.
  std::uint64_t transformStamp() const;

  GameObject* parent() const { return parent_; }
  void setParent(GameObject* parent, bool keepWorldPosition = true);
  const std::vector<GameObject*>& children() const { return children_; }
  // A child by name, or a path of names "a/b/c"; sees inactive children too.
  GameObject* findChild(std::string_view nameOrPath) const;
  GameObject* root();
  // "Parent/Child" from the scene root; unique among siblings by an index suffix "[n]" when needed.
  std::string path() const;

  const Components& components() const { return components_; }
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* getComponentInChildren() const {
    if (auto* t = getComponent<T>()) return t;
    for (auto* child : children_)
      if (auto* t = child->getComponentInChildren<T>()) return t;
    return nullptr;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  // Adds a component; its creation call runs at once when the object is in play.
  template <class T>
  T& addComponent();
  Component& addComponent(std::unique_ptr<Component> component, const struct TypeInfo* type, unsigned hooks);

 private:
  friend class World;
  friend struct PhysicsState;
  void removeChild(GameObject* child);
  // A new transform version; `reshapes` for a scale or parent change, not a move alone.
  void transformSet(bool reshapes);
  World* world_;
  std::uint64_t id_;
  std::size_t slot_ = 0;  // where it sits in the world's list of objects
  std::size_t nameEntry_ = 0, tagEntry_ = 0;  // where it sits in the world's name and tag indexes
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_ = true;
  bool persistent_ = false;
  bool runsWhilePaused_ = false;
  bool removing_ = false;
  bool built_ = true;  // false while the content loader fills a new object
  Vec3 localPosition_{};
  Vec3 localScale_{1, 1, 1};
  std::uint64_t transformVersion_ = 0;  // from the world's transform clock
  PhysicsLinks* physicsLinks_ = nullptr;  // its bodies and colliders, while it has some
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  Components components_;
};

template <class T>
Ref<T>::Ref(T* target) : target_(target) {
  if (!target) return;
  if constexpr (std::is_base_of_v<GameObject, T>)
    owner_ = target->weak_from_this();
  else
    owner_ = target->gameObject().weak_from_this();
}

template <class T>
T* Component::getComponent() const {
  return object_->getComponent<T>();
}

}  // namespace engine

#include "platform/core/hook_mask.h"

namespace engine {
template <class T>
T& GameObject::addComponent() {
  return static_cast<T&>(addComponent(std::make_unique<T>(), nullptr, hookMaskOf<T>()));
}
}  // namespace engine
