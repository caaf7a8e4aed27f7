#include "rooms/switch_behavior.h"

#include "hero/hero_variables.h"
#include "hero/player_sounds.h"
#include "pickups/disappear.h"
#include "platform/drawing/animator.h"
#include "platform/physics/collider2d.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "player/hold_hero.h"
#include "player/unbuilt_flags.h"
#include "rooms/elevator_behavior.h"
#include "rooms/level_details.h"

namespace game {
namespace {

bool isElevatorRoom(const std::string& room) {
  return room == "scene_46" || room == "scene_47" || room == "scene_60" || room == "scene_61" || room == "scene_66" ||
         room == "scene_67";
}

void playPowerup(engine::GameObject* player) {
  if (auto* sounds = player ? player->getComponent<PlayerSounds>() : nullptr) sounds->soundPowerup();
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
  d.field("warp_scene", &SwitchBehavior::warpScene);
  d.field("info", &SwitchBehavior::info);
  d.op("openWall", &SwitchBehavior::openWall);
}

void SwitchBehavior::start() {
  if (!variables) variables = world().find("HeroVariables");
  mobileInput = world().find("MobileGUI") != nullptr;
}

HeroVariables* SwitchBehavior::hero() const { return variables ? variables->getComponent<HeroVariables>() : nullptr; }

void SwitchBehavior::showPrompt(bool shown) {
  if (Arrow) Arrow->setActive(shown);
  if (mobileInput && switchButton) switchButton->setActive(shown);
}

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
  if (room == "scene_15") {
    const auto* h = hero();
    if (!(h && h->door01) && other.gameObject().tag() == "Player") arm();
  } else if (isElevatorRoom(room)) {
    arm();
  } else if (room == "scene_54") {
    cantShoot = towardSign = true;
    const auto* h = hero();
    // With the keyboard the terminal shows nothing; Up alone works it.
    if (mobileInput && !(h && h->firstTriggerActive)) {
      if (switchButton) switchButton->setActive(true);
      if (Arrow) Arrow->setActive(true);
    }
  } else if (room == "scene_58") {
    cantShoot = towardSign = true;
    if (auto* player = world().find("Player")) holdHero(*player);
    startSequence(openEye());
  }
}

void SwitchBehavior::onTriggerExit(engine::Collider2D& other) {
  const std::string room = currentRoomName(world());
  if (room != "scene_15" && room != "scene_54" && !isElevatorRoom(room)) return;
  if (other.gameObject().tag() == "Player") disarm();
}

void SwitchBehavior::update() {
  const std::string room = currentRoomName(world());
  engine::GameObject* player = world().find("Player");
  if (!variables) variables = world().find("HeroVariables");
  if (!world().input().getKeyDown("up") || !towardSign) return;
  playPowerup(player);
  if (room == "scene_15") {
    if (auto* h = hero()) h->door01 = true;
    disarm();
    playPowerup(player);
    if (auto* bar = info ? info->getComponent<Disappear>() : nullptr) bar->show();
  } else if (isElevatorRoom(room)) {
    disarm();
    if (auto* boss = world().find("Boss")) unbuilt::hideBossInterface(*boss);
    auto* car = world().find("Elevator");
    if (auto* elevator = car ? car->getComponent<ElevatorBehavior>() : nullptr) elevator->moveElevator();
  } else if (room == "scene_54") {
    disarm();
  }
}

void SwitchBehavior::openWall() {
  if (auto* h = hero()) h->firstTriggerActive = true;
  if (switchButton) switchButton->setActive(false);
  if (auto* player = world().find("Player")) holdHero(*player);
  world().loadScene("scene_cutscene_3");
}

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
