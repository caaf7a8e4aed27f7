#pragma once
// A room's exit: when the hero enters its trigger the controls go, the level number is
// written under "roomID" for the next room's placement, the picture darkens and, a second
// later, `levelName` loads.
#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class LevelChanger : public engine::Component {
 public:
  static constexpr float kLoadDelay = 1.0f;  // about as long as the darkening takes

  engine::Ref<engine::GameObject> heroVariables;  // kept for the content; unused here
  engine::Ref<engine::GameObject> input;
  std::int32_t currentLevelNum = 0;
  std::string levelName;

  static void describe(engine::Describe<LevelChanger>& d);
  void onTriggerEnter(engine::Collider2D& other) override;

 private:
  engine::Sequence changeLevel();
};

}  // namespace game
