#pragma once
// Which way the hero faces, from the right and left buttons or the touch facing flags; shown
// by mirroring the hero (and so everything attached to it).
#include "player/abstract_behaviour.h"

namespace game {

class FaceDirection : public AbstractBehaviour {
 public:
  static constexpr std::size_t kRightButton = 0;
  static constexpr std::size_t kLeftButton = 1;

  static void describe(engine::Describe<FaceDirection>& d);
  void update() override;
};

}  // namespace game
