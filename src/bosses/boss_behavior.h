#pragma once
// The duel boss: it flies a fixed circuit (idle point, first attack, response point, second
// attack), hands the controls to the player by switching on the room's input object, and
// takes a life only when its cooldown has run out, half transparent until then; every knife
// that touches it bursts. After its last life a chain of explosions and a fade to the credits.
// Unlike the other bosses it runs every frame, plays the hero's own sounds and never holds
// the hero.
#include <cstdint>
#include <vector>

#include "platform/content/assets.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/drawing/sprite_renderer.h"
#include "platform/schedule/sequence.h"

namespace engine {
class GameObject;
}

namespace game {

class BossBehavior : public engine::Component {
 public:
  engine::Ref<engine::GameObject> input;        // the player's controls; on once the boss first idles
  engine::Ref<engine::GameObject> sceneScript;  // kept for the content; unused
  engine::Ref<engine::GameObject> idlePosition;
  engine::Ref<engine::GameObject> attack_1;
  engine::Ref<engine::GameObject> attack_2;
  engine::Ref<engine::GameObject> resp_1;
  engine::Ref<engine::GameObject> currentDest;
  const engine::Template* explosion = nullptr;
  std::vector<engine::Ref<engine::GameObject>> explosionArray;
  std::int32_t explosionsLeft = 12;
  engine::Ref<engine::GameObject> knifePos;  // kept for the content; unused
  engine::Ref<engine::GameObject> player;
  std::int32_t speed = 100;  // attacks fly 50 faster

 private:
  std::int32_t lives = 8;

 public:
  bool bossDefeat = false;

 protected:
  float cooldownDelay = 3;
  float lastDamageTime = 0;

 public:
  bool damageCooldown = false;

 protected:
  float explosionDelay = 0.5f;
  float lastExplosionTime = 0;

 private:
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Color startColor{1, 1, 1, 1};

 public:
  static void describe(engine::Describe<BossBehavior>& d);
  void awake() override;
  void start() override;
  void update() override;
  void onTriggerEnter(engine::Collider2D& other) override;

  // A life goes only once the cooldown since the last one has run out.
  void decreaseLives();
  // Starts a cooldown without costing a life (content may call it).
  void toggleCooldown();

 private:
  void flyCircuit();
  // Toward `point` at `flightSpeed`; true when already there.
  bool flyTo(const engine::GameObject& point, float flightSpeed);
  void stepDeathChain();
  void showCooldown();

  engine::Sequence unlockInput();
  engine::Sequence counterAttack();
};

}  // namespace game
