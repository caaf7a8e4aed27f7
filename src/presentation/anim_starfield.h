#pragma once
// Scrolls its sprite's "_MainTex" texture at a constant speed; the texture repeats, so the
// offset grows without bound.
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class AnimStarfield : public engine::Component {
 public:
  engine::Vec2 speed;  // texture widths and heights per second

  static void describe(engine::Describe<AnimStarfield>& d);
  void start() override;
  void update() override;

 private:
  engine::Vec2 offset;
  engine::Ref<engine::SpriteRenderer> material;
};

}  // namespace game
