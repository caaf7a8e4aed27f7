#pragma once
// The scene objects the game finds by name, and typed finders for them. Rooms are trusted to
// hold these objects, but a lookup that fails is retried on the next frame or step, so every
// finder here answers "not there yet" with nullptr instead of failing.
#include <string_view>

#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"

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

// The first component T on the object in play named `name`, or nullptr.
template <class T>
T* find(const engine::World& world, std::string_view name) {
  engine::GameObject* object = world.find(name);
  return object ? object->getComponent<T>() : nullptr;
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
