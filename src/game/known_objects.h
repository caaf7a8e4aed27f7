#pragma once
// The scene objects the game finds by name, and typed finders for them. Rooms are trusted to
// hold these objects, but a lookup that fails is retried on the next frame or step, so every
// finder here answers "not there yet" with nullptr instead of failing.
#include <string_view>

#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"

namespace game {

// The first component T of `object`, or nullptr when there is no object (or it has gone).
template <class T>
T* componentOf(const engine::GameObject* object) {
  return object ? object->getComponent<T>() : nullptr;
}
template <class T>
T* componentOf(const engine::Ref<engine::GameObject>& object) {
  return componentOf<T>(object.get());
}

}  // namespace game

namespace game::objects {

inline constexpr std::string_view kHeroVariables = "HeroVariables";
inline constexpr std::string_view kPlayer = "Player";
inline constexpr std::string_view kLevelDetails = "LevelDetails";
inline constexpr std::string_view kFadeCanvas = "FadeCanvas";
inline constexpr std::string_view kLocalFadeCanvas = "LocalFadeCanvas";
inline constexpr std::string_view kDeploy0 = "Deploy_0";
inline constexpr std::string_view kDeploy1 = "Deploy_1";
inline constexpr std::string_view kDeploy2 = "Deploy_2";
inline constexpr std::string_view kDeploySaved = "Deploy_saved";
inline constexpr std::string_view kMobileGui = "MobileGUI";
inline constexpr std::string_view kMapGui = "mapGUI";
inline constexpr std::string_view kCutManager = "CutManager";
inline constexpr std::string_view kRestartGui = "RestartGUI";
inline constexpr std::string_view kSaveTerminal = "SaveTerminal";
inline constexpr std::string_view kSwitchTerminal = "SwitchTerminal";
inline constexpr std::string_view kBoss = "Boss";
inline constexpr std::string_view kDoor = "Door";
inline constexpr std::string_view kDoors = "Doors";
inline constexpr std::string_view kElevator = "Elevator";
inline constexpr std::string_view kNextScene = "NextScene";
inline constexpr std::string_view kMainCamera = "Main Camera";
inline constexpr std::string_view kCameraSize = "CameraSize";
inline constexpr std::string_view kPortalBridge = "ZorbitaneAPI";
inline constexpr std::string_view kDragonLeft = "DragonLeft";    // shooters fire by their name's side
inline constexpr std::string_view kDragonRight = "DragonRight";

// A room is a scene the hero plays in, not a title, the credits or a cutscene scene: there
// Escape pauses the game instead of quitting it.
inline bool inRoom(const engine::World& world) { return world.find(kPlayer) != nullptr; }

// The tags the game answers: the hero (exits, terminals, pickups), what hurts, and the knife.
inline constexpr std::string_view kPlayerTag = "Player";
inline constexpr std::string_view kDeadlyTag = "Deadly";
inline constexpr std::string_view kWeaponTag = "Weapon";

// The first component T on the object in play named `name`, or nullptr.
template <class T>
T* find(const engine::World& world, std::string_view name) {
  return componentOf<T>(world.find(name));
}

// A reference field that the content may leave empty, looked up by name while it is empty (or
// its object has gone); the object it then holds, or nullptr.
inline engine::GameObject* findIfEmpty(engine::Ref<engine::GameObject>& field, const engine::World& world,
                                       std::string_view name) {
  if (!field) field = world.find(name);
  return field.get();
}

// The retry of an update that needs a reference field: when the field is empty (or its object
// has gone), the object is looked up by name for the next frame and the answer is true, so the
// caller ends this frame's work; false when the field already held its object.
inline bool lookedUpNow(engine::Ref<engine::GameObject>& field, const engine::World& world, std::string_view name) {
  if (field) return false;
  field = world.find(name);
  return true;
}

// A component of a well-known object, kept between calls and looked up again while it is
// missing (or once its object has gone): `get` is cheap to call every frame.
template <class T>
class Finder {
 public:
  explicit constexpr Finder(std::string_view name) : name_(name) {}

  T* get(const engine::World& world) {
    if (!found_) found_ = find<T>(world, name_);
    return found_.get();
  }
  std::string_view name() const { return name_; }

 private:
  std::string_view name_;
  engine::Ref<T> found_;
};

}  // namespace game::objects
