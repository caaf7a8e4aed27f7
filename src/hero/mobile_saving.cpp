/*
 * Handles two touch buttons. saveGame saves at once, holds the hero and swaps the save button for
 * the beam; gameSaved undoes this after kShowSeconds and then notifies the info bar. switchPressed
 * is separate: it triggers the room's door and does not bring its own button back.
 */
#include "hero/mobile_saving.h"

#include "game/known_objects.h"
#include "hero/player_sounds.h"
#include "hero/save_game_behavior.h"
#include "hero/save_point.h"
#include "pickups/disappear.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "player/hold_hero.h"
#include "rooms/door_behavior.h"

namespace game {
namespace {

void setShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  // A room may leave a button or the beam unset.
  if (object) object->setActive(shown);
}

// The room's terminal, when it has one: it carries the flag that hides the touch buttons.
SaveGameBehavior* roomTerminal(const engine::World& world) {
  return objects::find<SaveGameBehavior>(world, objects::kSaveTerminal);
}

}  // namespace

void MobileSaving::describe(engine::Describe<MobileSaving>& d) {
  d.field("sceneName", &MobileSaving::sceneName).sceneName();
  d.field("variables", &MobileSaving::variables);
  d.field("saveBtn", &MobileSaving::saveBtn);
  d.field("switchBtn", &MobileSaving::switchBtn);
  d.field("saveBeam", &MobileSaving::saveBeam);
  d.field("player", &MobileSaving::player);
  d.field("info", &MobileSaving::info);
  d.op("saveGame", &MobileSaving::saveGame);
  d.op("switchPressed", &MobileSaving::switchPressed);
}

void MobileSaving::saveGame() {
  saveAndRefill(world(), sceneName);
  // The flag stays set until gameSaved clears it, so the two must change together.
  if (auto* terminal = roomTerminal(world())) terminal->hideInterface = true;
  if (auto* heroObject = hero()) holdHero(*heroObject);
  setShown(saveBtn, false);
  setShown(saveBeam, true);
  startSequence(gameSaved());
}

engine::Sequence MobileSaving::gameSaved() {
  co_await engine::waitSeconds(kShowSeconds);
  // Terminal and hero are looked up again after the wait instead of being carried across it as raw
  // pointers.
  if (auto* terminal = roomTerminal(world())) terminal->hideInterface = false;
  if (auto* heroObject = hero()) releaseHero(*heroObject);
  setShown(saveBtn, true);
  setShown(saveBeam, false);
  if (auto* bar = componentOf<Disappear>(info)) bar->saveGame();
}

void MobileSaving::switchPressed() {
  // Without a switch button the press does nothing, door included.
  if (!switchBtn) return;
  switchBtn->setActive(false);
  // Door, info bar and sound are each optional, and a missing one does not hold up the others.
  if (auto* door = world().find(objects::kDoor))
    if (auto* behavior = door->getComponent<DoorBehavior>()) behavior->mobileTrigger();
  if (auto* bar = componentOf<Disappear>(info)) bar->show();
  if (auto* heroObject = hero())
    if (auto* sounds = heroObject->getComponent<PlayerSounds>()) sounds->soundPowerup();
}

// Rooms set the hero; one that does not still gets it held, found by its name.
engine::GameObject* MobileSaving::hero() {
  objects::findIfEmpty(player, world(), objects::kPlayer);
  return player.get();
}

}  // namespace game
