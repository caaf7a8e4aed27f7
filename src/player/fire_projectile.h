#pragma once
// The hero's knife throw: while the throw button is held and the knife has been found, a knife
// leaves the launch point at most once every `shootDelay` seconds, away from terminals.
#include "platform/content/assets.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "player/abstract_behaviour.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

class FireProjectile : public AbstractBehaviour {
 public:
  static constexpr std::size_t kThrowButton = 0;

  const engine::Template* projectilePrefab = nullptr;
  engine::Ref<engine::GameObject> crosshair;  // the launch point, a child of the hero

  static void describe(engine::Describe<FireProjectile>& d);
  void update() override;

  // Throws one knife from `pos`, the way the hero faces.
  void CreateProjectile(engine::Vec2 pos);

 private:
  bool atTerminal() const;

  float shootDelay = 0.4f;
  engine::Vec2 firePosition{};
  float timeElapsed = 0;  // since the last throw
};

// What every throw does, from the ability or the touch button: copies the `knife` template at
// `pos`, flying and pointing the way `hero` faces, with the hero's dagger sound.
void throwKnife(engine::GameObject& hero, const engine::Template& knife, engine::Vec2 pos);
// The room's save terminal claims the throw button (the hero stands at it).
bool saveTerminalClaimsThrow(const engine::World& world);
// The room's switch terminal claims the throw button.
bool switchTerminalClaimsThrow(const engine::World& world);

}  // namespace game
