/*
 * Chooses a terminal's behaviour from the current room's name, which the trigger handlers and
 * update() each look up afresh. In the door, elevator and "scene_54" rooms, entering sets
 * towardSign, update() acts on Up only while it is set, and use or the hero's leaving clears it.
 * "scene_58" needs no key: entering holds the hero and starts openEye(), which leads to
 * warpToAnotherPlace(). Progress is kept in HeroVariables, not here.
 */
#include "rooms/switch_behavior.h"

#include "bosses/boss_variables.h"
#include "game/known_objects.h"
#include "game/scene_names.h"
#include "hero/hero_variables.h"
#include "hero/player_sounds.h"
#include "pickups/disappear.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/drawing/animator.h"
#include "platform/physics/collider2d.h"
#include "player/hold_hero.h"
#include "rooms/elevator_behavior.h"
#include "rooms/level_details.h"

namespace game {
namespace {

// Entering, leaving and update() all use this one list, so an elevator room is treated alike in
// each.
bool isElevatorRoom(const std::string& room) {
  return room == scenes::kRoom46 || room == scenes::kRoom47 || room == scenes::kRoom60 || room == scenes::kRoom61 ||
         room == scenes::kRoom66 || room == scenes::kRoom67;
}

void playPowerup(engine::GameObject* player) {
  if (auto* sounds = componentOf<PlayerSounds>(player)) sounds->soundPowerup();
}

}  // namespace

void SwitchBehavior::describe(engine::Describe<SwitchBehavior>& d) {
  d.field("towardSign", &SwitchBehavior::towardSign);
  d.field("Arrow", &SwitchBehavior::Arrow);
  d.field("mobileInput", &SwitchBehavior::mobileInput);
  d.field("switchButton", &SwitchBehavior::switchButton);
  d.field("hideInterface", &SwitchBehavior::hideInterface);
  d.field("cantShoot", &SwitchBehavior::cantShoot);
  d.field("variables", &SwitchBehavior::variables);
  d.field("warp_scene", &SwitchBehavior::warpScene).sceneName();
  d.field("info", &SwitchBehavior::info);
  d.op("openWall", &SwitchBehavior::openWall);
}

void SwitchBehavior::start() {
  objects::findIfEmpty(variables, world(), objects::kHeroVariables);
  // Replaces any value set in the content; whether the touch button is used is decided once, by
  // the mobile GUI being present at start.
  mobileInput = world().find(objects::kMobileGui) != nullptr;
}

HeroVariables* SwitchBehavior::hero() const { return componentOf<HeroVariables>(variables); }

void SwitchBehavior::showPrompt(bool shown) {
  if (Arrow) Arrow->setActive(shown);
  if (mobileInput && switchButton) switchButton->setActive(shown);
}

// towardSign is the flag update() tests; cantShoot is set alongside it but not read in this class.
void SwitchBehavior::arm() {
  cantShoot = towardSign = true;
  showPrompt(true);
}

void SwitchBehavior::disarm() {
  cantShoot = towardSign = false;
  showPrompt(false);
}

// The door terminal answers only the hero; the others arm for anything that enters.
void SwitchBehavior::onTriggerEnter(engine::Collider2D& other) {
  const std::string room = currentRoomName(world());
  if (room == scenes::kRoom15) {
    const auto* h = hero();
    // With no HeroVariables the door counts as unused, so the terminal still arms.
    if (!(h && h->door01) && other.gameObject().tag() == objects::kPlayerTag) arm();
  } else if (isElevatorRoom(room)) {
    arm();
  } else if (room == scenes::kRoom54) {
    // Sets the flags without arm(), because here the prompt has conditions of its own: touch
    // input, and the first trigger not yet raised.
    cantShoot = towardSign = true;
    const auto* h = hero();
    // With the keyboard the terminal shows nothing; Up alone works it.
    if (mobileInput && !(h && h->firstTriggerActive)) {
      if (switchButton) switchButton->setActive(true);
      if (Arrow) Arrow->setActive(true);
    }
  } else if (room == scenes::kRoom58) {
    cantShoot = towardSign = true;
    if (auto* player = world().find(objects::kPlayer)) holdHero(*player);
    startSequence(openEye());
  }
}

void SwitchBehavior::onTriggerExit(engine::Collider2D& other) {
  const std::string room = currentRoomName(world());
  // Leaving changes nothing in other rooms; in "scene_58" the sequence started on entry runs on.
  if (room != scenes::kRoom15 && room != scenes::kRoom54 && !isElevatorRoom(room)) return;
  if (other.gameObject().tag() == objects::kPlayerTag) disarm();
}

void SwitchBehavior::update() {
  const std::string room = currentRoomName(world());
  engine::GameObject* player = world().find(objects::kPlayer);
  // Asked again on each update, so a holder missing at start() can still be picked up.
  objects::findIfEmpty(variables, world(), objects::kHeroVariables);
  if (!world().input().getKeyDown("up") || !towardSign) return;
  playPowerup(player);
  if (room == scenes::kRoom15) {
    // Once set, this keeps onTriggerEnter() from arming the door terminal again.
    if (auto* h = hero()) h->door01 = true;
    disarm();
    playPowerup(player);
    if (auto* bar = componentOf<Disappear>(info)) bar->show();
  } else if (isElevatorRoom(room)) {
    // Disarming keeps a second Up from calling moveElevator() again until something re-enters the
    // trigger.
    disarm();
    if (auto* boss = world().find(objects::kBoss)) setBossInterfaceHidden(*boss, true);
    if (auto* elevator = objects::find<ElevatorBehavior>(world(), objects::kElevator)) elevator->moveElevator();
  } else if (room == scenes::kRoom54) {
    disarm();
  }
}

void SwitchBehavior::openWall() {
  // Raised before the scene load; SceneTrigger reads the same flag to decide whether to send the
  // player away.
  if (auto* h = hero()) h->firstTriggerActive = true;
  if (switchButton) switchButton->setActive(false);
  if (auto* player = world().find(objects::kPlayer)) holdHero(*player);
  world().loadScene(std::string(scenes::kCutscene3));
}

// Counted from entry, the eye opens at 3 s and the warp comes at 3 + 3 = 6 s. A missing animator
// or HeroVariables skips its own step but does not stop the warp.
engine::Sequence SwitchBehavior::openEye() {
  co_await engine::waitSeconds(kEyeDelay);
  if (auto* h = hero()) h->spottedFx();
  if (auto* animator = getComponent<engine::Animator>()) animator->setInteger("AnimState", 1);
  startSequence(warpToAnotherPlace());
}

// The hero stays held; with no scene to go to, it stays held for good.
engine::Sequence SwitchBehavior::warpToAnotherPlace() {
  co_await engine::waitSeconds(kWarpDelay);
  if (!warpScene.empty()) world().loadScene(warpScene);
}

}  // namespace game
