#pragma once
// On the hero: anything tagged "Deadly" that touches it costs a life through "HeroVariables"
// and throws it back and up; after a counted hurt it shows half transparent for a while, and
// at death it bursts into pieces.
#include <cstdint>

#include "platform/content/assets.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/drawing/sprite_renderer.h"

namespace engine {
class GameObject;
}

namespace game {

class PlayerExplode : public engine::Component {
 public:
  const engine::Template* playerParts = nullptr;
  std::int32_t totalParts = 8;
  engine::Vec2 jumpVelocity{50, 200};
  engine::Ref<engine::Rigidbody2D> body2d;
  float direction = 0;
  bool sideJump = false;
  engine::Ref<engine::GameObject> variables;

  static void describe(engine::Describe<PlayerExplode>& d);
  void awake() override;
  void fixedUpdate() override;
  void onTriggerEnter(engine::Collider2D& other) override;
  void onCollisionEnter(const engine::Collision2D& collision) override;

  void toggleCooldown();
  void OnExplode();
  // Seconds since the last hurt, while its cooldown runs; negative once it is over.
  float timeSinceHurt() const { return damageCooldown ? time() - lastDamageTime : -1.0f; }

 protected:
  float cooldownDelay = 1.0f;
  float lastDamageTime = 0.0f;

 private:
  void touched(const engine::GameObject& other);

  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Color startColor;  // "start" in the field table; the name start() is the engine's
  bool damageCooldown = false;
};

}  // namespace game
