/*
 * Does its work once, in start(): it reads the stored exit number and this room's own number,
 * tries to resume a saved game, then applies the entry marker. Both placements go through
 * moveTo(), so when both apply the entry marker wins. The gate and the elevator register
 * entryMarker() with their level fields, so a change to its rule concerns them too.
 */
#include "rooms/deploy_behaviour.h"

#include <string>

#include "game/known_objects.h"
#include "hero/hero_variables.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/world.h"
#include "platform/store/key_value_store.h"
#include "rooms/level_details.h"

namespace game {

void DeployBehaviour::describe(engine::Describe<DeployBehaviour>& d) {
  d.field("heroVariables", &DeployBehaviour::heroVariables);
  d.field("lvlDetails", &DeployBehaviour::levelDetails);
  d.field("deploy", &DeployBehaviour::deploy);
  d.state("fromLvl", &DeployBehaviour::fromLevel);
  d.state("currentLvl", &DeployBehaviour::currentLevel);
}

void DeployBehaviour::start() {
  heroVariables = world().find(objects::kHeroVariables);
  levelDetails = world().find(objects::kLevelDetails);
  const auto* details = componentOf<LevelDetails>(levelDetails);
  fromLevel = world().store().getInt("roomID");
  // A room without level details counts as level 0.
  currentLevel = details ? details->currentLevelNum : 0;
  world().log().info(std::to_string(fromLevel) + " | " + std::to_string(currentLevel), gameObject().name());

  // The saved spot applies just in the room whose name was stored under "scene".
  if (details && details->currentSceneName == world().store().getString("scene")) resumeSavedGame();
  // Runs after the resume on purpose: continue stores "roomID" 0, so a saved room numbered 0
  // still opens at its first marker.
  if (const std::string_view marker = markerForEntry(); !marker.empty()) moveTo(marker);
}

void DeployBehaviour::resumeSavedGame() {
  auto* variables = componentOf<HeroVariables>(heroVariables);
  if (!variables || !variables->savedGame) return;
  moveTo(objects::kDeploySaved);
  // Cleared once used, so entering this room again later does not return the hero to the saved
  // spot.
  variables->savedGame = false;
  variables->soundDeploy();
}

std::string_view entryMarker(long long fromLevel, long long roomLevel) {
  // Tested first because the difference is 0 here as well; other equal numbers, such as 4 into 4,
  // give no marker.
  if (fromLevel == 0 && roomLevel == 0) return objects::kDeploy0;
  const long long d = fromLevel - roomLevel;  // level numbers are 32-bit: no overflow
  // Into room 4, an exit numbered 5 gives 1, 6 gives 2, and 3 gives -1, which has no marker.
  if (d == 1) return objects::kDeploy1;
  if (d >= 2) return objects::kDeploy2;
  return {};
}

std::string_view DeployBehaviour::markerForEntry() const { return entryMarker(fromLevel, currentLevel); }

// A marker that is not in the scene leaves both the hero and `deploy` as they were. The marker's
// own depth is ignored: the hero is put at 0.
void DeployBehaviour::moveTo(std::string_view marker) {
  auto* spot = world().find(marker);
  if (!spot) return;
  deploy = spot->position();
  gameObject().setPosition({deploy.x, deploy.y, 0});
}

}  // namespace game
