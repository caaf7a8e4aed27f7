/*
 * Turns the hero's first step into the zone into the start of a fight. Start and update fill in
 * missing references; onTriggerEnter then marks the zone as used, holds the hero and passes to
 * callOutBoss, which chooses the boss component by `bossname`.
 */
#include "bosses/boss_trigger.h"

#include "bosses/boss_bee_behavior.h"
#include "bosses/boss_droid_behavior.h"
#include "bosses/fight_hold.h"
#include "game/known_objects.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "rooms/door_close.h"

namespace game {

void BossTrigger::describe(engine::Describe<BossTrigger>& d) {
  d.field("player", &BossTrigger::player);
  d.field("variables", &BossTrigger::variables);
  d.field("boss", &BossTrigger::boss);
  d.field("bossname", &BossTrigger::bossname);
  d.state("activated", &BossTrigger::activated);
}

void BossTrigger::start() { findMissing(); }
void BossTrigger::update() { findMissing(); }

void BossTrigger::findMissing() {
  if (!player && !activated) player = world().find(objects::kPlayer);
  if (!variables) variables = world().find(objects::kHeroVariables);
}

void BossTrigger::onTriggerEnter(engine::Collider2D& other) {
  engine::GameObject& entering = other.gameObject();
  if (entering.tag() != objects::kPlayerTag || activated || bossname.empty()) return;
  activated = true;
  // With `player` still empty, the object that walked in is held instead, so the hold does not
  // wait for the lookup. An empty `boss` skips only the hiding of the buttons.
  holdHeroForFight(player ? player.get() : &entering, boss.get());
  callOutBoss();
}

// The boss releases the hero itself once it has taken its starting place.
void BossTrigger::callOutBoss() {
  if (bossname == "Droid") {
    if (auto* droid = boss ? boss->getComponent<BossDroidBehavior>() : nullptr) droid->showYourself();
  } else if (bossname == "Bee") {
    // The doors are looked up on their own, so they react even when `boss` is empty.
    if (auto* doors = objects::find<DoorClose>(world(), objects::kDoors)) doors->DoorReveal();
    if (auto* bee = boss ? boss->getComponent<BossBeeBehavior>() : nullptr) bee->showYourself();
  }
}

}  // namespace game
