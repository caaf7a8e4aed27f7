// HeroVariables: damage and death. Hurts count at most once per `damageDelay`; the last life
// lost bursts the hero, silences the music and shows the restart interface.
#include "game/known_objects.h"
#include "hero/hero_variables.h"
#include "hero/player_explode.h"
#include "hero/player_sounds.h"
#include "hero/restart_game.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace game {

void HeroVariables::decreaseLives() {
  // Exactly `damageDelay` after the last counted hurt is still inside the pause.
  if (!(time() - lastDamageTime > damageDelay)) return;
  lives -= 1;
  lastDamageTime = time();

  // A hurt in the first physics step of a room comes before this frame's own lookup.
  objects::findIfEmpty(player, world(), objects::kPlayer);
  engine::GameObject* hero = player.get();
  if (!hero) return;
  auto* explode = hero->getComponent<PlayerExplode>();
  if (explode) explode->toggleCooldown();
  const engine::Vec3 at = hero->position();
  if (explosion) world().instantiate(*explosion, {at.x, at.y, 0});
  if (auto* sounds = hero->getComponent<PlayerSounds>()) sounds->soundDamage();

  if (lives > 0) return;
  if (explode) explode->OnExplode();
  restart = world().find(objects::kRestartGui);
  soundDeath();
  if (backgroundMusic) backgroundMusic->setVolume(0);
  if (auto* gui = componentOf<RestartGame>(restart)) gui->showButtons();
}

void HeroVariables::addLives() {
  maxLives += 1;
  lives = maxLives;
}

}  // namespace game
