/*
 * Runs a save terminal from prompt to save bar. The trigger callbacks set `towardSign` and
 * `cantShoot` and show the prompts; `update` acts on Up only while `towardSign` is set. It saves
 * at once, then holds the hero and raises the beam, and `gameSaved` undoes both after the wait.
 * Other code learns that throwing is blocked through `saveTerminalBlocksShooting`.
 */
#include "hero/save_game_behavior.h"

#include "game/known_objects.h"
#include "hero/save_point.h"
#include "pickups/disappear.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "player/hold_hero.h"

namespace game {
namespace {

// Rooms may leave any of these objects unset; an empty reference is skipped.
void setShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->setActive(shown);
}

}  // namespace

void SaveGameBehavior::describe(engine::Describe<SaveGameBehavior>& d) {
  d.field("towardSign", &SaveGameBehavior::towardSign);
  d.field("Arrow", &SaveGameBehavior::Arrow);
  d.field("mobileInput", &SaveGameBehavior::mobileInput);
  d.field("saveButton", &SaveGameBehavior::saveButton);
  d.field("saveBeam", &SaveGameBehavior::saveBeam);
  d.field("sceneName", &SaveGameBehavior::sceneName).sceneName();
  d.field("deployPosition", &SaveGameBehavior::deployPosition);
  d.field("player", &SaveGameBehavior::player);
  d.field("hideInterface", &SaveGameBehavior::hideInterface);
  d.field("cantShoot", &SaveGameBehavior::cantShoot);
  d.field("variables", &SaveGameBehavior::variables);
  d.field("info", &SaveGameBehavior::info);
}

void SaveGameBehavior::start() { variables = world().find(objects::kHeroVariables); }

void SaveGameBehavior::onTriggerEnter(engine::Collider2D& other) {
  // Only the hero can open the prompt, so a passing knife does not.
  if (other.gameObject().tag() != objects::kPlayerTag) return;
  cantShoot = true;
  towardSign = true;
  setShown(Arrow, true);
  // The save button is for touch play; with `mobileInput` off it is never switched here.
  if (mobileInput) setShown(saveButton, true);
}

// Any collider leaving ends the prompt, even a knife passing through while the hero stays.
void SaveGameBehavior::onTriggerExit(engine::Collider2D&) {
  cantShoot = false;
  towardSign = false;
  setShown(Arrow, false);
  if (mobileInput) setShown(saveButton, false);
}

void SaveGameBehavior::update() {
  objects::findIfEmpty(variables, world(), objects::kHeroVariables);
  if (!world().input().getKeyDown("up") || !towardSign) return;
  // The save comes before the show, so it does not depend on the sequence running to its end. An
  // empty `sceneName` is replaced by the room's own name inside this call.
  saveAndRefill(world(), sceneName);
  // Stays set until `gameSaved` clears it, `kShowSeconds` later.
  hideInterface = true;
  if (auto* heroObject = hero()) holdHero(*heroObject);
  setShown(saveBeam, true);
  // Each press runs its own show; the first to end releases the hero.
  startSequence(gameSaved());
}

engine::Sequence SaveGameBehavior::gameSaved() {
  co_await engine::waitSeconds(kShowSeconds);
  hideInterface = false;
  // Asks for the hero again after the wait instead of keeping a pointer across it.
  if (auto* heroObject = hero()) releaseHero(*heroObject);
  setShown(saveBeam, false);
  // The bar comes after the beam has gone, and hides itself after its own delay.
  if (auto* bar = componentOf<Disappear>(info)) bar->saveGame();
}

// Rooms set the hero; one that does not still gets it held, found by its name.
engine::GameObject* SaveGameBehavior::hero() {
  // A hero already set is kept; the search by name only fills an empty reference. The result can
  // still be null, so both callers check it.
  objects::findIfEmpty(player, world(), objects::kPlayer);
  return player.get();
}

// An object without this component never blocks.
bool saveTerminalBlocksShooting(const engine::GameObject& terminal) {
  const auto* save = terminal.getComponent<SaveGameBehavior>();
  return save && save->cantShoot;
}

}  // namespace game
