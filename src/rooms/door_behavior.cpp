/*
 * Picks a hero flag by the current room's name and mirrors it in `opened` and the animator.
 * update() polls the flag, so the door reacts whoever sets it, and mobileTrigger() can set one
 * itself before refreshing the display. Both end in showFlag(), which reads the flag without
 * changing it.
 */
#include "rooms/door_behavior.h"

#include "game/known_objects.h"
#include "game/scene_names.h"
#include "hero/hero_variables.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "rooms/level_details.h"

namespace game {

void DoorBehavior::describe(engine::Describe<DoorBehavior>& d) {
  d.field("variables", &DoorBehavior::variables);
  d.field("opened", &DoorBehavior::opened);
  d.state("animator", &DoorBehavior::animator);
  d.op("mobileTrigger", &DoorBehavior::mobileTrigger);
}

void DoorBehavior::start() {
  variables = world().find(objects::kHeroVariables);
  animator = getComponent<engine::Animator>();
  if (variables) showFlag();
}

void DoorBehavior::update() {
  if (objects::lookedUpNow(variables, world(), objects::kHeroVariables)) return;
  showFlag();
}

void DoorBehavior::mobileTrigger() {
  if (objects::lookedUpNow(variables, world(), objects::kHeroVariables)) return;
  auto* hero = variables->getComponent<HeroVariables>();
  if (!hero) return;
  // The button raises the flag in room 15 alone; in room 19 it just refreshes the display, and
  // elsewhere it does nothing.
  const std::string room = currentRoomName(world());
  if (room == scenes::kRoom15)
    hero->door01 = true;
  else if (room != scenes::kRoom19)
    return;
  showFlag();
}

// The result points into `hero`, so it must not outlive that component. Another room with a door
// needs its own case here.
bool* DoorBehavior::doorFlag(HeroVariables& hero) const {
  const std::string room = currentRoomName(world());
  if (room == scenes::kRoom15) return &hero.door01;
  if (room == scenes::kRoom19) return &hero.door02;
  return nullptr;
}

void DoorBehavior::showFlag() {
  auto* hero = componentOf<HeroVariables>(variables);
  const bool* flag = hero ? doorFlag(*hero) : nullptr;
  if (!flag) return;
  opened = *flag;
  // Sent again on every update while the flag is set; nothing here puts the state back.
  if (opened && animator) animator->setInteger("AnimState", 1);
}

}  // namespace game
