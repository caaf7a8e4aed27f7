#pragma once
// The Droid: a flying boss that flies in to its entrance point, patrols between two ends,
// picking one at random every 2 s, and every 6 to 7 s dives straight down to an attack
// height, rests 2 s, climbs back and rests 1 s before it patrols again. Eight knife hits; its
// defeat opens the arena walls and swaps the fake routes for the new ones.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/content/assets.h"
#include "platform/core/component.h"
#include "platform/core/fields.h"
#include "platform/core/ref.h"
#include "platform/drawing/animator.h"
#include "platform/schedule/sequence.h"
#include "bosses/boss_table.h"

namespace engine {
class GameObject;
}

namespace game {

class BossDroidBehavior : public engine::Component {
 public:
  engine::Ref<engine::GameObject> variables;
  std::int32_t initSpeed = 100;  // entrance flight and dive
  std::int32_t moveSpeed = 60;   // patrol and climb

 private:
  float thinkTime = 0;
  float decisionTime = 2;
  float attackTime = 0;
  float attackDecisionTime = 6;
  std::string currentDestination;  // "minX" or "maxX"

 public:
  engine::Ref<engine::GameObject> player;
  engine::Ref<engine::GameObject> mobileInput;  // kept for the room content; unused
  engine::Ref<engine::GameObject> initPos;      // its height is also the idle height
  engine::Ref<engine::GameObject> minX;
  engine::Ref<engine::GameObject> maxX;
  engine::Ref<engine::GameObject> currentX;  // the patrol end aimed at
  engine::Ref<engine::GameObject> attackPos;  // only its height counts: the bottom of a dive
  bool deploy = false;
  bool initializePos = false;
  bool makeAttack = false;
  bool idleHeight = true;
  std::int32_t lives = kDroidRow.lives;
  bool dead = false;

 private:
  engine::Ref<engine::Animator> animator;

 public:
  const engine::Template* explosion = nullptr;
  std::vector<engine::Ref<engine::GameObject>> explosionArray;
  std::int32_t explosionsLeft = kDroidRow.ammount;

 protected:
  float explosionDelay = kDroidRow.explosionDelay;
  float lastExplosionTime = 0;

 public:
  engine::Ref<engine::GameObject> wallLeft;
  engine::Ref<engine::GameObject> wallRight;
  engine::Ref<engine::GameObject> fakeRoutes;
  engine::Ref<engine::GameObject> newRoutes;

  static void describe(engine::Describe<BossDroidBehavior>& d);
  void start() override;
  void fixedUpdate() override;
  void onTriggerEnter(engine::Collider2D& other) override;

  // Starts the entrance (the arena trigger's way in; content may call it too).
  void showYourself();
  void manageDest();
  void oppositeDest();
  void Attack();

 private:
  void entranceStep();
  void patrolAndAttackStep();
  void openArena();
  void aimAt(bool maxEnd);
  engine::Sequence showAfterNseconds();
  engine::Sequence prepareToDeploy();
  engine::Sequence toIdleHeight();
  engine::Sequence resumePatrol();
};

}  // namespace game
