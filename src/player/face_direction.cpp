#include "player/face_direction.h"

#include "platform/core/object.h"
#include "platform/core/world.h"
#include "player/unbuilt_flags.h"

namespace game {

void FaceDirection::describe(engine::Describe<FaceDirection>& d) { AbstractBehaviour::describe(d); }

void FaceDirection::update() {
  if (!inputState) return;
  const engine::GameObject* touch = world().find("MobileGUI");
  const bool touchRight = touch && unbuilt::touchFaceRight(*touch);
  const bool touchLeft = touch && unbuilt::touchFaceLeft(*touch);
  // Right wins when both are down.
  if (touchRight || buttonDown(kRightButton))
    inputState->direction = Directions::Right;
  else if (touchLeft || buttonDown(kLeftButton))
    inputState->direction = Directions::Left;
  gameObject().setLocalScale({directionSign(inputState->direction), 1, 1});
}

}  // namespace game
