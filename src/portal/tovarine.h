#pragma once
// Placed with the sponsor's logo: while it is in the running scene, any press of the primary
// pointer button, anywhere on the screen, opens the sponsor's more-games page.
#include "platform/core/component.h"
#include "platform/core/fields.h"

namespace game {

class Tovarine : public engine::Component {
 public:
  static void describe(engine::Describe<Tovarine>& d);
  void update() override;
};

}  // namespace game
