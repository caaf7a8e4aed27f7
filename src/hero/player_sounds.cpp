/*
 * Plays the hero's effects through one gate. Each sound method hands a source and a clip to
 * `playEffect`, which looks up the hero variables, checks the effects switch and passes the pair
 * on to `playClip`. Starting a clip cuts off the one on the same source, so the split between
 * `audio` and `audio2` decides which effects can overlap.
 */
#include "hero/player_sounds.h"

#include "game/known_objects.h"
#include "hero/hero_variables.h"
#include "hero/play_clip.h"
#include "platform/core/object.h"
#include "platform/core/world.h"

namespace game {

void PlayerSounds::describe(engine::Describe<PlayerSounds>& d) {
  d.field("variables", &PlayerSounds::variables);
  d.field("audio", &PlayerSounds::audio);
  // `start` fills `audio` but not this one, so the second source has to come from the field table
  // or other code.
  d.field("audio2", &PlayerSounds::audio2);
  d.field("thud", &PlayerSounds::thud);
  d.field("sign", &PlayerSounds::sign);
  d.field("reveal", &PlayerSounds::reveal);
  d.field("ability", &PlayerSounds::ability);
  d.field("dagger", &PlayerSounds::dagger);
  d.field("damage", &PlayerSounds::damage);
  d.field("death", &PlayerSounds::death);
  d.field("powerup", &PlayerSounds::powerup);
  d.field("call", &PlayerSounds::call);
  d.field("footLeft", &PlayerSounds::footLeft);
  d.field("footRight", &PlayerSounds::footRight);
  d.op("soundFootLeft", &PlayerSounds::soundFootLeft);
  d.op("soundFootRight", &PlayerSounds::soundFootRight);
  d.op("soundThud", &PlayerSounds::soundThud);
  d.op("soundSign", &PlayerSounds::soundSign);
  d.op("soundReveal", &PlayerSounds::soundReveal);
  d.op("soundAbility", &PlayerSounds::soundAbility);
  d.op("soundDagger", &PlayerSounds::soundDagger);
  d.op("soundDamage", &PlayerSounds::soundDamage);
  d.op("soundDeath", &PlayerSounds::soundDeath);
  d.op("soundPowerup", &PlayerSounds::soundPowerup);
  d.op("soundMessage", &PlayerSounds::soundMessage);
}

void PlayerSounds::start() {
  // Replaces whatever the field held with the source on the hero's own object.
  audio = getComponent<engine::AudioSource>();
  variables = world().find(objects::kHeroVariables);
}

// The effects switch is read at each call, so the options take effect at once.
void PlayerSounds::playEffect(const engine::Ref<engine::AudioSource>& source, const engine::AudioClip* clip) {
  objects::findIfEmpty(variables, world(), objects::kHeroVariables);
  auto* hero = componentOf<HeroVariables>(variables);
  // Without hero variables the switch can't be read, and the effect stays silent. A missing source
  // is caught in `playClip`.
  if (hero && hero->fxActive) playClip(source, clip);
}

// Footsteps share `audio` with the sign, reveal, ability, dagger and death effects, so a step cuts
// off any of those still playing there.
void PlayerSounds::soundFootLeft() { playEffect(audio, footLeft); }
void PlayerSounds::soundFootRight() { playEffect(audio, footRight); }
// On the second source, so footsteps don't cut the thud short.
void PlayerSounds::soundThud() { playEffect(audio2, thud); }
void PlayerSounds::soundSign() { playEffect(audio, sign); }
void PlayerSounds::soundReveal() { playEffect(audio, reveal); }
void PlayerSounds::soundAbility() { playEffect(audio, ability); }
void PlayerSounds::soundDagger() { playEffect(audio, dagger); }
// Shares `audio2` with the thud, powerup and message effects; whichever starts last is the one
// heard.
void PlayerSounds::soundDamage() { playEffect(audio2, damage); }
void PlayerSounds::soundDeath() { playEffect(audio, death); }
void PlayerSounds::soundPowerup() { playEffect(audio2, powerup); }
// The clip for this one is the field named `call`.
void PlayerSounds::soundMessage() { playEffect(audio2, call); }

}  // namespace game
