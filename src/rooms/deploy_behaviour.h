#pragma once
// Places the hero when a room is entered: at the saved point when a saved game resumes here,
// then by the exit used to get here (the stored "roomID" against this room's level number).
#include <cstdint>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

class DeployBehaviour : public engine::Component {
 public:
  engine::Ref<engine::GameObject> heroVariables;
  engine::Ref<engine::GameObject> levelDetails;
  engine::Vec3 deploy;  // the last marker used

  static void describe(engine::Describe<DeployBehaviour>& d);
  void start() override;

 private:
  void resumeSavedGame();
  // The marker for the exit used ("roomID") into this room, or empty (see entryMarker).
  std::string_view markerForEntry() const;
  void moveTo(std::string_view marker);

  std::int32_t fromLevel = 0;
  std::int32_t currentLevel = 0;
};

// The marker an entry with the exit's level number `fromLevel` arrives at in the room numbered
// `roomLevel`: one above it comes in at "Deploy_1", two or more above at "Deploy_2"; 0 into room
// 0 is the first arrival. Empty: the hero stays where the room placed it.
std::string_view entryMarker(long long fromLevel, long long roomLevel);

}  // namespace game
