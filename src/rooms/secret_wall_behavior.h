#pragma once
// A wall that turns see-through while the hero is behind it, or for good once made invisible.
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"
#include "platform/drawing/sprite_renderer.h"

namespace game {

class SecretWallBehavior : public engine::Component {
 public:
  bool open = false;

  static void describe(engine::Describe<SecretWallBehavior>& d);
  void start() override;
  void onTriggerEnter(engine::Collider2D& other) override;
  void onTriggerExit(engine::Collider2D& other) override;

  void makeInvisible();

 private:
  // The sprite's colour with the given alpha, on the wall's material.
  void showWithAlpha(float alpha);

  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Color startColor;
  engine::Color endColor;  // kept for the dump; unused
};

}  // namespace game
