#pragma once
// Makes the colliders of its object solid from above only: a body coming down onto them
// stands on them, one moving up or reaching below their top passes through (jumping up through
// a cloud or a thin ledge). Tile maps add it for "oneWay" tiles.
#include "platform/core/component.h"
#include "platform/core/fields.h"

namespace engine {

class OneWayPlatform : public Component {
 public:
  static void describe(Describe<OneWayPlatform>&) {}
};

}  // namespace engine
