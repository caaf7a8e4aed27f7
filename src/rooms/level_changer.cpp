/*
 * Reacts to the player's tag alone: the trigger handler switches the input object off and hands
 * over to a timed sequence that ends in the scene load.
 */
#include "rooms/level_changer.h"

#include "game/known_objects.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/store/key_value_store.h"
#include "rooms/deploy_behaviour.h"
#include "rooms/local_fade_effect.h"

namespace game {

void LevelChanger::describe(engine::Describe<LevelChanger>& d) {
  d.field("heroVariables", &LevelChanger::heroVariables);
  d.field("input", &LevelChanger::input);
  d.field("currentLevelNum", &LevelChanger::currentLevelNum).entryLevel(entryMarker);
  d.field("levelName", &LevelChanger::levelName).sceneName();
}

void LevelChanger::onTriggerEnter(engine::Collider2D& other) {
  if (other.gameObject().tag() != objects::kPlayerTag) return;
  if (input) input->setActive(false);
  startSequence(changeLevel());
}

engine::Sequence LevelChanger::changeLevel() {
  // Stored before the load, so the number is in place when the next room starts.
  world().store().setInt("roomID", currentLevelNum);
  darkenLocalFade(world());
  // Waits by the clock, not for the fade, so the load also follows in a room with no local fade.
  co_await engine::waitSeconds(kLoadDelay);
  world().loadScene(levelName);
}

}  // namespace game
