#include "hero/game_sounds.h"

#include "game/known_objects.h"
#include "hero/hero_variables.h"
#include "hero/play_clip.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace game {

void GameSounds::describe(engine::Describe<GameSounds>& d) {
  d.field("audio", &GameSounds::audio);
  d.field("fxActive", &GameSounds::fxActive);
  d.field("titleTrack", &GameSounds::titleTrack);
  d.field("bossFightTrack", &GameSounds::bossFightTrack);
  d.field("spottedFX", &GameSounds::spottedFX);
  d.op("spottedFx", &GameSounds::spottedFx);
}

// The switch is taken once: a later change in the options is not seen here.
void GameSounds::start() {
  audio = getComponent<engine::AudioSource>();
  if (auto* hero = objects::find<HeroVariables>(world(), objects::kHeroVariables)) fxActive = hero->fxActive;
}

void GameSounds::spottedFx() {
  if (fxActive) playClip(audio, spottedFX);
}

}  // namespace game
