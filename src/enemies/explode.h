#pragma once
// A burst: when its animation calls OnExplode it goes and throws its body parts about.
#include <cstdint>

#include "platform/content/assets.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"

namespace game {

class Explode : public engine::Component {
 public:
  const engine::Template* bodyParts = nullptr;  // one flying part, with BodyParts and a rigid body
  std::int32_t totalParts = 8;

  static void describe(engine::Describe<Explode>& d);

  void OnExplode();
};

}  // namespace game
