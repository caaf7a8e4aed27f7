#pragma once
// The Mutant: the last flying boss. It comes down to its starting height when its room loads,
// lets the hero go, and tours its attack points with short pauses, hiding once a tour to call
// one or two minions. Twenty-two knife hits; its spikes and Cells go when it starts dying, and
// its last blast fades the screen out to the next scene.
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

class BossMutantBehavior : public engine::Component {
 public:
  engine::Ref<engine::GameObject> variables;

 private:
  std::int32_t initSpeed = 160;  // the entrance drop
  std::int32_t moveSpeed = 100;  // every move of the tour

 public:
  std::int32_t lives = kMutantRow.lives;
  bool dead = false;

 private:
  // The seven legs of the tour; a pause between two legs has none set.
  bool attackFirst = false;
  bool attackSecond = false;
  bool attackThird = false;
  bool attackFourth = false;
  bool hideMe = false;
  bool revealMe = false;
  bool toInitPos = false;

 public:
  bool deploy = false;
  engine::Ref<engine::GameObject> player;  // while empty the Mutant does nothing but die
  const engine::Template* randEnemy = nullptr;
  engine::Ref<engine::GameObject> initPos;
  engine::Ref<engine::GameObject> attack_1;
  engine::Ref<engine::GameObject> attack_2;
  engine::Ref<engine::GameObject> attack_3;
  engine::Ref<engine::GameObject> hide_pos;
  engine::Ref<engine::GameObject> attack_4;
  std::vector<engine::Ref<engine::GameObject>> enemyPosArray;
  bool initializePos = false;
  bool hideYourself = true;

 private:
  engine::Ref<engine::Animator> animator;

 public:
  const engine::Template* explosion = nullptr;
  std::vector<engine::Ref<engine::GameObject>> explosionArray;
  std::int32_t explosionsLeft = kMutantRow.ammount;

 protected:
  float explosionDelay = kMutantRow.explosionDelay;
  float lastExplosionTime = 0;

 public:
  static void describe(engine::Describe<BossMutantBehavior>& d);
  void start() override;
  void fixedUpdate() override;
  void onTriggerEnter(engine::Collider2D& other) override;

  // Starts the entrance wait again (content may call it; the room's load already does).
  void showYourself();

 private:
  enum class Arrival { ByX, ByHeight };
  // One step of a leg toward `point` (its x and height, own z); true once the deciding
  // coordinate matches, without moving on that step.
  bool flyLeg(const engine::GameObject* point, Arrival judgedBy);
  void tour();
  void entrance();

  engine::Sequence showAfterNseconds();
  engine::Sequence setAfter(float seconds, bool& leg);
  engine::Sequence deploySummons();
};

}  // namespace game
