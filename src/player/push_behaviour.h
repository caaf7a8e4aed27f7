#pragma once
// Switches its listed components off while the hero presses against the wall it faces, or
// hangs in the air against a stickable block; on again as soon as neither holds.
#include "player/abstract_behaviour.h"

namespace game {

class PushBehaviour : public AbstractBehaviour {
 public:
  static void describe(engine::Describe<PushBehaviour>& d);
  void fixedUpdate() override;
};

}  // namespace game
