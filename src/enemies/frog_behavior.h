#pragma once
// A frog: hops in place every 5 s, always faces the hero, shows its resting picture on the
// ground and its airborne one in the air, and dies of knife hits.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/content/assets.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"
#include "platform/physics/rigidbody2d.h"

namespace engine {
class GameObject;
}

namespace game {

class FrogBehavior : public engine::Component {
 public:
  static constexpr float kHopInterval = 5.0f;

  engine::Ref<engine::Rigidbody2D> body2d;
  std::vector<const engine::Sprite*> sprites;  // 0 resting, 1 airborne
  std::string resourceName;
  std::int32_t lives = 1;
  float jumpSpeed = 160.0f;
  engine::Ref<engine::GameObject> Player;
  const engine::Template* Explosion = nullptr;
  bool standing = false;

  static void describe(engine::Describe<FrogBehavior>& d);
  void start() override;
  void update() override;
  void onCollisionEnter(const engine::Collision2D& collision) override;
  void onCollisionExit(const engine::Collision2D& collision) override;

  void Hit();

 private:
  void Jump();
  void show(std::size_t picture);
  bool onSolid(const engine::Collision2D& collision) const;
};

}  // namespace game
