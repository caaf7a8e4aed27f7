/*
 * moveElevator() prepares the ride and sets `canMove`, fixedUpdate() carries the car toward
 * `pointA`, and changeLevel() leaves the room on arrival. The hero moves along as a child of the
 * car, so fixedUpdate() has just the car to position.
 */
#include "rooms/elevator_behavior.h"

#include "bosses/boss_variables.h"
#include "game/known_objects.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/store/key_value_store.h"
#include "rooms/deploy_behaviour.h"
#include "player/hold_hero.h"
#include "rooms/local_fade_effect.h"

namespace game {

void ElevatorBehavior::describe(engine::Describe<ElevatorBehavior>& d) {
  d.field("player", &ElevatorBehavior::player);
  d.field("pointA", &ElevatorBehavior::pointA);
  d.field("currentLevelNum", &ElevatorBehavior::currentLevelNum).entryLevel(entryMarker);
  d.field("levelName", &ElevatorBehavior::levelName).sceneName();
  d.field("canMove", &ElevatorBehavior::canMove);
  d.state("speed", &ElevatorBehavior::speed);
  d.state("animator", &ElevatorBehavior::animator);
  d.op("moveElevator", &ElevatorBehavior::moveElevator);
}

void ElevatorBehavior::start() { animator = getComponent<engine::Animator>(); }

void ElevatorBehavior::moveElevator() {
  // Without a player the call is ignored and `canMove` stays as it was.
  if (!player) return;
  holdHero(*player);
  // A room without a boss simply skips this.
  if (auto* boss = world().find(objects::kBoss)) setBossInterfaceHidden(*boss, true);
  player->setParent(&gameObject());  // rides with the car
  canMove = true;
  if (animator) animator->setInteger("AnimState", 1);
}

// Every step spent at the stop starts another exit; the first one loads the room a second
// after the arrival, and the others end with it.
void ElevatorBehavior::fixedUpdate() {
  if (!pointA) return;
  engine::GameObject& car = gameObject();
  const engine::Vec3 stop = pointA->position();
  if (engine::samePosition(car.position(), stop)) {
    startSequence(changeLevel());
    return;
  }
  // At the default speed a 0.02-second step covers at most 30 * 0.02 = 0.6 units.
  if (canMove) car.setPosition(engine::stepToward(car.position(), stop, static_cast<float>(speed) * deltaTime()));
}

engine::Sequence ElevatorBehavior::changeLevel() {
  // DeployBehaviour::start() compares this number with the next room's own, so it must be stored
  // before the load: 5 into room 4 arrives at the first marker above.
  world().store().setInt("roomID", currentLevelNum);
  darkenLocalFade(world());
  co_await engine::waitSeconds(kLoadDelay);
  world().loadScene(levelName);
}

}  // namespace game
