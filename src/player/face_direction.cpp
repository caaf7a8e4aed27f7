/*
 * Updates the facing direction in the hero's input table each frame and mirrors the hero to match.
 */
#include "player/face_direction.h"

#include "game/known_objects.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "player/mobile_input.h"

namespace game {

void FaceDirection::describe(engine::Describe<FaceDirection>& d) { AbstractBehaviour::describe(d); }

void FaceDirection::update() {
  if (!inputState) return;
  // Without the touch interface, the buttons alone decide.
  const auto* touch = objects::find<MobileInput>(world(), objects::kMobileGui);
  const bool touchRight = touch && touch->faceRight;
  const bool touchLeft = touch && touch->faceLeft;
  // Right wins when both are down.
  if (touchRight || buttonDown(kRightButton))
    inputState->direction = Directions::Right;
  else if (touchLeft || buttonDown(kLeftButton))
    inputState->direction = Directions::Left;
  // With nothing pressed the last direction stays. Left gives an x scale of -1, and the other axes
  // are set to 1.
  gameObject().setLocalScale({directionSign(inputState->direction), 1, 1});
}

}  // namespace game
