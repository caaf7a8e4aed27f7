#pragma once
// The Bee: a flying boss that shows itself at a fixed height, rises to a hiding height, flies
// sideways to one of its attack points, calls in two or three minions there and, after a
// pause, comes back down to show itself again. Sixteen knife hits; its defeat also opens the
// locked door of its room (`door02`).
#include <cstdint>
#include <vector>

#include "bosses/boss_table.h"
#include "platform/content/assets.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/drawing/animator.h"
#include "platform/schedule/sequence.h"

namespace engine {
class GameObject;
}

namespace game {

class BossBeeBehavior : public engine::Component {
 public:
  engine::Ref<engine::GameObject> variables;
  std::int32_t initSpeed = 100;  // every move of the Bee
  std::int32_t moveSpeed = 60;   // kept for the room content; unused
  bool deploy = false;
  engine::Ref<engine::GameObject> player;  // while empty the Bee does nothing but die
  engine::Ref<engine::GameObject> initPos;  // only its height counts: the showing height
  engine::Ref<engine::GameObject> hidePos;  // only its height counts: the hiding height
  bool initializePos = false;
  bool hideYourself = true;

 private:
  bool attackPointChosen = false;
  bool summoned = false;

 public:
  std::vector<engine::Ref<engine::GameObject>> attackPosArray;
  engine::Vec3 chosenAttackPos{};  // only its x counts
  const engine::Template* randEnemy = nullptr;
  std::vector<engine::Ref<engine::GameObject>> enemyPosArray;
  std::int32_t lives = kBeeRow.lives;
  bool dead = false;

 private:
  engine::Ref<engine::Animator> animator;

 public:
  const engine::Template* explosion = nullptr;
  std::vector<engine::Ref<engine::GameObject>> explosionArray;
  std::int32_t explosionsLeft = kBeeRow.ammount;

 protected:
  float explosionDelay = kBeeRow.explosionDelay;
  float lastExplosionTime = 0;

 public:
  static void describe(engine::Describe<BossBeeBehavior>& d);
  void start() override;
  void fixedUpdate() override;
  void onTriggerEnter(engine::Collider2D& other) override;

  // Starts the showing (the arena trigger's way in; content may call it too).
  void showYourself();
  // Picks the attack point to fly to.
  void chooseAttackPoint();

 private:
  void faceHero();
  void moveToHeight(float height);
  engine::Sequence showAfterNseconds();
  engine::Sequence prepareToDeploy();
  engine::Sequence deploySummons();
};

}  // namespace game
