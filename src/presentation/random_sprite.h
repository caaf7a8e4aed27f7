#pragma once
// Shows one picture of the sprite set stored under `resourceName`: the one at `currentSprite`
// (held to the last), or one drawn at random when it is -1. Without a set the object keeps the
// picture its room gave it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/content/assets.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"

namespace game {

class RandomSprite : public engine::Component {
 public:
  std::vector<const engine::Sprite*> sprites;
  std::string resourceName;
  std::int32_t currentSprite = -1;

  static void describe(engine::Describe<RandomSprite>& d);
  void start() override;
};

}  // namespace game
