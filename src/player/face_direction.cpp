#include "player/face_direction.h"

#include "game/known_objects.h"
#include "game/unbuilt_types.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace game {

void FaceDirection::describe(engine::Describe<FaceDirection>& d) { AbstractBehaviour::describe(d); }

void FaceDirection::update() {
  if (!inputState) return;
  const engine::GameObject* touch = world().find(objects::kMobileGui);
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
